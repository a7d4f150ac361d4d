/*
 * Reads an MP3's stated length in samples from the length header in its first frame.
 * ReadMp3LengthFile skips the ID3v2 tags with Mp3AudioStart. It passes the audio bytes, and the
 * count of bytes from there to the file's end, to ReadMp3Length. ReadMp3Length checks the frame
 * and reads the Xing, Info or VBRI counts. It rejects a stated byte count that is far from the
 * real one.
 */
#include "engine/mp3_length.h"

#include "engine/header_bytes.h"
#include "engine/mp3_frame.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisquel {

namespace {

// A VBRI header sits this far into the frame, whatever the version and channels.
constexpr std::size_t VbriOffset = 36;

} // namespace

std::optional<Mp3Length> ReadMp3Length(std::string_view audio, std::uint64_t audioBytes)
{
    const auto header = Layer3Header(audio, 0);
    if (!header || header->size > audio.size())
        return std::nullopt;
    // A matching frame right behind the first shows that the first is a real frame and not stray
    // sync bits.
    const auto next = Layer3Header(audio, header->size);
    if (!next || !SameStream(*header, *next))
        return std::nullopt;
    const std::string_view frame = audio.substr(0, header->size);
    std::uint64_t frames = 0;
    std::uint64_t bytes = 0;
    const std::size_t xing = XingOffset(*header);
    if (xing + 8 <= frame.size() && (frame.substr(xing, 4) == "Xing" || frame.substr(xing, 4) == "Info")) {
        const std::uint32_t flags = BigEndian(frame, xing + 4, 4);
        // Flag bit 1 marks a frame count; without one there is no length to report.
        if (!(flags & 1) || xing + 12 > frame.size())
            return std::nullopt;
        frames = BigEndian(frame, xing + 8, 4);
        if ((flags & 2) && xing + 16 <= frame.size())
            bytes = BigEndian(frame, xing + 12, 4);
    } else if (VbriOffset + 18 <= frame.size() && frame.substr(VbriOffset, 4) == "VBRI") {
        bytes = BigEndian(frame, VbriOffset + 10, 4);
        frames = BigEndian(frame, VbriOffset + 14, 4);
    }
    if (frames == 0)
        return std::nullopt;
    if (bytes != 0) {
        const std::uint64_t least = std::min(bytes, audioBytes);
        // Example: 1,600,000 stated bytes against 1,700,000 left differ by 100,000, which equals
        // 1,600,000 / 16, so the length is kept; one byte more and it is rejected.
        if (std::max(bytes, audioBytes) - least > least / 16)
            return std::nullopt;
    }
    return Mp3Length{header->rate, header->mono ? 1 : 2, frames * static_cast<std::uint64_t>(SamplesPerFrame(*header))};
}

std::optional<Mp3Length> ReadMp3LengthFile(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const auto [audio, offset] = regular ? Mp3AudioStart(fd) : std::pair<std::string, std::size_t>{};
    close(fd);
    if (!regular || static_cast<std::uint64_t>(info.st_size) < offset)
        return std::nullopt;
    return ReadMp3Length(audio, static_cast<std::uint64_t>(info.st_size) - offset);
}

} // namespace brisquel
