#include "input/cue_intake.h"

#include "input/cue_text.h"
#include "input/file_io.h"
#include "input/get_file.h"
#include "input/intake_entry.h"
#include "input/utf8_text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <map>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace brisquel {

namespace {

// A folder with more sheets than this is searched no further for one beside an audio file.
constexpr int MaxSheetsBeside = 64;
// Entries of a folder looked through for a file of the sheet's base name.
constexpr int MaxFolderEntries = 10000;

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind(PathSeparator);
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

std::string Joined(const std::string& folder, const std::string& name)
{
    return folder.ends_with(PathSeparator) ? folder + name : folder + PathSeparator + name;
}

// Device and inode: what tells two names of one file apart from two files. Where the
// system has no inode numbers, the name itself.
std::optional<std::string> Identity(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    if (info.st_ino == 0)
        return path;
    return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
}

template <typename Visit>
void EachName(const std::string& folder, Visit visit)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir)
        return;
    int seen = 0;
    while (const dirent* entry = readdir(dir.get())) {
        if (++seen > MaxFolderEntries || !visit(std::string(entry->d_name)))
            return;
    }
}

// What a rip is compressed to, so that a rip's log or cover of the same base name is not
// taken for it.
bool IsAudioName(const std::string& name)
{
    static const std::set<std::string> Extensions{"FLAC", "WAV", "APE", "WV", "TTA", "TAK", "AIFF", "AIF", "M4A", "ALAC",
                                                  "OGG", "OPUS", "MP3", "WMA", "MPC", "AC3", "DTS", "AAC"};
    const std::size_t dot = name.rfind('.');
    return dot != std::string::npos && Extensions.contains(UpperAscii(name.substr(dot + 1)));
}

// Where a sheet's FILE is: from the sheet's folder, with a Windows sheet's '\' as '/'. A
// sheet made for a WAV rip often names the WAV after the rip was compressed: a file of the
// same base name, the only one, stands in for it.
std::string AudioPath(const std::string& sheetFolder, std::string name)
{
    for (char& c : name) {
        if (c == '\\')
            c = '/';
    }
    if (name.size() > 2 && name[1] == ':' && name[2] == '/')
        name = GetFileName(name);
    const std::string path = name.starts_with('/') ? name : Joined(sheetFolder, name);
    if (access(path.c_str(), F_OK) == 0)
        return path;
    const std::string folder = FolderOf(path);
    const std::string wanted = GetBaseName(path);
    std::string found;
    int matches = 0;
    EachName(folder, [&](const std::string& entry) {
        if (!wanted.empty() && GetBaseName(entry) == wanted && IsAudioName(entry) && Identity(Joined(folder, entry))) {
            found = Joined(folder, entry);
            ++matches;
        }
        return true;
    });
    return matches == 1 ? found : path;
}

void AddTag(PieceTags& tags, std::string name, const std::string& value)
{
    if (value.empty())
        return;
    // Tag names are one name in any case.
    for (auto& tag : tags) {
        if (UpperAscii(tag.first) == UpperAscii(name)) {
            tag.second = value;
            return;
        }
    }
    tags.emplace_back(std::move(name), value);
}

void AddRemarks(PieceTags& tags, const CueRemarks& remarks)
{
    static const std::map<std::string, std::string> Names{
        {"DATE", "date"}, {"GENRE", "genre"}, {"COMMENT", "comment"}, {"DISCNUMBER", "disc"}};
    for (const auto& [name, value] : remarks) {
        // A re-encoded piece is not the track that was measured.
        if (name.starts_with("REPLAYGAIN"))
            continue;
        const auto known = Names.find(name);
        AddTag(tags, known == Names.end() ? name : known->second, value);
    }
}

std::string ReadSheetBytes(const std::string& path, std::string& bytes)
{
    const int error = ReadBoundedFile(path, MaxCueSheetBytes, bytes);
    if (error == EFBIG)
        return "too long to be a cue sheet";
    return error != 0 ? UnreadablePathText(error) : std::string();
}

const std::string& OriginalOf(const QueueEntry& entry)
{
    return entry.source.empty() ? entry.path : entry.source;
}

QueueEntry FailedEntry(const std::string& path, const std::string& failure)
{
    QueueEntry entry = PickedPathEntry(path);
    entry.intakeFailure = failure;
    return entry;
}

} // namespace

bool IsCueSheetPath(std::string_view path)
{
    return UpperAscii(path.substr(path.size() < 4 ? 0 : path.size() - 4)) == ".CUE";
}

PieceTags CueTrackTags(const CueSheet& sheet, const CueTrack& track)
{
    PieceTags tags;
    AddTag(tags, "artist", track.performer.empty() ? sheet.performer : track.performer);
    AddTag(tags, "album_artist", sheet.performer);
    AddTag(tags, "album", sheet.title);
    AddTag(tags, "composer", track.songwriter.empty() ? sheet.songwriter : track.songwriter);
    AddRemarks(tags, sheet.remarks);
    AddRemarks(tags, track.remarks);
    AddTag(tags, "ISRC", track.isrc);
    AddTag(tags, "BARCODE", sheet.catalog);
    return tags;
}

