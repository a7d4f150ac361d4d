#pragma once

#include "engine/segment_files.h"

#include <optional>
#include <string>
#include <vector>

namespace brisquel {

class DOSOutputs;

// Why the conversion run `conversion` just ended gives no result; empty when it does.
// `before`: the segments in `folder` before the run; `written` receives those it wrote.
std::string ConversionFailure(const DOSOutputs& conversion, const std::string& input, const std::string& folder,
                              const std::string& baseName, const std::string& extension,
                              const std::optional<SegmentFiles>& before, std::vector<std::string>& written);

} // namespace brisquel
