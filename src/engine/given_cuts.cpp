/*
 * Turns a cut value into cuts. It reads the value first as a list of times and, when that fails,
 * as the name of a cut file.
 */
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
    const int error = ReadBoundedFile(path, MaxCutFileBytes, text);
    if (error == EFBIG)
        return "the cut file " + path + " is too long to be a list of cuts";
    return error != 0 ? "cannot read the cut file " + path + ": " + std::strerror(error) : std::string();
}

} // namespace

GivenCutsResult ReadGivenCutValue(const std::string& value)
{
    GivenCutsResult result;
    static_cast<CutListResult&>(result) = ParseCutTimes(value);
    // A value that reads as times, is empty, or names nothing that exists keeps the list's result,
    // error included.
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
