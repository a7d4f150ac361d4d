#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace brisquel {

// A broken property aborts, so libFuzzer keeps the input as a crash and the replay fails.
inline void FuzzCheck(bool holds, std::string_view property)
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz property broken: %.*s\n", static_cast<int>(property.size()), property.data());
    std::abort();
}

inline std::string_view FuzzText(const std::uint8_t* data, std::size_t size)
{
    return size == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(data), size);
}

// The input cut at every NUL byte: a list of texts, none holding a NUL, as an argument
// list or a list of saved values can be.
inline std::vector<std::string_view> FuzzPieces(std::string_view text)
{
    std::vector<std::string_view> pieces;
    for (;;) {
        const auto end = text.find('\0');
        pieces.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            return pieces;
        text.remove_prefix(end + 1);
    }
}

inline bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// A file of this process's own in /tmp, ending in `extension`, for targets that read a
// file; it is removed when the process ends.
inline const std::string& FuzzScratchFile(const char* extension)
{
    static std::string made, path;
    if (path.empty()) {
        char name[] = "/tmp/brisquel-fuzz-XXXXXX";
        const int fd = mkstemp(name);
        FuzzCheck(fd >= 0, "a scratch file can be made");
        close(fd);
        made = name;
        path = made + extension;
        std::atexit([] {
            unlink(made.c_str());
            unlink(path.c_str());
        });
    }
    return path;
}

inline void FuzzWriteFile(const std::string& path, std::string_view bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    FuzzCheck(file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fclose(file) == 0,
              "the file can be written");
}

inline std::string FuzzReadFile(const std::string& path)
{
    std::string bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char chunk[65536];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
            bytes.append(chunk, n);
        std::fclose(file);
    }
    return bytes;
}

// Writes `bytes` as a scratch piece ending in `extension` and gives its path to `tag`, which
// says whether it tagged the piece in-process: the piece's bytes then; else nothing, once the
// piece is seen untouched. Either way no copy is left beside it.
template <typename Tag>
std::optional<std::string> FuzzTaggedPiece(std::string_view bytes, const char* extension, Tag tag)
{
    const std::string& path = FuzzScratchFile(extension);
    FuzzWriteFile(path, bytes);
    const bool done = tag(path);
    std::string after = FuzzReadFile(path);
    FuzzCheck(access((path + ".part").c_str(), F_OK) != 0, "no copy is left beside the piece");
    if (done)
        return after;
    FuzzCheck(after == bytes, "a piece left to the run is not touched");
    return std::nullopt;
}

} // namespace brisquel
