#pragma once

#include "engine/piece_cuts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisquel {

// The output formats in the order of the format choice; stored positions keep their meaning,
// so a new format goes at the end.
enum class OutputFormat { Mp3, Wma, Ogg, Wav, Flac, Ac3, Aac, Amr, Mpg, M4a, Opus };
inline constexpr int OutputFormatCount = 11;

// Opus encodes at 48000 Hz (the other rates it takes are only for narrow bands) and at most
// 256 kbit/s for the bitrates offered.
inline constexpr int OpusRate = 48000;
inline constexpr int OpusMaxKbps = 256;

// The format at a position; a position outside the list counts as MP3.
OutputFormat FormatAt(int formatIndex);

// The converter's file name under the program folder's data folder: the image name the
// window's converters run under.
inline constexpr const char* DefaultConverterName = "conv.exe";

// What one file's conversion command is built from, read from the window for that file.
struct ConversionSettings
{
    std::string programFolder; // holds data/conv.exe
    std::string converterName = DefaultConverterName; // under programFolder/data
    std::string input;
    std::string outputFolder;  // as OutputFolder gives it
    int formatIndex = 0;       // a position outside the list counts as MP3
    std::string bitrateText;   // kbit/s
    std::string rateText;      // Hz
    int channelIndex = 1;      // 0 mono, 1 stereo
    int splitSeconds = 30;
    // The base name the segments are written under when it is not the input's own (two
    // inputs of one batch would write the same names).
    std::optional<std::string> outputBaseName;
    // The input's length, when known: the segments are cut so that none is shorter than a
    // second unless the whole input is.
    std::optional<double> durationSeconds;
    // The plan's cut points, when a mode other than the clock's placed them.
    std::optional<std::vector<double>> cuts;
};

// The output folder text with the separator appended when it does not end with one.
std::string OutputFolder(const std::string& folderText);

// The output folder and base name of the pieces, as the converter takes a file's path: the
// piece number and extension follow.
std::string PieceBasePath(const ConversionSettings& settings);

// The output extension of a format position, with its dot (".mp3").
std::string OutputExtension(int formatIndex);

// The path the converter is started by: the program folder's data/<name>.
std::string ConverterPath(const std::string& programFolder, const std::string& converterName);

// The converter, quoted only when its path holds a space or a quote.
std::string ConverterCommand(const std::string& programFolder, const std::string& converterName = DefaultConverterName);

// Makes the converter describe `input` (a queue path), and so print its duration.
std::string ProbeCommandLine(const std::string& programFolder, const std::string& input,
                             const std::string& converterName = DefaultConverterName);

// Converts the input into numbered segments: outputFolder + base name + five digits +
// the format's extension.
std::string ConversionCommandLine(const ConversionSettings& settings);

// FLAC pieces renewed by one run of FlacPiecesCommandLine: fewer runs save the converter's
// start-up, more inputs at once cost memory.
inline constexpr int FlacPiecesPerRun = 8;

// Where FlacPiecesCommandLine writes a piece's new copy, beside it so a rename replaces it.
std::string FlacPieceTemporary(const std::string& piece);

// Encodes every FLAC piece afresh from its own decoded audio into FlacPieceTemporary(piece).
// The segment writer keeps one encoder for the whole input, so a piece's frames go on
// counting from the previous piece and its STREAMINFO states no length; a new encoder per
// piece gets both right, and FLAC to FLAC loses nothing.
std::string FlacPiecesCommandLine(const std::string& programFolder, const std::vector<std::string>& pieces,
                                  const std::string& converterName = DefaultConverterName);

// The codec a format's conversion writes, when a file already in it may be cut by stream
// copy; empty for FLAC (re-encoding it is lossless already) and for AAC (its raw stream
// states no length, so a piece's duration would be a guess).
std::string_view CopyCodec(int formatIndex);

// The container an input must be read from for a stream copy into the format, as the
// converter names it first ("mov" of "mov,mp4,m4a,..."); empty: any. AAC in MP4 states its
// length, raw AAC does not; Opus pieces are written as Ogg, as an .opus file is.
std::string_view CopyContainer(int formatIndex);

// Reads every packet of the input's first audio stream and writes nothing: its last progress
// time is the input's length where the probe could only estimate it.
std::string MeasureCommandLine(const std::string& programFolder, const std::string& input,
                               const std::string& converterName = DefaultConverterName);

// Cuts the input's first audio stream into the same numbered segments as the conversion,
// by stream copy: the settings' bitrate, rate and channels are ignored. The cuts go by the
// settings' duration, else the probe's. Nothing when the file is to be converted as usual:
// a codec other than the format's CopyCodec, or no duration to place the cuts by. MP3 pieces
// get a length header whose delay and padding FinishMp3Pieces puts right.
std::optional<std::string> StreamCopyCommandLine(const ConversionSettings& settings, std::string_view probeOutputs);

} // namespace brisquel
