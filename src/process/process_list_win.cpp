/*
 * Finds and ends processes by image name on Windows, looking only at processes that run as the
 * same user as this program. Named takes a Toolhelp snapshot and collects every id whose
 * executable name matches case-insensitively, skipping this program's own id. OwnProcess then
 * opens each id and keeps it only when its token's user SID equals the SID cached from this
 * program's own token. IsProcessRunning counts a kept process as alive while a zero-timeout wait
 * on it times out. KillProcessByName terminates a kept process only after reading its image name
 * again through the opened handle.
 */
#include "process/process_list.h"

#include "text/wide_text.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>
#include <windows.h>
#include <tlhelp32.h>

namespace brisquel {

std::string WatchedImageName = "conv.exe";

namespace {

// Each byte goes through unsigned char, as std::tolower requires, so bytes above 127 are passed as
// valid values.
std::string Lowered(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

struct HandleCloser
{
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// Toolhelp reports failure as INVALID_HANDLE_VALUE, not null; turning it into null makes an empty
// wrapper the failure test and keeps CloseHandle off that value.
Handle Opened(HANDLE handle)
{
    return Handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

// The user a process runs as, as its token's SID; empty when it cannot be asked.
std::vector<unsigned char> TokenUserOf(HANDLE process)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token))
        return {};
    const Handle held(token);
    DWORD size = 0;
    // This first call, with no buffer, only reports the size needed, and a size of 0 means the
    // query failed.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    if (size == 0 || !GetTokenInformation(token, TokenUser, buffer.data(), size, &size))
        return {};
    const PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
    const DWORD length = GetLengthSid(sid);
    const auto* bytes = static_cast<const unsigned char*>(sid);
    return {bytes, bytes + length};
}

const std::vector<unsigned char>& OwnUser()
{
    // Computed once, on first use; if it comes back empty, OwnProcess rejects every process, so
    // nothing is reported running or ended.
    static const std::vector<unsigned char> user = TokenUserOf(GetCurrentProcess());
    return user;
}

// Opened with `access` when it runs as this program's user; a process that may not be
// asked is another user's.
Handle OwnProcess(DWORD id, DWORD access)
{
    Handle process(OpenProcess(access | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    if (!process || OwnUser().empty() || TokenUserOf(process.get()) != OwnUser())
        return nullptr;
    return process;
}

std::string ImageNameOf(HANDLE process)
{
    // On success, length holds the count of characters written, without the terminator.
    wchar_t path[MAX_PATH * 4];
    DWORD length = static_cast<DWORD>(std::size(path));
    if (!QueryFullProcessImageNameW(process, 0, path, &length))
        return {};
    const std::string full = Utf8Text(std::wstring_view(path, length));
    // With no separator, find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
    // returned.
    return full.substr(full.find_last_of("\\/") + 1);
}

// The ids of the processes whose image name is `name`, this program excluded.
std::vector<DWORD> Named(const std::string& name)
{
    std::vector<DWORD> ids;
    const Handle snapshot = Opened(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
        return ids;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        if (entry.th32ProcessID != GetCurrentProcessId() && IsSameImageName(Utf8Text(entry.szExeFile), name))
            ids.push_back(entry.th32ProcessID);
    }
    return ids;
}

} // namespace

bool IsSameImageName(std::string_view a, std::string_view b)
{
    return Lowered(a) == Lowered(b);
}

bool IsProcessRunning(const std::string& name)
{
    for (const DWORD id : Named(name)) {
        const Handle process = OwnProcess(id, SYNCHRONIZE);
        // A zero-timeout wait gives WAIT_TIMEOUT only while the process has not exited, which
        // leaves out exited processes that someone still holds a handle to.
        if (process && WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT)
            return true;
    }
    return false;
}

// The startedAs path is not used here: a match is found by name and user alone.
void KillProcessByName(const std::string& name, const std::string&)
{
    for (const DWORD id : Named(name)) {
        // The handle holds the process: its name, checked again, is the one ended.
        const Handle process = OwnProcess(id, PROCESS_TERMINATE);
        if (process && IsSameImageName(ImageNameOf(process.get()), name))
            TerminateProcess(process.get(), 1);
    }
}

} // namespace brisquel
