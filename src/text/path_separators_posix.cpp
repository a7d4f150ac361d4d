/*
 * POSIX values: the slash is the separator and the only one.
 */
#include "text/path_separators.h"

namespace brisquel {

const char PathSeparator = '/';
const char* const PathSeparators = "/";

} // namespace brisquel
