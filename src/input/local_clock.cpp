/*
 * Reads the wall clock and breaks it into local time with localtime_r.
 */
#include "input/local_clock.h"

namespace brisquel {

std::tm CurrentLocalTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return local;
}

} // namespace brisquel
