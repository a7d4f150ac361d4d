#include "ui/display_check.h"

#include <string_view>

namespace brisquel {

bool WindowSystemReachable(const char* display, const char* waylandDisplay, const char* platform)
{
    if ((display && *display) || (waylandDisplay && *waylandDisplay))
        return true;
    // X11 when none is named. Qt tries a list "a;b" in turn, each name perhaps with
    // ":options".
    std::string_view platforms = platform && *platform ? platform : "xcb";
    while (true) {
        const std::size_t end = platforms.find(';');
        const std::string_view entry = platforms.substr(0, end);
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (!name.empty() && !name.starts_with("xcb") && !name.starts_with("wayland"))
            return true;
        if (end == std::string_view::npos)
            return false;
        platforms.remove_prefix(end + 1);
    }
}

} // namespace brisquel
