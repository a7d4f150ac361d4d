#pragma once

#include "engine/split_plan.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brisquel {

// The cache keeps at most this many maps and this many bytes: the oldest used go first.
inline constexpr std::size_t PauseCacheEntries = 64;
inline constexpr std::uintmax_t PauseCacheBytes = 16 * 1024 * 1024;

// The pause cache of a scratch area: kept there between runs of either front end, beside
// the folders that are wiped.
std::string PauseCacheFolderIn(const std::string& scratchArea);
// The pause cache of the scratch area that holds `scratchFolder`; empty (no cache) for a
// folder that is not inside one.
std::string PauseCacheFolderBeside(const std::string& scratchFolder);

// A file as it was when its pauses were found, and the settings they were found with.
struct PauseKey
{
    std::uintmax_t device = 0;
    std::uintmax_t inode = 0;
    std::uintmax_t size = 0;
    std::int64_t modifiedNs = 0;
    double levelDb = 0;
    double shortest = 0;
};

// The key of the file at `path`; nothing when it cannot be read.
std::optional<PauseKey> PauseKeyOf(const std::string& path, double levelDb, double shortest);

// The pauses kept under `key` in `folder`; nothing when none are.
std::optional<std::vector<Pause>> LoadPauses(const std::string& folder, const PauseKey& key);

// Keeps the pauses under `key`, then removes the least recently used maps beyond the
// bounds. Failures are silent: the cache only saves a run.
void StorePauses(const std::string& folder, const PauseKey& key, const std::vector<Pause>& pauses);

} // namespace brisquel
