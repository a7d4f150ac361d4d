#pragma once

namespace brisquel {

// Whether Qt can reach a window system with this environment: a display to connect to, or a
// platform that needs none (offscreen, a framebuffer). Without either, starting Qt's window
// system would abort the program. Arguments are the values of DISPLAY, WAYLAND_DISPLAY and
// QT_QPA_PLATFORM, each null when unset.
bool WindowSystemReachable(const char* display, const char* waylandDisplay, const char* platform);

} // namespace brisquel
