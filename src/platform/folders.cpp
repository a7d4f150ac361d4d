/*
 * Finds the per-user folders on Unix-like systems. HomeFolder and XdgFolder supply the bases: an
 * XDG variable wins when it holds an absolute path, otherwise a fallback below home is used.
 * SettingsFolder takes the executable's folder when KeepsSettingsBeside approves it, and otherwise
 * creates the XDG config folder.
 */
#include "platform/folders.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace brisquel {
namespace {

std::string HomeFolder()
{
    // An empty HOME is skipped; the password entry, then the root folder, stand in.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/";
}

// An XDG base folder: the variable when it holds an absolute path, else the fallback.
std::string XdgFolder(const char* variable, const char* fallbackBelowHome)
{
    // A relative value is ignored, as the XDG base directory rules ask.
    if (const char* value = std::getenv(variable); value && value[0] == '/')
        return value;
    return HomeFolder() + "/" + fallbackBelowHome;
}

} // namespace

std::string InternalPath(std::string typed)
{
    return typed;
}

std::string ProgramFolder()
{
    std::error_code ec;
    // Linux's link to the running executable; when it cannot be read, the current folder is used.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return ".";
    return exe.parent_path().string();
}

std::string ScratchArea()
{
    return XdgFolder("XDG_CACHE_HOME", ".cache") + "/brisquel";
}

std::string ScratchFolder()
{
    return ScratchArea() + "/tmp";
}

std::string DefaultOutputFolder()
{
    return HomeFolder() + "/output";
}

bool KeepsSettingsBeside(const std::string& programFolder)
{
    // The "/" on both sides makes the match start at a folder name, so a folder that merely ends
    // in the same letters does not count.
    if (("/" + programFolder).ends_with("/" BRISQUEL_PROGRAM_DIR))
        return false;
    struct stat st {};
    return ::stat(programFolder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid()
        && ::access(programFolder.c_str(), W_OK) == 0;
}

std::string ReportFolder()
{
    return XdgFolder("XDG_STATE_HOME", ".local/state") + "/brisquel";
}

std::string SettingsFolder()
{
    const std::string program = ProgramFolder();
    if (KeepsSettingsBeside(program))
        return program;
    const std::string folder = XdgFolder("XDG_CONFIG_HOME", ".config") + "/brisquel";
    std::error_code ec;
    // Errors are dropped; the path is returned even when it could not be made.
    std::filesystem::create_directories(folder, ec);
    return folder;
}

} // namespace brisquel
