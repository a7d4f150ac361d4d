#pragma once
// Given to every file of the Windows build (-include): the POSIX names that the shared files
// use for plain file work, on the C runtime and the Windows API (posix_names_win.cpp). Narrow
// paths are UTF-8: the program's manifest makes UTF-8 the process's code page, and the calls
// here convert to UTF-16 themselves. What has no Windows meaning is a no-op: close-on-exec
// (the runner names the only handles a child inherits), a link not followed on open, owners
// and modes (a user's own folders are private to the user already).

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <direct.h>
#include <dirent.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#ifndef O_CLOEXEC
#define O_CLOEXEC O_NOINHERIT
#endif
#define O_NONBLOCK 0
#define O_NOFOLLOW 0
#define O_DIRECTORY 0
#define S_ISSOCK(mode) 0
#define S_ISLNK(mode) 0
#define NAME_MAX 255
#define HOST_NAME_MAX 255
#define AT_FDCWD -100
#define AT_EACCESS 0x200
#define _SC_NPROCESSORS_ONLN 84

// The file facts the shared code reads, with the modification time to the nanosecond as
// Linux's stat gives it, and 64-bit sizes.
struct brisquel_stat : _stat64
{
    struct timespec st_mtim;
};
int brisquel_stat(const char* path, struct brisquel_stat* out);
int brisquel_fstat(int fd, struct brisquel_stat* out);
#define stat brisquel_stat
#define fstat brisquel_fstat
#define lstat brisquel_stat

inline int mkdir(const char* path, int)
{
    return _mkdir(path);
}

inline int fchmod(int, int)
{
    return 0;
}

inline int fsync(int fd)
{
    return _commit(fd);
}

inline struct tm* localtime_r(const time_t* time, struct tm* out)
{
    return localtime_s(out, time) == 0 ? out : nullptr;
}

// Every file reads as the user's own, as every process the user may open is.
inline short geteuid()
{
    return 0;
}

inline short getuid()
{
    return 0;
}

inline int fchown(int, unsigned, unsigned)
{
    return 0;
}

// A folder is no file of the C runtime: nothing opens one, so a lock or a listing by
// descriptor finds nothing, and callers take their fallbacks.
#define AT_SYMLINK_NOFOLLOW 0x100
#define AT_REMOVEDIR 0x200
inline int dirfd(DIR*)
{
    errno = ENOTSUP;
    return -1;
}
inline int openat(int, const char*, int, ...)
{
    errno = ENOTSUP;
    return -1;
}
inline DIR* fdopendir(int)
{
    errno = ENOTSUP;
    return nullptr;
}

inline int faccessat(int, const char* path, int mode, int)
{
    return access(path, mode);
}

// Windows shows no links to this program: nothing reads as one.
inline ssize_t readlink(const char*, char*, size_t)
{
    errno = EINVAL;
    return -1;
}

long sysconf(int name);
ssize_t pread(int fd, void* buffer, size_t size, off_t offset);
ssize_t pwrite(int fd, const void* buffer, size_t size, off_t offset);
char* mkdtemp(char* pattern);
int mkostemp(char* pattern, int flags);
int utimensat(int, const char* path, const struct timespec times[2], int);
int gethostname(char* name, size_t size);
char* realpath(const char* path, char* resolved);
// The program's own links (the converter under a run's name) are hard links, or copies
// where the file is on another volume.
int symlink(const char* target, const char* link);

// The C runtime's rename fails when the target exists; POSIX's replaces it, as the program's
// saves and its pieces' renewals expect.
int brisquel_rename(const char* from, const char* to);
#define rename brisquel_rename
