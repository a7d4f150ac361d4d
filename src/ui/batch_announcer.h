#pragma once

#include "engine/batch_listener.h"

#include <functional>

namespace brisquel {

class DesktopAnnouncer;

// Tells the desktop about the batch through the announcer: its progress on the launcher
// entry while it runs, and a notification when it has ended, unless it was stopped or the
// window is in front.
class BatchAnnouncer : public BatchListener
{
public:
    BatchAnnouncer(DesktopAnnouncer& announcer, std::function<bool()> windowInFront);

    void batchStatus(const BatchStatus& status) override;
    void batchEnded(const BatchOutcome& outcome, BatchEnd end) override;

private:
    DesktopAnnouncer& m_announcer;
    std::function<bool()> m_windowInFront;
};

} // namespace brisquel
