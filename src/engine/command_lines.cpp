#include "engine/command_lines.h"

#include "engine/converter_output.h"
#include "engine/converter_path.h"
#include "engine/split_length.h"
#include "engine/split_plan.h"
#include "input/get_file.h"
#include "process/command_line.h"

#include <algorithm>
#include <cstdlib>

namespace brisquel {

OutputFormat FormatAt(int formatIndex)
{
    return formatIndex >= 0 && formatIndex < OutputFormatCount ? static_cast<OutputFormat>(formatIndex)
                                                               : OutputFormat::Mp3;
}

namespace {

// The MP4 writer puts the index behind the audio unless asked: a player reading the piece
// from the start would wait for the whole file.
constexpr const char* FastStart = " -segment_format_options movflags=+faststart";

std::string OpusKbps(const std::string& bitrateText)
{
    return std::to_string(std::min(std::atoi(bitrateText.c_str()), OpusMaxKbps));
}

std::string FormatOptions(const ConversionSettings& settings)
{
    const std::string& br = settings.bitrateText;
    const std::string& r = settings.rateText;
    const std::string ch = std::to_string(settings.channelIndex + 1);
    switch (FormatAt(settings.formatIndex)) {
    case OutputFormat::Mp3:
        // Behind the segment writer the MP3 writer takes the last piece's encoder delay from
        // the encoder's final packet: thousands of samples that players cut from that piece's
        // start. Without the delay header every piece starts at 0, and a constant bitrate
        // states its length exactly.
        return " -y -map_metadata 0 -id3v2_version 3 -vn -ab " + br + "k -ar " + r + " -ac " + ch
            + " -segment_format_options write_xing=0 ";
    case OutputFormat::Wma:
        return " -y -vn -acodec wmav1 ";
    case OutputFormat::Ogg:
        return " -y -vn -ac 2 ";
    case OutputFormat::Wav:
        return " -y -vn -acodec pcm_s16le ";
    case OutputFormat::Flac:
    case OutputFormat::Ac3:
        return " -y -vn ";
    case OutputFormat::Aac:
        return " -y -vn -ab " + br + "k ";
    case OutputFormat::Amr:
        return " -y -vn -ar 8000 -ab 7.4k -ac 1 ";
    case OutputFormat::Mpg:
        return " -y -vn -ab " + br + "k -ar " + r + " -ac " + ch + " ";
    // Both carry the input's tags without being asked (MP4 atoms, Vorbis comments); titles,
    // track numbers and covers per piece belong to the tag writer's table of formats.
    case OutputFormat::M4a:
        return " -y -vn -c:a aac -ab " + br + "k -ar " + r + " -ac " + ch + FastStart + " ";
    case OutputFormat::Opus:
        return " -y -vn -c:a libopus -ab " + OpusKbps(br) + "k -ar " + std::to_string(OpusRate) + " -ac " + ch + " ";
    }
    return {};
}

// The segment writer reads the output path as a pattern: a "%" of the folder or the name
// must be doubled to stand for itself.
std::string PatternLiteral(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        escaped += c;
        if (c == '%')
            escaped += '%';
    }
    return escaped;
}

std::string OutputPattern(const ConversionSettings& settings)
{
    return PatternLiteral(PieceBasePath(settings)) + "%05d" + OutputExtension(settings.formatIndex);
}

} // namespace

std::string OutputFolder(const std::string& folderText)
{
    return folderText.ends_with(PathSeparator) ? folderText : folderText + PathSeparator;
}

std::string PieceBasePath(const ConversionSettings& settings)
{
    return ConverterFilePath(settings.outputFolder + settings.outputBaseName.value_or(GetBaseName(settings.input)));
}

std::string OutputExtension(int formatIndex)
{
    static constexpr const char* extensions[] = {".mp3", ".wma", ".ogg", ".wav", ".flac", ".ac3",
                                                      ".aac", ".amr", ".mpg", ".m4a", ".opus"};
    return extensions[static_cast<int>(FormatAt(formatIndex))];
}

std::string ConverterPath(const std::string& programFolder, const std::string& converterName)
{
    return programFolder + PathSeparator + "data" + PathSeparator + converterName;
}

std::string ConverterCommand(const std::string& programFolder, const std::string& converterName)
{
    return QuoteArgument(ConverterPath(programFolder, converterName));
}

