#include "engine/flac_pieces.h"

#include "engine/piece_cuts.h"
#include "engine/split_length.h"
#include "process/command_line.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace brisquel {

namespace {

std::string pieceNumber(std::size_t index)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05zu", index);
    return digits;
}

} // namespace

std::optional<std::string> FlacOutputsCommandLine(const ConversionSettings& settings)
{
    if (OutputExtension(settings.formatIndex) != ".flac")
        return std::nullopt;
    std::vector<int> points;
    if (settings.splitSeconds > 0) {
        if (!settings.durationSeconds)
            return std::nullopt;
        points = CutPoints(*settings.durationSeconds, settings.splitSeconds, MinTailSeconds);
        if (points.size() + 1 > MaxFlacOutputs)
            return std::nullopt;
    }
    // Not a pattern: each output names its file outright.
    const std::string base = PieceBasePath(settings);
    std::string command = ProbeCommandLine(settings.programFolder, settings.input, settings.converterName) + " -y";
    for (std::size_t i = 0; i <= points.size(); ++i) {
        command += " -vn";
        // Seconds: whole ones are whole samples at any rate. The last piece runs to the end,
        // wherever the stated length put it.
        if (!points.empty()) {
            std::string trim;
            if (i > 0)
                trim = "start=" + std::to_string(points[i - 1]);
            if (i < points.size())
                trim += (trim.empty() ? "end=" : ":end=") + std::to_string(points[i]);
            command += " -af atrim=" + trim;
        }
        command += " -f flac " + QuoteArgumentAlways(base + pieceNumber(i) + ".flac");
    }
    return command;
}

std::optional<std::uint64_t> FlacStatedSamples(const std::string& path)
{
    // "fLaC", the first block's header (type 0: STREAMINFO, 34 bytes), then the block; the
    // total is its low 36 bits from byte 13 of the block on.
    unsigned char head[42];
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(head), sizeof head))
        return std::nullopt;
    if (head[0] != 'f' || head[1] != 'L' || head[2] != 'a' || head[3] != 'C' || (head[4] & 0x7f) != 0
        || head[5] != 0 || head[6] != 0 || head[7] != 34)
        return std::nullopt;
    std::uint64_t total = head[8 + 13] & 0x0f;
    for (int i = 14; i < 18; ++i)
        total = (total << 8) | head[8 + i];
    return total;
}

void DropEmptyFlacPieces(const std::string& folder, std::vector<std::string>& written)
{
    std::erase_if(written, [&folder](const std::string& name) {
        const std::string path = folder + name;
        if (FlacStatedSamples(path).value_or(1) != 0)
            return false;
        unlink(path.c_str());
        return true;
    });
}

} // namespace brisquel
