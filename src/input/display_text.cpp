/*
 * Narrows the path once, then keeps its folder part as narrowed and replaces characters only in
 * the name.
 */
#include "input/display_text.h"

#include "input/get_file.h"
#include "input/utf8_text.h"

namespace brisquel {

std::string DisplayText(std::string_view path, const CodePage& codePage)
{
    const std::string narrowed = codePage.narrow(path);
    const auto slash = narrowed.rfind(PathSeparator);
    // The folder keeps its separator: "a/b/c.mp3" gives "a/b/"; no separator gives no folder.
    const std::string folder = slash == std::string::npos ? std::string() : narrowed.substr(0, slash + 1);
    return folder + ReplaceWithSpaces(GetFileName(narrowed), "/<>?\":*|");
}

} // namespace brisquel
