/*
 * Carries out, on the Windows API and the C runtime, the POSIX calls that the Windows build's
 * shared header declares: stat with nanosecond modification times, positioned reads and writes,
 * temporary names, whole-file locks, disk room, console size, full paths, links and replacing
 * renames. Narrow paths go through WideText before each wide call, and come back through Utf8Text.
 * Failures set errno, so callers see them as POSIX failures.
 */
#include "text/wide_text.h"

#include <cstring>
#include <random>
#include <algorithm>
#include <sys/ioctl.h>
#include <string>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <windows.h>

namespace {

// 100-ns ticks from 1601 to the Unix epoch.
constexpr long long EpochTicks = 116444736000000000LL;

timespec TimeOf(const FILETIME& time)
{
    // Joins the two halves into one tick count, then moves it to the Unix epoch; EpochTicks +
    // 15000000 gives 1 second and 500000000 ns.
    const long long ticks = (static_cast<long long>(time.dwHighDateTime) << 32 | time.dwLowDateTime) - EpochTicks;
    return {static_cast<time_t>(ticks / 10000000), static_cast<long>(ticks % 10000000 * 100)};
}

FILETIME FileTimeOf(const timespec& time)
{
    // The reverse of TimeOf: 1 s and 500000000 ns give EpochTicks + 15000000; anything finer than
    // 100 ns is dropped.
    const long long ticks = static_cast<long long>(time.tv_sec) * 10000000 + time.tv_nsec / 100 + EpochTicks;
    return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

HANDLE HandleOfFd(int fd)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

std::string RandomLetters(std::size_t count)
{
    // Static, so the generator is seeded once and shared by every pattern the process fills.
    static std::random_device device;
    static std::mt19937 random(device());
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += Letters[random() % (sizeof Letters - 1)];
    return text;
}

// Fills the pattern's trailing XXXXXX until `make` succeeds or fails for a reason other than
// a name taken.
template <typename Make>
bool FillPattern(char* pattern, Make make)
{
    const std::size_t length = std::strlen(pattern);
    // As POSIX asks, a pattern not ending in six X is refused with EINVAL and left untouched.
    if (length < 6 || std::string_view(pattern + length - 6) != "XXXXXX") {
        errno = EINVAL;
        return false;
    }
    // Each taken name draws new letters; after 100 collisions the call fails with errno still
    // EEXIST.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string letters = RandomLetters(6);
        // The letters are written into the caller's buffer, which then holds the name that was
        // made.
        std::memcpy(pattern + length - 6, letters.data(), 6);
        if (make())
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

} // namespace

#undef stat
#undef fstat

int brisquel_stat(const char* path, struct brisquel_stat* out)
{
    const std::wstring wide = brisquel::WideText(path);
    if (_wstat64(wide.c_str(), out) != 0)
        return -1;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // _wstat64 has only whole seconds; the attribute query gives the 100-ns time, and its failure
    // falls back to st_mtime.
    out->st_mtim = GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)
        ? TimeOf(data.ftLastWriteTime)
        : timespec{static_cast<time_t>(out->st_mtime), 0};
    return 0;
}

int brisquel_fstat(int fd, struct brisquel_stat* out)
{
    if (_fstat64(fd, out) != 0)
        return -1;
    FILETIME written{};
    out->st_mtim = GetFileTime(HandleOfFd(fd), nullptr, nullptr, &written)
        ? TimeOf(written)
        : timespec{static_cast<time_t>(out->st_mtime), 0};
    return 0;
}

long sysconf(int)
{
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    return static_cast<long>(info.dwNumberOfProcessors);
}

ssize_t pread(int fd, void* buffer, size_t size, off_t offset)
{
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    DWORD n = 0;
    if (!ReadFile(HandleOfFd(fd), buffer, static_cast<DWORD>(size), &n, &at))
        return GetLastError() == ERROR_HANDLE_EOF ? 0 : (errno = EIO, -1);
    return static_cast<ssize_t>(n);
}

ssize_t pwrite(int fd, const void* buffer, size_t size, off_t offset)
{
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    DWORD n = 0;
    if (!WriteFile(HandleOfFd(fd), buffer, static_cast<DWORD>(size), &n, &at))
        return errno = EIO, -1;
    return static_cast<ssize_t>(n);
}

char* mkdtemp(char* pattern)
{
    return FillPattern(pattern, [&] { return _wmkdir(brisquel::WideText(pattern).c_str()) == 0; }) ? pattern : nullptr;
}

int mkostemp(char* pattern, int flags)
{
    int fd = -1;
    // The result is not needed: fd keeps the last open's value, -1 when every attempt failed.
    FillPattern(pattern, [&] {
        fd = _wopen(brisquel::WideText(pattern).c_str(), O_RDWR | O_CREAT | O_EXCL | O_BINARY | flags, _S_IREAD | _S_IWRITE);
        return fd >= 0;
    });
    return fd;
}

int utimensat(int, const char* path, const struct timespec times[2], int)
{
    // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened as well, so its times can be set too; any
    // open failure reads as ENOENT.
    HANDLE file = CreateFileW(brisquel::WideText(path).c_str(), FILE_WRITE_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return errno = ENOENT, -1;
    const FILETIME accessed = FileTimeOf(times[0]);
    const FILETIME written = FileTimeOf(times[1]);
    const bool set = SetFileTime(file, nullptr, &accessed, &written);
    CloseHandle(file);
    return set ? 0 : (errno = EACCES, -1);
}

int gethostname(char* name, size_t size)
{
    DWORD length = static_cast<DWORD>(size);
    return GetComputerNameA(name, &length) ? 0 : -1;
}

int flock(int fd, int operation)
{
    const HANDLE file = HandleOfFd(fd);
    OVERLAPPED whole{};
    // Offset 0 in the zeroed OVERLAPPED and the largest length cover the whole file, for unlocking
    // as for locking.
    if (operation & LOCK_UN)
        return UnlockFileEx(file, 0, MAXDWORD, MAXDWORD, &whole) ? 0 : -1;
    DWORD flags = (operation & LOCK_EX) ? LOCKFILE_EXCLUSIVE_LOCK : 0;
    if (operation & LOCK_NB)
        flags |= LOCKFILE_FAIL_IMMEDIATELY;
    if (LockFileEx(file, flags, 0, MAXDWORD, MAXDWORD, &whole))
        return 0;
    // A held lock with LOCK_NB fails as ERROR_LOCK_VIOLATION, which callers see as EWOULDBLOCK.
    errno = GetLastError() == ERROR_LOCK_VIOLATION ? EWOULDBLOCK : EBADF;
    return -1;
}

int statvfs(const char* path, struct statvfs* out)
{
    ULARGE_INTEGER available{};
    if (!GetDiskFreeSpaceExW(brisquel::WideText(path).c_str(), &available, nullptr, nullptr))
        return errno = ENOENT, -1;
    out->f_bavail = available.QuadPart;
    // With a fragment size of 1, f_bavail times f_frsize is the free byte count.
    out->f_frsize = 1;
    return 0;
}

int ioctl(int fd, unsigned long, struct winsize* size)
{
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(HandleOfFd(fd), &info))
        return errno = ENOTTY, -1;
    // The visible window's edges are inclusive: Left 0 and Right 119 make 120 columns.
    size->ws_col = static_cast<unsigned short>(info.srWindow.Right - info.srWindow.Left + 1);
    size->ws_row = static_cast<unsigned short>(info.srWindow.Bottom - info.srWindow.Top + 1);
    return 0;
}

char* realpath(const char* path, char* resolved)
{
    wchar_t full[MAX_PATH * 4];
    const std::wstring wide = brisquel::WideText(path);
    // A path that does not exist fails with ENOENT, as POSIX realpath does.
    if (!_wfullpath(full, wide.c_str(), MAX_PATH * 4) || GetFileAttributesW(full) == INVALID_FILE_ATTRIBUTES)
        return errno = ENOENT, nullptr;
    std::string text = brisquel::Utf8Text(full);
    std::replace(text.begin(), text.end(), '\\', '/');
    // The caller's buffer is taken as PATH_MAX long, so the text and its NUL must fit.
    if (text.size() >= PATH_MAX)
        return errno = ENAMETOOLONG, nullptr;
    std::memcpy(resolved, text.c_str(), text.size() + 1);
    return resolved;
}

int symlink(const char* target, const char* link)
{
    const std::wstring from = brisquel::WideText(target);
    const std::wstring to = brisquel::WideText(link);
    // A hard link first; when that fails, a copy that refuses to overwrite an existing name.
    if (CreateHardLinkW(to.c_str(), from.c_str(), nullptr) || CopyFileW(from.c_str(), to.c_str(), TRUE))
        return 0;
    return errno = EACCES, -1;
}

int brisquel_rename(const char* from, const char* to)
{
    // Replacing the target gives POSIX rename's meaning; allowing a copy lets the move cross
    // volumes.
    if (MoveFileExW(brisquel::WideText(from).c_str(), brisquel::WideText(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED))
        return 0;
    const DWORD error = GetLastError();
    errno = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ENOENT
        : error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ? EACCES
                                                                          : EIO;
    return -1;
}
