// Intake of many names that share one base name, through the queue-path step as a drop or
// hand-off runs it: 40,000 against 4,000 in the same run, so a linear intake prints a ratio
// near 10 (trying names from 1 for each copy gave near 100). Copies of one small file whose
// name the code page cannot carry, and missing paths of the same base name.
#include "input/delete_folder_tree.h"
#include "input/queue_path.h"
#include "input/windows1252_code_page.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Seconds for `count` copies, or `count` missing paths, into a fresh scratch folder.
double Intake(const std::string& root, const std::string& source, int count)
{
    const brisquel::Windows1252CodePage codePage;
    brisquel::ScratchNames names;
    const std::string scratch = root + "/scratch";
    const brisquel::IntakeContext context{codePage, scratch, brisquel::CurrentLocalTime, &names};
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i)
        brisquel::QueuePath(source, context);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    brisquel::DeleteFolderTree(scratch, nullptr);
    return seconds;
}

} // namespace

int main()
{
    std::string root = "/tmp/brisquel-bench-XXXXXX";
    if (!mkdtemp(root.data()))
        return 1;
    const std::string real = root + "/x \xce\xa9.mp3"; // "x Ω.mp3"
    const std::string missing = root + "/gone/x \xce\xa9.mp3";
    const int fd = open(real.c_str(), O_WRONLY | O_CREAT, 0600);
    if (fd < 0 || write(fd, "ID3", 3) != 3)
        return 1;
    close(fd);

    // Warm the cache and the allocator once.
    Intake(root, real, 4000);
    const double copies4k = Intake(root, real, 4000);
    const double copies40k = Intake(root, real, 40000);
    const double missing4k = Intake(root, missing, 4000);
    const double missing40k = Intake(root, missing, 40000);
    brisquel::DeleteFolderTree(root, nullptr);

    std::printf("copies:  4,000 in %.1f ms, 40,000 in %.1f ms, ratio %.1f\n", copies4k * 1000, copies40k * 1000,
                copies40k / copies4k);
    std::printf("missing: 4,000 in %.1f ms, 40,000 in %.1f ms, ratio %.1f\n", missing4k * 1000, missing40k * 1000,
                missing40k / missing4k);
    return 0;
}
