#pragma once

#include <string>
#include <vector>

namespace brisquel {

class DOSOutputs;

// After the run `renewal` that wrote `pieces` afresh (`ran`: it started and ended): each
// replaces its piece, and what could not is removed. The reason when a piece was not
// renewed, else empty.
std::string RenewedFlacPieces(const DOSOutputs& renewal, const std::vector<std::string>& pieces, bool ran);

} // namespace brisquel
