#pragma once

#include "text/core_text.h"

namespace brisquel {

// Why a file gave no result, as its report line says; shared by the driver and its judges.
inline constexpr const char* NotStartedReason = CORE_TEXT_NOOP("BatchDriver", "the converter could not be started");
inline constexpr const char* SilentReason = CORE_TEXT_NOOP("BatchDriver", "the converter stopped responding");
inline constexpr const char* KilledReason =
    CORE_TEXT_NOOP("BatchDriver", "the converter was ended before it finished");

} // namespace brisquel