std::string ProbeCommandLine(const std::string& programFolder, const std::string& input,
                             const std::string& converterName)
{
    return ConverterCommand(programFolder, converterName) + " -i " + QuoteArgumentAlways(ConverterFilePath(input));
}

std::string ConversionCommandLine(const ConversionSettings& settings)
{
    return ProbeCommandLine(settings.programFolder, settings.input, settings.converterName)
        + (settings.cuts ? PlanSegmentOption(*settings.cuts) : ConversionSegmentOption(settings.splitSeconds, settings.durationSeconds))
        + FormatOptions(settings) + QuoteArgumentAlways(OutputPattern(settings));
}

std::string_view CopyCodec(int formatIndex)
{
    switch (FormatAt(formatIndex)) {
    case OutputFormat::Mp3: return "mp3";
    case OutputFormat::Wma: return "wmav1";
    case OutputFormat::Ogg: return "vorbis";
    case OutputFormat::Wav: return "pcm_s16le";
    case OutputFormat::Ac3: return "ac3";
    case OutputFormat::Amr: return "amr_nb";
    case OutputFormat::Mpg: return "mp2";
    case OutputFormat::M4a: return "aac";
    case OutputFormat::Opus: return "opus";
    case OutputFormat::Flac:
    case OutputFormat::Aac: break;
    }
    return {};
}

std::string_view CopyContainer(int formatIndex)
{
    switch (FormatAt(formatIndex)) {
    case OutputFormat::M4a: return "mov";
    case OutputFormat::Opus: return "ogg";
    default: return {};
    }
}

std::string MeasureCommandLine(const std::string& programFolder, const std::string& input,
                               const std::string& converterName)
{
    return ProbeCommandLine(programFolder, input, converterName) + " -map 0:a:0 -c copy -f null -";
}

std::optional<std::string> StreamCopyCommandLine(const ConversionSettings& settings, std::string_view probeOutputs)
{
    const std::string_view codec = CopyCodec(settings.formatIndex);
    const auto duration = settings.durationSeconds ? settings.durationSeconds : ProbedDuration(probeOutputs);
    if (codec.empty() || AudioCodec(probeOutputs) != codec || !duration)
        return std::nullopt;
    if (const std::string_view container = CopyContainer(settings.formatIndex);
        !container.empty() && InputContainer(probeOutputs) != container)
        return std::nullopt;
    const std::vector<int> points = CopySplitPoints(*duration, settings.splitSeconds);
    if (points.size() > MaxCopySplitPoints)
        return std::nullopt;

    // SegmentOption already asks for each piece to start at 0, as a file of its own would.
    const std::string segments = settings.cuts ? PlanSegmentOption(*settings.cuts)
                                 : points.empty() ? SegmentOption(NoSplitSeconds) : SegmentTimesOption(points);

    std::string format;
    if (FormatAt(settings.formatIndex) == OutputFormat::Mp3)
        // Each piece gets the muxer's length header (frame and byte count, seek table): a
        // variable bitrate states no length otherwise. The delay and padding it claims are
        // the muxer's guess, put right afterwards.
        format = " -map_metadata 0 -id3v2_version 3";
    else if (FormatAt(settings.formatIndex) == OutputFormat::Mpg)
        // The program stream's default half second of preload would start every piece at
        // 0.5 s; 50 ms is still enough for the buffer at the highest MP2 bitrate.
        format = " -segment_format_options preload=50000";
    else if (FormatAt(settings.formatIndex) == OutputFormat::M4a)
        format = FastStart;
    return ProbeCommandLine(settings.programFolder, settings.input, settings.converterName) + " -map 0:a:0 -c copy" + segments + " -y"
        + format + " " + QuoteArgumentAlways(OutputPattern(settings));
}

std::string FlacPieceTemporary(const std::string& piece)
{
    return piece + ".part";
}

std::string FlacPiecesCommandLine(const std::string& programFolder, const std::vector<std::string>& pieces,
                                  const std::string& converterName)
{
    std::string command = ConverterCommand(programFolder, converterName);
    for (const std::string& piece : pieces)
        command += " -i " + QuoteArgumentAlways(ConverterFilePath(piece));
    // Each piece keeps its own tags; by default every output would take the first input's.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string n = std::to_string(i);
        command += " -map " + n + ":a -map_metadata " + n + " -y -f flac " + QuoteArgumentAlways(ConverterFilePath(FlacPieceTemporary(pieces[i])));
    }
    return command;
}

} // namespace brisquel
