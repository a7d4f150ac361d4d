// The Windows console, set up before main: it shows the program's UTF-8 as UTF-8, and takes
// the terminal's escape sequences that redraw the progress lines, as a Linux terminal does.
#include <initializer_list>
#include <windows.h>

namespace brisquel {
namespace {

struct ConsoleSetup
{
    ConsoleSetup()
    {
        SetConsoleOutputCP(CP_UTF8);
        for (const DWORD which : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
            const HANDLE console = GetStdHandle(which);
            DWORD mode = 0;
            if (GetConsoleMode(console, &mode))
                SetConsoleMode(console, mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
        }
    }
};

const ConsoleSetup g_consoleSetup;

} // namespace
} // namespace brisquel
