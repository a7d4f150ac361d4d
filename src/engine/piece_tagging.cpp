#include "engine/piece_tagging.h"

#include "engine/command_lines.h"
#include "engine/converter_path.h"
#include "engine/cover_art.h"
#include "engine/flac_renewal.h"
#include "engine/m4a_piece_tagging.h"
#include "engine/mp3_piece_tagging.h"
#include "engine/probed_input.h"
#include "engine/vorbis_piece_tagging.h"
#include "input/file_io.h"
#include "input/utf8_text.h"
#include "process/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace brisquel {

namespace {

constexpr std::size_t InConversionTagLimit = 16384;
// What the converter reads from an MP4 input's audio track as tags, besides its header's.
constexpr const char* StreamContainerKeys[] = {"major_brand", "minor_version", "compatible_brands", "handler_name", "vendor_id"};

std::string NameWithoutExtension(const std::string& path)
{
    std::string name = path.substr(path.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Writes `text` as the whole of a new file at `path`; the error, or empty.
std::string WriteNewFile(const std::string& path, std::string_view text)
{
    unlink(path.c_str());
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return std::strerror(errno);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const std::string error = std::strerror(errno);
            close(fd);
            unlink(path.c_str());
            return error;
        }
        done += static_cast<std::size_t>(n);
    }
    return close(fd) == 0 ? std::string() : std::strerror(errno);
}

std::string Input(const std::string& path)
{
    return " -i " + QuoteArgumentAlways(ConverterFilePath(path));
}

// An input's tags that a piece keeping its tags with the file takes from its stream: all but
// those the piece has its own of, its number and the encoder's name, which the converter
// writes anew.
void AddStreamTags(const PieceTags& input, PieceTags& piece)
{
    for (const auto& [key, value] : input) {
        const std::string upper = UpperAscii(key);
        if (upper == "TITLE" || upper == "TRACK" || upper == "TRACKTOTAL" || upper == "TOTALTRACKS" || upper == "ENCODER")
            continue;
        if (std::none_of(piece.begin(), piece.end(), [&](const auto& own) { return UpperAscii(own.first) == upper; }))
            piece.emplace_back(key, value);
    }
}

} // namespace

InputTagFacts ReadInputTagFacts(const std::string& source, std::string_view probe,
                                const std::optional<InputTags>& headerTags, std::string_view extension,
                                const std::string& coverScratch)
{
    InputTagFacts facts;
    const TagFormat* format = TagFormatOf(extension);
    unlink(coverScratch.c_str());
    PieceTags tags;
    if (probe.empty()) {
        if (headerTags) {
            tags = headerTags->tags;
            facts.inStream = headerTags->inStream;
            if (format && format->cover != CoverWay::None && !headerTags->picture.empty()
                && WriteNewFile(coverScratch, headerTags->picture).empty())
                facts.coverPath = coverScratch;
        }
    } else {
        ProbedInput probed = ReadProbedInput(probe);
        tags = std::move(probed.tags);
        facts.inStream = probed.tagsInStream;
        if (format && format->cover != CoverWay::None && probed.pictureStream) {
            facts.coverPath = coverScratch;
            facts.extractOption = " -map 0:" + std::to_string(*probed.pictureStream)
                + " -c copy -frames:v 1 -f image2 -update 1 -y " + QuoteArgumentAlways(ConverterFilePath(coverScratch));
        }
    }
    facts.title = TagValue(tags, "title");
    if (facts.title.empty())
        facts.title = NameWithoutExtension(source);
    if (facts.coverPath.empty() && format && format->cover != CoverWay::None)
        facts.coverPath = CoverBeside(source).value_or(std::string());
    facts.tags = std::move(tags);
    return facts;
}

PieceTagging::PieceTagging(TagJob job, std::vector<std::string> pieces)
    : m_job(std::move(job)), m_format(TagFormatOf(m_job.extension)), m_pieces(std::move(pieces))
{
    if (!m_format) {
        m_next = m_pieces.size();
        return;
    }
    if (!m_job.input.coverPath.empty() && m_format->cover != CoverWay::None) {
        // A picture the conversion did not write, or that is no picture, is left out.
        if (auto picture = ReadPicture(m_job.input.coverPath)) {
            m_picture = m_format->cover == CoverWay::PictureStream;
            if (m_format->cover == CoverWay::PictureComment)
                m_pictureComment = PictureComment(*picture);
            else
                m_pictureBytes = std::move(*picture);
        }
    }
    bool own = m_pieces.size() > 1 || m_picture || !m_pictureComment.empty();
    for (const PlannedPiece& piece : m_job.planned)
        own = own || !piece.title.empty() || !piece.tags.empty() || piece.count > 1;
    // The segment writer leaves an Ogg stream without its end and an Opus one starting at its
    // pre-skip: a file left whole is copied all the same, given nothing of its own.
    m_repairOnly = !own && m_format->streamTags;
    if (!own && !m_repairOnly)
        m_next = m_pieces.size();
}

PieceTagging::~PieceTagging()
{
    removeTagFiles();
}

void PieceTagging::removeTagFiles()
{
    for (const std::string& path : m_tagFiles)
        unlink(path.c_str());
    m_tagFiles.clear();
}

PieceTagValues PieceTagging::valuesOf(std::size_t index) const
{
    PieceTagValues values;
    const PieceNumber number = PieceNumberOf(m_job.planned, index, m_pieces.size());
    values.number = number.number;
    values.count = number.count;
    std::string planned;
    if (index < m_job.planned.size()) {
        planned = m_job.planned[index].title;
        values.tags = m_job.planned[index].tags;
    }
    values.title = PieceTitle(planned, m_job.input.title, values.number, values.count);
    if (m_job.input.inStream && !m_format->streamTags)
        AddStreamTags(m_job.input.tags, values.tags);
    return values;
}

