#pragma once

#include "engine/input_tags.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace brisquel {

// Up to `length` bytes of a file at `offset`: fewer where the file ends first.
using ByteSource = std::function<std::string(std::uint64_t offset, std::size_t length)>;

// The tags of a RIFF WAVE file of `fileSize` bytes as the converter reads them: the items of
// its LIST INFO chunk, before or after the samples, under the converter's names ("INAM" is
// "title", an item it has no name for keeps its own). Nothing where the file holds a chunk
// that may carry tags of another kind (bext, ID3, iXML and any this reader does not know), an
// item given twice, empty or not in UTF-8, or chunks that do not lie whole inside the file:
// those are the probe's to read.
std::optional<InputTags> ReadWavTags(const ByteSource& read, std::uint64_t fileSize);

// The same for the file at `path`.
std::optional<InputTags> ReadWavInputTags(const std::string& path);

} // namespace brisquel
