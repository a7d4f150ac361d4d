#pragma once

#include "engine/command_lines.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace brisquel {

// Pieces that one conversion writes as outputs of their own: each output keeps an encoder
// (some megabytes), so beyond this many the segment writer and a renewal of its pieces cost
// less.
inline constexpr std::size_t MaxFlacOutputs = 32;

// How one conversion hands its decode to the pieces' outputs: one filter that gives each
// frame to its own piece, or a trim on every output that takes every frame and keeps its span.
// The pieces are the same to the sample; the first costs less.
enum class FlacParting
{
    Segments,
    Trims,
};

// The converter's way: Debian's has the segmenting filter; the converter that the Windows
// build ships (a 2018 build) has not.
#ifdef _WIN32
inline constexpr FlacParting ConverterFlacParting = FlacParting::Trims;
#else
inline constexpr FlacParting ConverterFlacParting = FlacParting::Segments;
#endif

// How many pieces FlacOutputsCommandLine writes for `settings`; nothing where it writes none.
std::optional<std::size_t> FlacOutputCount(const ConversionSettings& settings);

// Converts to FLAC with one output file per piece, each given its span of the one decode
// (the input's first audio stream): every piece is a seekable file of its own, so the writer states its length, MD5
// and frame sizes, and its encoder counts frames from 0. The pieces are cut where the
// segment writer's would be, to the sample. Nothing when the format is not FLAC, or the
// input is to be cut and its length is unknown or makes more than MaxFlacOutputs pieces.
// `outputOptions`, where given, go to the pieces' outputs in order.
std::optional<std::string> FlacOutputsCommandLine(const ConversionSettings& settings,
                                                  const std::vector<std::string>& outputOptions = {},
                                                  FlacParting parting = ConverterFlacParting);

// Removes from `folder` and from `written` the pieces that hold no audio: outputs whose span
// an input shorter than it claimed never reached.
void DropEmptyFlacPieces(const std::string& folder, std::vector<std::string>& written);

} // namespace brisquel
