#pragma once
// The terminal's width, from the console's screen buffer.

struct winsize
{
    unsigned short ws_row = 0;
    unsigned short ws_col = 0;
};
#define TIOCGWINSZ 0x5413

int ioctl(int fd, unsigned long request, struct winsize* size);
