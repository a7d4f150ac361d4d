// File and base names of any path, and the safe base name a temporary copy gets, under
// both the program's code page and one that lacks most characters.

#include "fuzz_support.h"
#include "input/get_file.h"
#include "input/queue_path.h"
#include "input/utf8_text.h"
#include "input/windows1252_code_page.h"

#include <ctime>

using namespace brisquel;

namespace {

// Checks the name SafeBaseName makes from a path under one code page. The time passed in is fixed,
// so the result depends on the path alone. tm_mday is set to 1 because a day of 0 is out of
// std::tm's range of 1 to 31.
void CheckSafeBaseName(std::string_view path, const CodePage& codePage)
{
    std::tm now{};
    now.tm_year = 124;
    now.tm_mday = 1;
    const std::string name = SafeBaseName(path, codePage, now);
    FuzzCheck(name.find_first_of("/\\<>?\":*|") == std::string::npos, "no character a file name cannot hold");
    FuzzCheck(!TrimSpaces(name).empty(), "never only spaces");
    // Cutting the name to its first 200 characters leaves it as long as it was.
    FuzzCheck(FirstCharacters(name, 200).size() == name.size(), "at most 200 characters");
}

} // namespace

// The libFuzzer entry point: any byte string is taken as a path, and 0 is returned as libFuzzer
// expects.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view path = FuzzText(data, size);

    const std::string fileName = GetFileName(path);
    FuzzCheck(fileName.find(PathSeparator) == std::string::npos, "a file name holds no separator");
    FuzzCheck(path.ends_with(fileName), "the file name ends the path");
    // When the file name is not the whole path, the character just before it must be a separator.
    // The short-circuit means the index is never read when the sizes are equal.
    FuzzCheck(fileName.size() == path.size() || path[path.size() - fileName.size() - 1] == PathSeparator,
              "the file name follows a separator");

    const std::string baseName = GetBaseName(path);
    FuzzCheck(baseName.find(PathSeparator) == std::string::npos, "a base name holds no separator");
    FuzzCheck(fileName.starts_with(baseName), "the base name starts the file name");
    // An empty base name is not checked. Otherwise the first dot at or after the base name's end
    // must sit right at its end, and no dot may follow it.
    if (!baseName.empty())
        FuzzCheck(fileName.find('.', baseName.size()) == baseName.size()
                      && fileName.find('.', baseName.size() + 1) == std::string::npos,
                  "the base name stops at the last dot");

    // Both code pages are run, so characters the smaller page lacks still give a valid name.
    CheckSafeBaseName(path, SharedUtf8CodePage());
    CheckSafeBaseName(path, Windows1252CodePage());
    return 0;
}
