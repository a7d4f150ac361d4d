#include "input/queue_path.h"

#include "input/file_io.h"
#include "input/get_file.h"
#include "input/scratch_folder.h"
#include "input/utf8_text.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace brisquel {
namespace {

constexpr std::size_t MaxBaseCharacters = 200;
constexpr int MaxCopyNumber = 100000;

std::string DateTimeName(const std::tm& now)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", now.tm_year + 1900, now.tm_mon + 1,
                  now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
    return text;
}

bool CopyAll(int from, int to)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        if (!WriteAll(to, std::string_view(buffer, static_cast<std::size_t>(got))))
            return false;
    }
}

// The name of copy number `n`, its base cut (at a character) to what one file name can hold.
std::string CopyName(const std::string& base, int n)
{
    const std::string suffix = (n > 1 ? " (" + std::to_string(n) + ")" : std::string()) + ".tmp";
    std::size_t end = std::min(base.size(), NAME_MAX - suffix.size());
    while (end > 0 && end < base.size() && (static_cast<unsigned char>(base[end]) & 0xC0) == 0x80)
        --end;
    return base.substr(0, end) + suffix;
}

} // namespace

std::string SafeBaseName(std::string_view path, const CodePage& codePage, const std::tm& now)
{
    const std::string base = ReplaceWithSpaces(GetBaseName(codePage.narrow(path)), "/\\<>?\":*|");
    const std::string_view cut = FirstCharacters(base, MaxBaseCharacters);
    return TrimSpaces(cut).empty() ? DateTimeName(now) : std::string(cut);
}

std::string QueuePath(const std::string& path, const IntakeContext& context, std::string* copyFailure)
{
    if (copyFailure)
        copyFailure->clear();
    if (FileExists(path, context.codePage))
        return path;
    // A path that names no readable file would only leave an empty copy behind.
    errno = 0;
    const int source = OpenRegularFile(path);
    if (source < 0) {
        if (copyFailure)
            *copyFailure = UnreadablePathText(errno != 0 ? errno : EINVAL);
        return path;
    }
    const std::string base = SafeBaseName(path, context.codePage, context.localTime());
    CreateScratchFolder(context.scratchFolder);

    ScratchNames ownNames;
    int& n = (context.scratchNames ? *context.scratchNames : ownNames).next(context.scratchFolder, base);
    int failure = EEXIST;
    std::string target = path;
    for (; n <= MaxCopyNumber; ++n) {
        const std::string name = context.scratchFolder + PathSeparator + CopyName(base, n);
        // Created exclusively, so the name is ours even when the copy fails; a failed copy
        // leaves the file empty rather than half written.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            failure = errno;
            break;
        }
        target = name;
        ++n;
        errno = 0;
        failure = CopyAll(source, fd) ? 0 : (errno != 0 ? errno : ENOSPC);
        if (failure != 0) {
            const int truncated = ::ftruncate(fd, 0);
            static_cast<void>(truncated);
        }
        ::close(fd);
        break;
    }
    ::close(source);
    if (copyFailure && failure != 0)
        *copyFailure = CopyFailureText(failure);
    return target;
}

std::string UnreadablePathText(int error)
{
    // A FIFO, socket or device where a file was expected is refused before any read.
    if (error == EINVAL)
        return "not a regular file";
    std::string text = std::strerror(error);
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

std::string CopyFailureText(int error)
{
    return std::string("could not copy to the scratch folder: ") + std::strerror(error);
}

} // namespace brisquel
