#include "platform/folders.h"

#include "text/wide_text.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <windows.h>

namespace brisquel {
namespace {

// Paths inside the program use "/", which every Windows call takes as "\".
std::string Forward(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string Variable(const wchar_t* name)
{
    const wchar_t* value = _wgetenv(name);
    return value && *value ? Forward(Utf8Text(value)) : std::string();
}

std::string HomeFolder()
{
    const std::string home = Variable(L"USERPROFILE");
    return home.empty() ? "C:" : home;
}

// %LOCALAPPDATA%\Brisquel: the user's own folder on this machine, never roamed.
std::string LocalFolder()
{
    const std::string local = Variable(L"LOCALAPPDATA");
    return (local.empty() ? HomeFolder() + "/AppData/Local" : local) + "/Brisquel";
}

// Whether a file can be made in `folder`: asked by making one that goes when closed, as the
// folder's rights (and a read-only medium) decide what no attribute tells.
bool CanWriteIn(const std::string& folder)
{
    const std::wstring probe = WideText(folder + "/.brisquel-probe-" + std::to_string(GetCurrentProcessId()));
    const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

} // namespace

std::string InternalPath(std::string typed)
{
    return Forward(std::move(typed));
}

std::string ProgramFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return ".";
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::string exe = Forward(Utf8Text(path));
    return exe.substr(0, exe.rfind('/'));
}

std::string ScratchArea()
{
    return LocalFolder();
}

std::string ScratchFolder()
{
    return ScratchArea() + "/tmp";
}

std::string DefaultOutputFolder()
{
    return HomeFolder() + "/output";
}

std::string ReportFolder()
{
    return LocalFolder() + "/reports";
}

// A copy unpacked where the user may write keeps its settings beside it, as a portable
// program does; one under Program Files keeps them per user.
bool KeepsSettingsBeside(const std::string& programFolder)
{
    return CanWriteIn(programFolder);
}

std::string SettingsFolder()
{
    const std::string program = ProgramFolder();
    if (KeepsSettingsBeside(program))
        return program;
    const std::string roaming = Variable(L"APPDATA");
    const std::string folder = (roaming.empty() ? HomeFolder() + "/AppData/Roaming" : roaming) + "/Brisquel";
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(WideText(folder)), ec);
    return folder;
}

} // namespace brisquel
