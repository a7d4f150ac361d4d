/*
 * Keeps pause maps on disk between runs, one file per key in a cache folder, each named by a hash
 * of the key's text and opening with that text as its first line. LoadPauses returns an entry only
 * when that first line matches and every later line parses, then marks it used. StorePauses writes
 * through a temporary file renamed into place, marks the entry used and trims the folder. An
 * entry's last use is its modification time, which touch pushes past every other entry's, and trim
 * keeps the newest entries within PauseCacheEntries and PauseCacheBytes. Every failure ends as a
 * miss, never as an error.
 */
#include "engine/pause_cache.h"

#include "engine/number_text.h"
#include "input/file_io.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <ctime>
#include <unistd.h>

namespace brisquel {

namespace {

constexpr const char* Suffix = ".pauses";

// The key as one line of text. It names the entry through the hash and is compared whole on load,
// so a change to any field, or to the leading format words, makes an old entry a miss. The two
// settings are written as FixedDecimal gives them, with one and three decimals asked for.
std::string keyText(const PauseKey& key)
{
    return "brisquel-pauses 1 " + std::to_string(key.device) + " " + std::to_string(key.inode) + " "
        + std::to_string(key.size) + " " + std::to_string(key.modifiedNs) + " " + FixedDecimal(key.levelDb, 1) + " "
        + FixedDecimal(key.shortest, 3);
}

// The entry's file name is the 64-bit hash as sixteen hex digits plus the suffix. Two keys whose
// hashes clash share one file: the later store overwrites the earlier, and loading the other key
// then misses on the first line.
std::string entryPath(const std::string& folder, const PauseKey& key)
{
    // FNV-1a: the name need not be secret, only spread; the first line tells a clash apart.
    std::uint64_t hash = 1469598103934665603ull;
    for (const char c : keyText(key)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char name[32];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
    return folder + "/" + name + Suffix;
}

// Skips leading spaces, reads one number and moves `text` past it. A newline is not skipped, so
// the end of a line stays for the caller to check.
std::optional<double> Number(std::string_view& text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc())
        return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

// The file's text, or nothing when it cannot be read or passes the cache's bound.
std::string readBounded(const std::string& path)
{
    // An unreadable or oversized file gives empty text, which LoadPauses treats as a miss because
    // it cannot start with the key line.
    std::string text;
    return ReadBoundedFile(path, PauseCacheBytes, text) == 0 ? text : std::string();
}

struct Entry
{
    std::string path;
    std::int64_t usedNs;
    std::uintmax_t size;
};

// Lists every regular file in `folder` that ends in the suffix, taking its modification time as
// its last use. lstat keeps links out, and StorePauses' temporaries are skipped because they carry
// six more characters after the suffix. A folder that cannot be opened lists nothing.
std::vector<Entry> ListEntries(const std::string& folder)
{
    std::vector<Entry> entries;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return entries;
    while (const dirent* item = readdir(dir)) {
        const std::string name = item->d_name;
        struct stat info {};
        if (!name.ends_with(Suffix) || lstat((folder + "/" + name).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        entries.push_back({folder + "/" + name, info.st_mtim.tv_sec * 1'000'000'000ll + info.st_mtim.tv_nsec,
                           static_cast<std::uintmax_t>(info.st_size)});
    }
    closedir(dir);
    return entries;
}

// Marks the entry as the one used last. Its time is set past every other entry's, as files
// written within one clock tick would tie.
void touch(const std::string& folder, const std::string& path)
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    std::int64_t at = now.tv_sec * 1'000'000'000ll + now.tv_nsec;
    // The entry's own time is left out, so touching it again does not count against itself. For
    // example, with now at 5,000 ns and another entry used at 5,500 ns, the time set is 6,500 ns.
    for (const Entry& entry : ListEntries(folder)) {
        if (entry.path != path)
            at = std::max(at, entry.usedNs + 1000);
    }
    const timespec when{static_cast<time_t>(at / 1'000'000'000), static_cast<long>(at % 1'000'000'000)};
    const timespec times[2] = {when, when};
    // A failure to set the time is ignored, and the entry then keeps its write time.
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

void trim(const std::string& folder)
{
    std::vector<Entry> entries = ListEntries(folder);
    // The list runs newest first, so the running total counts the newer entries before the older
    // ones. Once the total passes the byte bound, every older entry goes too, and any entry beyond
    // the count bound goes regardless.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.usedNs > b.usedNs; });
    std::uintmax_t bytes = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        bytes += entries[i].size;
        if (i >= PauseCacheEntries || bytes > PauseCacheBytes)
            unlink(entries[i].path.c_str());
    }
}

} // namespace

std::string PauseCacheFolderIn(const std::string& scratchArea)
{
    return scratchArea + "/pauses";
}

std::string PauseCacheFolderBeside(const std::string& scratchFolder)
{
    const std::size_t slash = scratchFolder.rfind('/');
    // For example, "/tmp/area/job" gives "/tmp/area/pauses". A name with no slash, or only a
    // leading one, gives empty, which LoadPauses and StorePauses take to mean no cache.
    return slash == std::string::npos || slash == 0 ? std::string() : PauseCacheFolderIn(scratchFolder.substr(0, slash));
}

std::optional<PauseKey> PauseKeyOf(const std::string& path, double levelDb, double shortest)
{
    struct stat info {};
    // stat follows links, so the key is the target's. Rewriting the file changes its size or
    // modification time, and so its key, so old entries are no longer found.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return PauseKey{static_cast<std::uintmax_t>(info.st_dev), static_cast<std::uintmax_t>(info.st_ino),
                    static_cast<std::uintmax_t>(info.st_size),
                    info.st_mtim.tv_sec * 1'000'000'000ll + info.st_mtim.tv_nsec, levelDb, shortest};
}

std::optional<std::vector<Pause>> LoadPauses(const std::string& folder, const PauseKey& key)
{
    if (folder.empty())
        return std::nullopt;
    const std::string path = entryPath(folder, key);
    const std::string text = readBounded(path);
    const std::string first = keyText(key) + "\n";
    if (!text.starts_with(first))
        return std::nullopt;
    std::vector<Pause> pauses;
    std::string_view rest = std::string_view(text).substr(first.size());
    // Each line after the key holds a start and an end separated by a space, and any other line
    // makes the whole entry a miss. An entry with only the key line gives an empty map, so a file
    // with no pauses is cached as having none.
    while (!rest.empty()) {
        const auto start = Number(rest);
        const auto end = Number(rest);
        if (!start || !end || !rest.starts_with('\n'))
            return std::nullopt;
        rest.remove_prefix(1);
        pauses.push_back({*start, *end});
    }
    // Used now: the last to go when the cache is trimmed.
    touch(folder, path);
    return pauses;
}

void StorePauses(const std::string& folder, const PauseKey& key, const std::vector<Pause>& pauses)
{
    if (folder.empty())
        return;
    std::string text = keyText(key) + "\n";
    for (const Pause& pause : pauses) {
        text += FixedDecimal(pause.start, 6) + " " + FixedDecimal(pause.end, 6) + "\n";
    }
    // A map that would pass the byte bound is not stored, since reading it back would fail the
    // same bound.
    if (text.size() > PauseCacheBytes)
        return;
    // Only the last folder is made, and a failure here is ignored: mkostemp then fails and nothing
    // is stored.
    mkdir(folder.c_str(), 0700);
    const std::string path = entryPath(folder, key);
    // Writing to a unique temporary and renaming it over the entry means a reader sees either the
    // old entry or the whole new one.
    std::string temporary = path + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return;
    const bool written = WriteAll(fd, text);
    if (close(fd) != 0 || !written || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return;
    }
    // Touched before trimming, so the new entry is the newest and survives the trim.
    touch(folder, path);
    trim(folder);
}

} // namespace brisquel
