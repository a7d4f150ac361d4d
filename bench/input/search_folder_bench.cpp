// SearchFolder over a generated tree of 100,000 files, against `find DIR -type f` over the
// same tree in the same run. Both run once to warm the cache, then the best of five counts.
#include "input/delete_folder_tree.h"
#include "input/file_search.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Passed to posix_spawnp so find inherits the bench's environment, including PATH.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// 10 x 10 x 10 folders, each of the 1,000 innermost holding 100 files.
std::string MakeTree()
{
    // mkdtemp fills in the X's in place, so the buffer must be writable; the bench stops if it
    // cannot make the folder.
    std::string root = "/tmp/brisquel-bench-XXXXXX";
    if (!mkdtemp(root.data()))
        std::exit(1);
    for (int a = 0; a < 10; ++a) {
        const std::string pa = root + "/artist " + std::to_string(a);
        mkdir(pa.c_str(), 0700);
        for (int b = 0; b < 10; ++b) {
            const std::string pb = pa + "/album " + std::to_string(b);
            mkdir(pb.c_str(), 0700);
            for (int c = 0; c < 10; ++c) {
                const std::string pc = pb + "/disc " + std::to_string(c);
                mkdir(pc.c_str(), 0700);
                for (int f = 0; f < 100; ++f) {
                    const std::string file = pc + "/track " + std::to_string(f) + ".mp3";
                    // Creates an empty file and closes it at once: 10 × 10 × 10 × 100 gives
                    // 100,000 files.
                    close(open(file.c_str(), O_WRONLY | O_CREAT, 0600));
                }
            }
        }
    }
    return root;
}

std::size_t RunSearch(const std::string& root)
{
    std::vector<std::string> found;
    brisquel::SearchFolder(root, found, [] {});
    return found.size();
}

// Counts the lines find prints; started directly, no shell.
std::size_t RunFind(const std::string& root)
{
    int fds[2];
    if (pipe(fds) != 0)
        std::exit(1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, the pipe's write end becomes stdout. Both original descriptors are then
    // closed, so the child holds no stray copy of either end.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    // A copy, because the argv entries must be non-const char pointers.
    std::string dir = root;
    char find[] = "find";
    char type[] = "-type";
    char f[] = "f";
    char* argv[] = {find, dir.data(), type, f, nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "find", &actions, nullptr, argv, environ) != 0)
        std::exit(1);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its own write end, or read would never return 0 after find exits and
    // the loop would hang.
    close(fds[1]);
    std::size_t lines = 0;
    char buffer[65536];
    // Counts one path per newline. This is exact here because the generated names contain no
    // newlines.
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;)
        lines += static_cast<std::size_t>(std::count(buffer, buffer + got, '\n'));
    close(fds[0]);
    int status = 0;
    // The exit status is not checked; main compares the counts instead.
    waitpid(pid, &status, 0);
    return lines;
}

template <typename Run>
double BestSeconds(Run run, std::size_t& count)
{
    // An untimed first run warms the cache. The count kept is from the last timed run.
    count = run();
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto start = Clock::now();
        count = run();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

} // namespace

int main()
{
    const std::string root = MakeTree();
    std::size_t searched = 0;
    std::size_t listed = 0;
    const double search = BestSeconds([&] { return RunSearch(root); }, searched);
    const double find = BestSeconds([&] { return RunFind(root); }, listed);
    brisquel::DeleteFolderTree(root, nullptr);

    std::printf("SearchFolder: %zu files in %.1f ms\n", searched, search * 1000);
    std::printf("find -type f: %zu files in %.1f ms\n", listed, find * 1000);
    std::printf("ratio SearchFolder / find: %.2f\n", search / find);
    // Exits with 1 when SearchFolder and find disagree on the file count, so a fast but incomplete
    // search does not pass.
    return searched == listed ? 0 : 1;
}
