#pragma once
// The room left on a disk, from GetDiskFreeSpaceExW.

struct statvfs
{
    unsigned long long f_bavail = 0;
    unsigned long f_frsize = 0;
};

int statvfs(const char* path, struct statvfs* out);