std::vector<std::vector<GivenCut>> CueSheetCuts(const CueSheet& sheet)
{
    std::vector<std::vector<GivenCut>> files(sheet.files.size());
    // Numbers ascend, so the last is the highest; a sheet of part of a disc keeps its
    // numbers without a count below them.
    const int count = sheet.tracks.empty() ? 0 : std::max(static_cast<int>(sheet.tracks.size()), sheet.tracks.back().number);
    const auto cut = [&](double at, const CueTrack& track) {
        return GivenCut{at, track.title, CueTrackTags(sheet, track), track.number, count};
    };
    const CueTrack* playing = nullptr;
    for (std::size_t file = 0; file < files.size(); ++file) {
        for (const CueTrack& track : sheet.tracks) {
            if (track.file != static_cast<int>(file))
                continue;
            files[file].push_back(cut(files[file].empty() ? 0.0 : track.start, track));
            playing = &track;
        }
        if (files[file].empty())
            files[file].push_back(playing ? cut(0, *playing) : GivenCut{});
    }
    return files;
}

CueSheetReading ReadCueSheetFile(const std::string& readPath, const std::string& sheetPath, const std::string& encoding)
{
    CueSheetReading reading;
    std::string bytes;
    if (std::string error = ReadSheetBytes(readPath, bytes); !error.empty()) {
        reading.error = "cue sheet: " + error;
        return reading;
    }
    const CueText text = DecodeCueText(bytes, encoding);
    if (!text.error.empty()) {
        reading.error = "cue sheet: " + text.error;
        return reading;
    }
    const CueSheetResult parsed = ParseCueSheet(text.text);
    if (!parsed.error.empty()) {
        reading.error = "cue sheet refused, " + parsed.error;
        return reading;
    }
    const std::vector<std::vector<GivenCut>> cuts = CueSheetCuts(parsed.sheet);
    const std::string folder = FolderOf(sheetPath);
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        CueSheetFile file{AudioPath(folder, parsed.sheet.files[i]), cuts[i], {}};
        struct stat info {};
        const int error = stat(file.audio.c_str(), &info) != 0 ? errno : S_ISREG(info.st_mode) ? 0 : EINVAL;
        if (error != 0)
            file.failure = "the cue sheet " + sheetPath + " names " + parsed.sheet.files[i] + ", which cannot be read: "
                + UnreadablePathText(error);
        reading.files.push_back(std::move(file));
    }
    return reading;
}

std::vector<QueueEntry> ExpandCueSheets(std::vector<QueueEntry> entries, const IntakeContext& context, bool cueBeside)
{
    std::vector<QueueEntry> expanded;
    // Files that a sheet of this step stands for, and the sheets' entries made so far: a
    // sheet found both by name and beside its audio stands for each file once.
    std::set<std::string> covered;
    std::set<std::pair<std::string, std::string>> made;
    const auto add = [&](QueueEntry entry) {
        if (const auto id = Identity(OriginalOf(entry)); id && !entry.cueSheet.empty() && entry.intakeFailure.empty()) {
            covered.insert(*id);
            if (!made.insert({entry.cueSheet, *id}).second)
                return;
        }
        expanded.push_back(std::move(entry));
    };
    std::map<std::string, CueSheetReading> readings;
    for (QueueEntry& entry : entries) {
        const std::string original = OriginalOf(entry);
        if (!entry.intakeFailure.empty()) {
            add(std::move(entry));
        } else if (IsCueSheetPath(original)) {
            const CueSheetReading reading = ReadCueSheetFile(entry.path, original, context.cueEncoding);
            if (!reading.error.empty()) {
                entry.intakeFailure = reading.error;
                add(std::move(entry));
                continue;
            }
            for (const CueSheetFile& file : reading.files) {
                QueueEntry audio = file.failure.empty() ? FoundFileEntry(file.audio, context) : FailedEntry(file.audio, file.failure);
                audio.outputSubfolder = entry.outputSubfolder;
                audio.cuts = file.cuts;
                audio.cueSheet = original;
                add(std::move(audio));
            }
        } else if (cueBeside) {
            const auto id = Identity(original);
            int sheets = 0;
            const std::string folder = FolderOf(original);
            EachName(folder, [&](const std::string& name) {
                if (!IsCueSheetPath(name) || !id)
                    return true;
                const std::string sheet = Joined(folder, name);
                // Each sheet is read once however many files of its folder ask.
                auto known = readings.find(sheet);
                if (known == readings.end())
                    known = readings.emplace(sheet, ReadCueSheetFile(sheet, sheet, context.cueEncoding)).first;
                const CueSheetReading& reading = known->second;
                for (const CueSheetFile& file : reading.files) {
                    if (file.failure.empty() && Identity(file.audio) == id) {
                        entry.cuts = file.cuts;
                        entry.cueSheet = sheet;
                        return false;
                    }
                }
                // The sheet of the audio's own name is meant for it, and must not be passed over unread.
                if (!reading.error.empty() && GetBaseName(name) == GetBaseName(original)) {
                    entry.intakeFailure = reading.error + " (" + sheet + ")";
                    return false;
                }
                return ++sheets < MaxSheetsBeside;
            });
            add(std::move(entry));
        } else {
            add(std::move(entry));
        }
    }
    std::vector<QueueEntry> kept;
    for (std::size_t i = 0; i < expanded.size(); ++i) {
        const QueueEntry& entry = expanded[i];
        const auto id = entry.cueSheet.empty() && entry.intakeFailure.empty() ? Identity(OriginalOf(entry)) : std::nullopt;
        if (!id || !covered.contains(*id))
            kept.push_back(std::move(expanded[i]));
    }
    return kept;
}

} // namespace brisquel
