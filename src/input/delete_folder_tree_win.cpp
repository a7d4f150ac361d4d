#include "input/delete_folder_tree.h"

#include "text/wide_text.h"

#include <vector>
#include <windows.h>

namespace brisquel {
namespace {

struct Entry
{
    std::wstring name;
    DWORD attributes;
};

// The entries of a folder, read in full before any is removed, so removing cannot disturb
// the listing and no entry is visited twice.
std::vector<Entry> ListEntries(const std::wstring& folder)
{
    std::vector<Entry> entries;
    WIN32_FIND_DATAW entry{};
    const HANDLE search =
        FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return entries;
    do {
        const std::wstring_view name = entry.cFileName;
        if (name != L"." && name != L"..")
            entries.push_back({entry.cFileName, entry.dwFileAttributes});
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return entries;
}

// Read-only entries go too: the mark is taken off first.
void MakeRemovable(const std::wstring& path, DWORD attributes)
{
    if (attributes & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
}

// A junction or a folder link is removed as the link (RemoveDirectory takes a reparse point
// away without entering it); only real folders are emptied first.
void RemoveEntry(const std::wstring& path, DWORD attributes, const std::function<void()>& yield)
{
    MakeRemovable(path, attributes);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileW(path.c_str());
        return;
    }
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        for (const Entry& entry : ListEntries(path)) {
            RemoveEntry(path + L"\\" + entry.name, entry.attributes, yield);
            if (yield)
                yield();
        }
    }
    // A folder that stays (something in it could not go) is simply passed by.
    RemoveDirectoryW(path.c_str());
}

} // namespace

void DeleteFolderTree(const std::string& folder, const std::function<void()>& yield)
{
    std::wstring path = WideText(folder);
    for (wchar_t& c : path) {
        if (c == L'/')
            c = L'\\';
    }
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    RemoveEntry(path, attributes, yield);
}

} // namespace brisquel
