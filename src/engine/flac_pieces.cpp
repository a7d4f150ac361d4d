/*
 * Builds one converter command that writes a FLAC input's pieces as separate outputs, and removes
 * pieces left empty afterwards. FlacOutputCount and FlacOutputsCommandLine both take their points
 * from FlacCutPoints, so the count matches the outputs the command names. DropEmptyFlacPieces is
 * then run on the files that command wrote.
 */
#include "engine/flac_pieces.h"

#include "engine/flac_header.h"
#include "engine/number_text.h"
#include "engine/piece_cuts.h"
#include "engine/split_length.h"
#include "process/command_line.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <unistd.h>

namespace brisquel {

namespace {

// Zero-padded to five digits: piece 3 is "00003".
std::string pieceNumber(std::size_t index)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05zu", index);
    return digits;
}

// The cut points of FlacOutputsCommandLine's pieces, as the converter reads them.
std::optional<std::vector<std::string>> FlacCutPoints(const ConversionSettings& settings)
{
    if (OutputExtension(settings.formatIndex) != ".flac")
        return std::nullopt;
    // Whole seconds are whole samples at any rate; a plan's cuts go to the millisecond.
    std::vector<std::string> points;
    // Given cuts win over a split length. With neither, there are no points and a single piece.
    if (settings.cuts) {
        for (const double cut : *settings.cuts)
            points.push_back(FixedDecimal(cut, 3));
    } else if (settings.splitSeconds > 0) {
        if (!settings.durationSeconds)
            return std::nullopt;
        for (const int cut : CutPoints(*settings.durationSeconds, settings.splitSeconds, MinTailSeconds))
            points.push_back(std::to_string(cut));
    }
    // More pieces than MaxFlacOutputs give nothing, so the caller writes no FLAC outputs for this
    // input.
    if (points.size() + 1 > MaxFlacOutputs)
        return std::nullopt;
    return points;
}

} // namespace

std::optional<std::size_t> FlacOutputCount(const ConversionSettings& settings)
{
    const auto points = FlacCutPoints(settings);
    return points ? std::optional<std::size_t>(points->size() + 1) : std::nullopt;
}

std::optional<std::string> FlacOutputsCommandLine(const ConversionSettings& settings,
                                                  const std::vector<std::string>& outputOptions, FlacParting parting)
{
    const auto cuts = FlacCutPoints(settings);
    if (!cuts)
        return std::nullopt;
    const std::vector<std::string>& points = *cuts;
    // Not a pattern: each output names its file outright.
    const std::string base = PieceBasePath(settings);
    std::string command = ProbeCommandLine(settings.programFolder, settings.input, settings.converterName) + " -y";
    // The last piece runs to the end, wherever the stated length put it.
    const bool segments = parting == FlacParting::Segments && !points.empty();
    if (segments) {
        // With points "60" and "120" the graph reads
        // [0:a:0]asegment=timestamps=60|120[p0][p1][p2]: one labelled stream per piece, and each
        // output maps its own label.
        std::string graph = "[0:a:0]asegment=timestamps=";
        for (std::size_t i = 0; i < points.size(); ++i)
            graph += (i ? "|" : "") + points[i];
        for (std::size_t i = 0; i <= points.size(); ++i)
            graph += "[p" + std::to_string(i) + "]";
        command += " -filter_complex " + QuoteArgumentAlways(graph);
    }
    for (std::size_t i = 0; i <= points.size(); ++i) {
        if (segments) {
            command += " -map " + QuoteArgumentAlways("[p" + std::to_string(i) + "]");
        } else {
            // Without the filter, every output decodes the same input and trims it. Piece 0 gets
            // end=60, piece 1 gets start=60:end=120, and piece 2 gets start=120; with no points
            // the single output takes the audio untrimmed.
            command += " -vn";
            if (!points.empty()) {
                std::string trim = i > 0 ? "start=" + points[i - 1] : std::string();
                if (i < points.size())
                    trim += (trim.empty() ? "end=" : ":end=") + points[i];
                command += " -af atrim=" + trim;
            }
        }
        // Options are appended with no space of their own, so each must begin with one; pieces
        // beyond the list get none.
        if (i < outputOptions.size())
            command += outputOptions[i];
        command += " -f flac " + QuoteArgumentAlways(base + pieceNumber(i) + ".flac");
    }
    return command;
}

void DropEmptyFlacPieces(const std::string& folder, std::vector<std::string>& written)
{
    // folder must end with its separator, since the name is appended directly. A piece is dropped
    // only when its header reads and states 0 samples; a piece whose header cannot be read stays.
    std::erase_if(written, [&folder](const std::string& name) {
        const std::string path = folder + name;
        const auto header = ReadFlacHeaderFile(path);
        if (!header || header->samples != 0)
            return false;
        unlink(path.c_str());
        return true;
    });
}

} // namespace brisquel
