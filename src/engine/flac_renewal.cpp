/*
 * Settles the result of a rerun that wrote FLAC pieces to temporaries. Each temporary either
 * replaces its piece or is removed, and one reason, or none, is returned.
 */
#include "engine/flac_renewal.h"

#include "engine/command_lines.h"
#include "engine/converter_output.h"
#include "engine/driver_reasons.h"
#include "text/core_text.h"
#include "process/dos_outputs.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace brisquel {

std::string RenewedFlacPieces(const DOSOutputs& renewal, const std::vector<std::string>& pieces, bool ran)
{
    const std::string writeError = ran ? OutputWriteError(renewal.Outputs()) : std::string();
    const bool renewed = ran && renewal.exitCode() == 0 && writeError.empty();
    std::string replaceError;
    // The loop runs before any reason is returned, so no temporary is left behind even when the
    // run never started. Only the first failed rename is reported.
    for (const std::string& piece : pieces) {
        const std::string renewedPiece = FlacPieceTemporary(piece);
        if (renewed && rename(renewedPiece.c_str(), piece.c_str()) == 0)
            continue;
        if (renewed && replaceError.empty())
            replaceError = CoreText("BatchDriver", "cannot replace a piece: ") + std::strerror(errno);
        unlink(renewedPiece.c_str());
    }
    // Reasons are checked in this order: not started, ended by a signal, a write error or the
    // converter's own line, and last a failed replacement.
    if (!ran)
        return CoreText("BatchDriver", NotStartedReason);
    if (renewal.endedBySignal())
        return CoreText("BatchDriver", KilledReason);
    if (!renewed) {
        const std::string reason = writeError.empty() ? ConverterErrorLine(renewal.Outputs()) : writeError;
        return reason.empty() ? CoreText("BatchDriver", "the pieces could not be written again") : reason;
    }
    return replaceError;
}

} // namespace brisquel
