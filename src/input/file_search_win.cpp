#include "input/file_search.h"

#include "input/get_file.h"
#include "input/natural_order.h"
#include "text/wide_text.h"

#include <algorithm>
#include <windows.h>

namespace brisquel {

namespace {

enum class EntryKind { File, Folder, Other };

// A reparse point (a junction, a symbolic link) to a folder is never entered, so a link back
// up cannot make the search endless; one to a file is taken as the file it leads to.
EntryKind KindOf(const std::string& folder, const WIN32_FIND_DATAW& entry)
{
    const DWORD attributes = entry.dwFileAttributes;
    const bool reparse = attributes & FILE_ATTRIBUTE_REPARSE_POINT;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return reparse ? EntryKind::Other : EntryKind::Folder;
    if (!reparse)
        return EntryKind::File;
    struct stat info {};
    const std::string path = folder + PathSeparator + Utf8Text(entry.cFileName);
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? EntryKind::File : EntryKind::Other;
}

bool IsReparsePoint(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(WideText(path).c_str());
    return attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

struct Listing
{
    std::vector<std::string> files;
    std::vector<std::string> subFolders;
};

// The names of one folder's files and sub-folders, each in name order.
Listing ListFolder(const std::string& folder, const std::function<void()>& yield)
{
    Listing found;
    WIN32_FIND_DATAW entry{};
    const HANDLE search = FindFirstFileExW(WideText(folder + "/*").c_str(), FindExInfoBasic, &entry,
                                           FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return found;
    bool first = true;
    do {
        if (!first && yield) {
            yield();
            yield();
        }
        first = false;
        const std::wstring_view name = entry.cFileName;
        if (name == L"." || name == L"..")
            continue;
        switch (KindOf(folder, entry)) {
        case EntryKind::Folder:
            found.subFolders.push_back(Utf8Text(name));
            break;
        case EntryKind::File:
            found.files.push_back(Utf8Text(name));
            break;
        case EntryKind::Other:
            break;
        }
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    const auto byName = [](const std::string& a, const std::string& b) { return NaturalLess(a, b); };
    std::sort(found.files.begin(), found.files.end(), byName);
    std::sort(found.subFolders.begin(), found.subFolders.end(), byName);
    return found;
}

} // namespace

void SearchFolder(const std::string& folder, std::vector<std::string>& list, const std::function<void()>& yield)
{
    // The chosen folder itself may be a link: the user picked it.
    std::string prefix = folder;
    while (prefix.size() > 1 && (prefix.back() == '/' || prefix.back() == '\\'))
        prefix.pop_back();
    std::vector<std::string> pending{prefix};
    bool chosen = true;
    while (!pending.empty()) {
        const std::string next = std::move(pending.back());
        pending.pop_back();
        // A sub-folder swapped for a link since it was listed is not entered either.
        if (!chosen && IsReparsePoint(next))
            continue;
        chosen = false;
        Listing found = ListFolder(next, yield);
        for (const std::string& name : found.files)
            list.push_back(next + PathSeparator + name);
        for (auto sub = found.subFolders.rbegin(); sub != found.subFolders.rend(); ++sub)
            pending.push_back(next + PathSeparator + *sub);
    }
}

} // namespace brisquel