std::vector<std::string> PieceTagging::removedKeys(const PieceTagValues& values) const
{
    std::vector<std::string> keys;
    if (m_format->muxer != "ipod")
        keys.assign(std::begin(ContainerTagKeys), std::end(ContainerTagKeys));
    if (m_format->track == TrackStyle::NumberOfCount && values.count > 1)
        keys.insert(keys.end(), std::begin(TrackTotalKeys), std::end(TrackTotalKeys));
    return keys;
}

std::optional<std::vector<std::string>> PieceTagging::inConversion()
{
    if (m_next >= m_pieces.size())
        return std::vector<std::string>{};
    if (!m_job.input.coverPath.empty() || m_format->streamTags || m_job.copied)
        return std::nullopt;
    std::vector<std::string> options;
    std::size_t length = 0;
    for (std::size_t i = 0; i < m_pieces.size(); ++i) {
        // Set after the input's tags are copied, so the piece's own win, as in the runs. An
        // empty value would remove the tag, and a key with "=" would be cut short: those go
        // through the runs' metadata files.
        const PieceTagValues values = valuesOf(i);
        std::string option = " -map_chapters -1";
        for (const std::string& key : removedKeys(values))
            option += " -metadata " + key + "=";
        for (const auto& [key, value] : PieceTagPairs(*m_format, values, m_pictureComment)) {
            if (value.empty() || key.find('=') != std::string::npos)
                return std::nullopt;
            option += " -metadata " + QuoteArgumentAlways(key + "=" + value);
        }
        // Long values would outgrow a command line (Windows takes 32767 characters): the
        // runs' metadata files take any length.
        length += option.size();
        if (length > InConversionTagLimit)
            return std::nullopt;
        options.push_back(std::move(option));
    }
    m_next = m_pieces.size();
    return options;
}

std::optional<std::string> PieceTagging::nextRun(std::string& error)
{
    if (m_next >= m_pieces.size())
        return std::nullopt;
    std::string inputs = m_picture ? Input(m_job.input.coverPath) : std::string();
    std::string outputs;
    m_running.clear();
    // MP3, Vorbis and M4A pieces take the tags such a run would write without it, where they
    // are known to the byte; the others go to the run.
    const bool mp3 = m_format->muxer == "mp3", ogg = m_format->muxer == "ogg", m4a = m_format->muxer == "ipod";
    for (; m_next < m_pieces.size() && m_running.size() < TaggedPiecesPerRun; ++m_next) {
        const std::string& piece = m_pieces[m_next];
        const PieceTagValues values = m_repairOnly ? PieceTagValues{} : valuesOf(m_next);
        const std::vector<std::string> removed = removedKeys(values);
        std::string why;
        OwnTagging tagged = OwnTagging::LeftToRun;
        if (mp3)
            tagged = TagMp3Piece(piece, m_job.copied, PieceTagPairs(*m_format, values, {}), removed, m_pictureBytes, why);
        else if (ogg)
            tagged = TagVorbisPiece(piece, PieceTagPairs(*m_format, values, m_pictureComment),
                                    {std::begin(StreamContainerKeys), std::end(StreamContainerKeys)}, why);
        else if (m4a)
            tagged = TagM4aPiece(piece, PieceTagPairs(*m_format, values, {}), removed, m_pictureBytes, why);
        if (tagged == OwnTagging::Done)
            continue;
        if (tagged == OwnTagging::Failed) {
            error = std::move(why);
            removeTagFiles();
            return std::nullopt;
        }
        const int in = (m_picture ? 1 : 0) + 2 * static_cast<int>(m_running.size());
        const std::string tagFile = m_job.scratchPrefix + std::to_string(m_running.size()) + ".txt";
        if (std::string why = WriteNewFile(tagFile, FfMetadataText(*m_format, values, m_pictureComment));
            !why.empty()) {
            error = std::move(why);
            removeTagFiles();
            return std::nullopt;
        }
        m_tagFiles.push_back(tagFile);
        m_running.push_back(piece);
        inputs += " -f ffmetadata" + Input(tagFile) + Input(piece);
        // The piece's own values first: a tag taken once is not taken again from the piece.
        const std::string tags = std::to_string(in), audio = std::to_string(in + 1);
        outputs += " -map " + audio + ":a:0 -map_metadata " + tags + " -map_metadata " + audio;
        if (m_format->streamTags)
            outputs += " -map_metadata:s:a:0 " + tags + " -map_metadata:s:a:0 " + audio + ":s:a:0";
        outputs += " -map_chapters -1";
        for (const std::string& key : removed)
            outputs += " -metadata " + key + "=";
        // Formats that keep their tags with the stream take the input's track's as well.
        for (const char* key : StreamContainerKeys)
            outputs += m_format->streamTags ? std::string(" -metadata:s:a:0 ") + key + "=" : std::string();
        if (m_picture)
            outputs += " -map 0:v:0";
        outputs += " -c copy";
        if (m_picture)
            outputs += " -disposition:v:0 attached_pic -metadata:s:v:0 " + QuoteArgumentAlways("comment=Cover (front)");
        outputs += std::string(m_format->options) + (m_job.copied ? "" : std::string(m_format->encodedOptions));
        outputs += " -f " + std::string(m_format->muxer) + " -y "
            + QuoteArgumentAlways(ConverterFilePath(FlacPieceTemporary(piece)));
    }
    if (m_running.empty())
        return std::nullopt;
    return ConverterCommand(m_job.programFolder, m_job.converterName) + inputs + outputs;
}

std::string PieceTagging::read(const DOSOutputs& run, bool ran)
{
    removeTagFiles();
    return RenewedFlacPieces(run, m_running, ran);
}

} // namespace brisquel
