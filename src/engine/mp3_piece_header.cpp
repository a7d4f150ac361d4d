/*
 * Reads and rewrites the encoder delay and padding stored after an MP3's Xing or Info header.
 * FindInfoTag locates the first real frame and the offsets of the padding and CRC fields.
 * SetEncoderPadding writes new counts and recomputes the CRC. FinishMp3Pieces applies this to each
 * cut piece and writes only the changed bytes back in place. Mp3TrimmedSeconds turns the counts
 * into seconds.
 */
#include "engine/mp3_piece_header.h"

#include "engine/header_bytes.h"
#include "engine/mp3_frame.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace brisquel {

namespace {

constexpr std::size_t InfoTagLength = 36;

unsigned ByteAt(std::string_view bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]);
}

} // namespace

std::size_t Id3v2Length(std::string_view head)
{
    if (head.size() < 10 || !head.starts_with("ID3") || ByteAt(head, 3) == 0xFF || ByteAt(head, 4) == 0xFF)
        return 0;
    std::size_t size = 0;
    for (std::size_t i = 6; i < 10; ++i) {
        if (ByteAt(head, i) & 0x80)
            return 0;
        // The size is synchsafe, with seven bits per byte and the high bit clear. Example: bytes
        // 00 00 02 01 give 2 << 7 | 1 = 257, so the tag spans 267 bytes.
        size = size << 7 | ByteAt(head, i);
    }
    // Only version 4 and later honour the footer flag (0x10), which adds ten bytes.
    const bool footer = ByteAt(head, 3) >= 4 && (ByteAt(head, 5) & 0x10);
    return 10 + size + (footer ? 10 : 0);
}

std::optional<Mp3InfoTag> FindInfoTag(std::string_view bytes)
{
    // The first frame that the next one follows, as a reader finds its way past junk.
    std::size_t at = 0;
    std::optional<FrameHeader> header;
    for (; at + 4 <= bytes.size(); ++at) {
        header = Layer3Header(bytes, at);
        if (!header)
            continue;
        const auto next = Layer3Header(bytes, at + header->size);
        // A frame that reaches past the buffer is accepted, since no successor can be checked
        // there; otherwise the next frame must match the stream.
        if (at + header->size + 4 > bytes.size() || (next && SameStream(*header, *next)))
            break;
        header.reset();
    }
    if (!header)
        return std::nullopt;
    const std::size_t xing = at + XingOffset(*header);
    const std::size_t frameEnd = std::min(at + header->size, bytes.size());
    if (xing + 8 > frameEnd)
        return std::nullopt;
    const std::string_view name = bytes.substr(xing, 4);
    if (name != "Xing" && name != "Info")
        return std::nullopt;
    const std::uint32_t flags = BigEndian(bytes, xing + 4, 4);
    // Skips each optional field whose flag is set: frame count, byte count, the 100-byte seek
    // table and the quality value.
    const std::size_t lame = xing + 8 + (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0)
        + (flags & 8 ? 4 : 0);
    if (lame + InfoTagLength > frameEnd)
        return std::nullopt;
    Mp3InfoTag tag;
    tag.frameStart = at;
    tag.sampleRate = header->rate;
    tag.paddingField = lame + 21;
    tag.crcField = lame + 34;
    const std::uint32_t field = ByteAt(bytes, tag.paddingField) << 16 | ByteAt(bytes, tag.paddingField + 1) << 8
        | ByteAt(bytes, tag.paddingField + 2);
    tag.delay = static_cast<int>(field >> 12);
    tag.padding = static_cast<int>(field & 0xFFF);
    const std::string_view encoder = bytes.substr(lame, 4);
    tag.honoured = encoder == "LAME" || encoder == "Lavf" || encoder == "Lavc";
    return tag;
}

std::uint16_t InfoTagCrc(std::string_view bytes)
{
    std::uint16_t crc = 0;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : static_cast<std::uint16_t>(crc >> 1);
    }
    return crc;
}

void SetEncoderPadding(std::string& bytes, const Mp3InfoTag& tag, int delay, int padding)
{
    const std::uint32_t field = static_cast<std::uint32_t>(std::clamp(delay, 0, 4095)) << 12
        | static_cast<std::uint32_t>(std::clamp(padding, 0, 4095));
    bytes[tag.paddingField] = static_cast<char>(field >> 16);
    bytes[tag.paddingField + 1] = static_cast<char>(field >> 8);
    bytes[tag.paddingField + 2] = static_cast<char>(field);
    // The check sum covers every byte of the frame before the CRC field, so it must follow each
    // change to delay or padding.
    const std::uint16_t crc = InfoTagCrc(std::string_view(bytes).substr(tag.frameStart, tag.crcField - tag.frameStart));
    bytes[tag.crcField] = static_cast<char>(crc >> 8);
    bytes[tag.crcField + 1] = static_cast<char>(crc);
}

namespace {

std::string ErrorText()
{
    return std::strerror(errno);
}

// The header of the MP3 at `path` whose fields the converter honours.
std::optional<Mp3InfoTag> HonouredTag(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    auto tag = FindInfoTag(Mp3AudioStart(fd).first);
    close(fd);
    return tag && tag->honoured ? tag : std::nullopt;
}

} // namespace

double Mp3TrimmedSeconds(const std::string& path)
{
    const auto tag = HonouredTag(path);
    // Example: a delay of 576 and padding of 1152 at 44100 Hz give 1728 / 44100, about 0.039 s.
    return tag ? static_cast<double>(tag->delay + tag->padding) / tag->sampleRate : 0;
}

std::string FinishMp3Pieces(const std::string& input, const std::vector<std::string>& pieces)
{
    // Fields of an encoder the converter does not trust were not honoured in the input either.
    const auto inputTag = HonouredTag(input);
    const int delay = inputTag ? inputTag->delay : 0;
    const int padding = inputTag ? inputTag->padding : 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // O_NOFOLLOW makes open fail when the piece path is a symbolic link.
        const int fd = open(pieces[i].c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            return ErrorText();
        auto [bytes, offset] = Mp3AudioStart(fd);
        std::string failure;
        if (const auto tag = FindInfoTag(bytes)) {
            // A single piece gets both the input's delay and its padding.
            SetEncoderPadding(bytes, *tag, i == 0 ? delay : 0, i + 1 == pieces.size() ? padding : 0);
            // Spans the first padding byte through the second CRC byte: 34 + 2 - 21 = 15 bytes.
            // `offset` moves the buffer position behind the ID3v2 tags to give the file position.
            const std::size_t length = tag->crcField + 2 - tag->paddingField;
            const ssize_t written =
                pwrite(fd, bytes.data() + tag->paddingField, length, static_cast<off_t>(offset + tag->paddingField));
            if (written != static_cast<ssize_t>(length)) {
                // A short write sets no errno, so EIO is set to give the message a reason.
                if (written >= 0)
                    errno = EIO;
                failure = ErrorText();
            }
        }
        if (close(fd) != 0 && failure.empty())
            failure = ErrorText();
        if (!failure.empty())
            return failure;
    }
    return {};
}

} // namespace brisquel
