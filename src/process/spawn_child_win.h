#pragma once

#include <string>
#include <vector>
#include <windows.h>

namespace brisquel {

struct SpawnedChild
{
    HANDLE process = nullptr; // nullptr when the program could not be started
    DWORD id = 0;
};

// Starts `arguments` (the first names the program) hidden, with no console window, stdin on
// NUL and stdout and stderr both on `output`, the only handle it inherits. The child joins
// this program's job, which ends it when the program ends, however the program ends.
SpawnedChild SpawnHiddenChild(const std::vector<std::string>& arguments, HANDLE output);

// The command line that CreateProcess's child splits back into `arguments`, by the rules of
// the C runtime's argument parser.
std::wstring QuotedCommandLine(const std::vector<std::string>& arguments);

} // namespace brisquel
