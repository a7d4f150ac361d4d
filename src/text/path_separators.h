#pragma once

namespace brisquel {

// What separates the folders of a path: "/" on Linux; on Windows "\" as the system writes
// it, and "/" too, which every Windows call accepts and users type.
extern const char PathSeparator;
extern const char* const PathSeparators;

} // namespace brisquel
