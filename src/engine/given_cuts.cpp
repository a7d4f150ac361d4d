#include "engine/given_cuts.h"

#include "input/file_io.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace brisquel {
namespace {

// A cut file longer than this is no list of cuts.
constexpr std::size_t MaxCutFileBytes = 4 * 1024 * 1024;

std::string ReadCutFile(const std::string& path, std::string& text)
{
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return "cannot read the cut file " + path + ": " + std::strerror(errno);
    char buffer[65536];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
        if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > MaxCutFileBytes) {
            close(fd);
            return "the cut file " + path + " is too long to be a list of cuts";
        }
    }
    const int error = errno;
    close(fd);
    return got < 0 ? "cannot read the cut file " + path + ": " + std::strerror(error) : std::string();
}

} // namespace

GivenCutsResult ReadGivenCutValue(const std::string& value)
{
    GivenCutsResult result;
    static_cast<CutListResult&>(result) = ParseCutTimes(value);
    if (result.error.empty() || value.empty() || access(value.c_str(), F_OK) != 0)
        return result;
    result.fromFile = true;
    result.cuts.clear();
    std::string text;
    if (std::string error = ReadCutFile(value, text); !error.empty()) {
        result.error = std::move(error);
        return result;
    }
    CutListResult read = ParseCutFile(text);
    result.cuts = std::move(read.cuts);
    result.error = read.error.empty() ? std::string() : value + ", " + read.error;
    return result;
}

} // namespace brisquel
