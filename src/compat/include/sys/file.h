#pragma once
// flock on Windows: LockFileEx over the whole file, which is what the shared code asks for.

#define LOCK_SH 1
#define LOCK_EX 2
#define LOCK_NB 4
#define LOCK_UN 8

int flock(int fd, int operation);
