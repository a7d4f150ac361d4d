#pragma once

#include "engine/cut_list.h"

#include <string>

namespace brisquel {

struct GivenCutsResult : CutListResult
{
    // The value named a file: the error, if any, is about that file and names it.
    bool fromFile = false;
};

// The cuts a value gives: a list of times ("1:30,4:05.5"), or else the name of an existing
// file of one cut a line. Both front ends take the cut value this way.
GivenCutsResult ReadGivenCutValue(const std::string& value);

} // namespace brisquel
