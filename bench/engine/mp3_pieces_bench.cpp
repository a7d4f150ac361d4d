// Cuts generated VBR MP3s (LAME -V0 and -V4, nearly silent for their first 80 s, loud after)
// into 30-second pieces by stream copy, through the batch driver and, when it is installed,
// with Debian's mp3splt, and prints each piece's stated length (the converter's "Duration:")
// beside the length it decodes to, and the largest gap for each. A peer that fails prints
// "failed".
// Usage: mp3_pieces_bench [SECONDS] (default 180)
#include "engine/batch_driver.h"
#include "engine/command_lines.h"
#include "engine/converter_output.h"
#include "fake_batch_host.h"
#include "run_direct.h"
#include "test_support.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace {

using namespace brisquel;
namespace fs = std::filesystem;

// One piece's lengths in seconds: stated, from the converter's probe, and decoded, from decoding
// the whole piece; -1 marks a length that could not be read, which PrintSummary and Cell then
// count as unreadable rather than as a gap.
struct Piece
{
    double stated = -1;
    double decoded = -1;
};

// Every file of `folder`, in name order, measured; nothing when the folder holds none.
std::optional<std::vector<Piece>> Measure(const std::string& folder, const std::string& scratch)
{
    std::vector<std::string> paths;
    std::error_code error;
    // A folder that cannot be opened sets error and yields no entries, so it ends as nothing, the
    // same as an empty folder.
    for (const auto& entry : fs::directory_iterator(folder, error))
        paths.push_back(entry.path());
    if (paths.empty())
        return std::nullopt;
    // directory_iterator gives no fixed order, so sorting puts row i in name order.
    std::sort(paths.begin(), paths.end());
    std::vector<Piece> pieces;
    for (const std::string& path : paths)
        pieces.push_back({ProbedDuration(test::RunConverter({"-i", path})).value_or(-1),
                          test::DecodeFile(path, scratch).seconds});
    return pieces;
}

std::optional<std::vector<Piece>> ViaDriver(const std::string& input, const std::string& folder, const std::string& scratch)
{
    test::FakeBatchHost host;
    host.program = test::BinFolder();
    // The driver works in a subfolder of scratch, apart from the decoding that Measure does in
    // scratch itself.
    host.scratch = scratch + "/driver";
    host.folder = folder;
    host.copy = true;
    host.queue = {input};
    test::SleepPump pump;
    BatchDriver driver(host, host, pump, [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); });
    driver.StartConversion();
    driver.onStartTimerTick();
    // Any caption but "Done." counts as a failed split and yields nothing, printed as "failed".
    if (host.caption != "Done.")
        return std::nullopt;
    return Measure(folder, scratch);
}

std::optional<std::vector<Piece>> ViaMp3splt(const std::string& input, const std::string& folder, const std::string& scratch)
{
    // Without mp3splt at that path the peer yields nothing, shown as "failed" like a run that
    // failed.
    if (access("/usr/bin/mp3splt", X_OK) != 0)
        return std::nullopt;
    fs::create_directories(folder);
    if (!bench::RunDirect({"/usr/bin/mp3splt", "-q", "-t", "0.30", "-d", folder, input}))
        return std::nullopt;
    return Measure(folder, scratch);
}

void PrintSummary(const char* name, const std::optional<std::vector<Piece>>& pieces)
{
    if (!pieces) {
        std::printf("%s failed", name);
        return;
    }
    // gap is the largest |stated - decoded| over the readable pieces only; it stays 0 when none is
    // readable.
    double gap = 0;
    int unreadable = 0;
    for (const Piece& piece : *pieces) {
        if (piece.stated < 0 || piece.decoded < 0)
            ++unreadable;
        else
            gap = std::max(gap, std::abs(piece.stated - piece.decoded));
    }
    std::printf("%s %.2f s", name, gap);
    if (unreadable > 0)
        std::printf(" (and %d unreadable)", unreadable);
}

std::string Cell(const std::optional<std::vector<Piece>>& pieces, std::size_t i)
{
    char text[64];
    if (!pieces)
        std::snprintf(text, sizeof text, "%8s %8s", i == 0 ? "failed" : "", "");
    else if (i >= pieces->size())
        std::snprintf(text, sizeof text, "%8s %8s", "", "");
    else if ((*pieces)[i].stated < 0 || (*pieces)[i].decoded < 0)
        std::snprintf(text, sizeof text, "%17s", "unreadable");
    else
        std::snprintf(text, sizeof text, "%8.2f %8.2f", (*pieces)[i].stated, (*pieces)[i].decoded);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    // A length below 60 s is raised to 60, and an argument atoi cannot read gives 0 and so 60 as
    // well.
    const int seconds = argc > 1 ? std::max(60, std::atoi(argv[1])) : 180;
    test::TempDir dir;
    fs::create_directories(dir / "scratch");
    const std::string source = "anoisesrc=duration=" + std::to_string(seconds) + ":color=pink:amplitude=0.5";
    for (const char* quality : {"0", "4"}) {
        const std::string input = dir / (std::string("v") + quality + ".mp3");
        // The volume filter is evaluated per frame: gain 0.0003 for t < 80 s, then 1; quality is
        // LAME's VBR level, 0 or 4.
        if (!bench::RunDirect({ConverterCommand(test::BinFolder()), "-v", "error", "-f", "lavfi", "-i", source, "-af",
                               "volume='if(lt(t,80),0.0003,1)':eval=frame", "-ac", "2", "-ar", "44100", "-c:a",
                               "libmp3lame", "-q:a", quality, "-y", input})) {
            std::fprintf(stderr, "cannot make %s\n", input.c_str());
            return 1;
        }
        const auto ours = ViaDriver(input, dir / (std::string("driver") + quality), dir / "scratch");
        const auto peer = ViaMp3splt(input, dir / (std::string("mp3splt") + quality), dir / "scratch");
        std::printf("VBR -V%s, %d s (nearly silent for the first 80 s), 30-second pieces by stream copy\n", quality,
                    seconds);
        std::printf("  piece   brisquel: stated  decoded   mp3splt: stated  decoded\n");
        // As many rows as the longer list, and at least one each, so a failed peer still gets its
        // "failed" row: 6 driver pieces and a failed mp3splt give max(6, 1) = 6 rows.
        const std::size_t rows = std::max(ours ? ours->size() : 1, peer ? peer->size() : 1);
        for (std::size_t i = 0; i < rows; ++i)
            std::printf("  %5zu           %s           %s\n", i + 1, Cell(ours, i).c_str(), Cell(peer, i).c_str());
        std::printf("  largest |stated - decoded|: ");
        PrintSummary("brisquel", ours);
        std::printf(", ");
        PrintSummary("mp3splt", peer);
        std::printf("\n");
    }
    return 0;
}
