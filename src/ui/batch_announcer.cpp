/*
 * Passes batch events on to the desktop announcer. Each status update sets the launcher progress
 * from the estimate. At the batch's end the progress is cleared, and a notification carrying the
 * outcome text is posted unless the batch was stopped or the window is in front.
 */
#include "ui/batch_announcer.h"

#include "engine/batch_outcome.h"
#include "engine/batch_progress.h"
#include "platform/desktop_announcer.h"

namespace brisquel {

BatchAnnouncer::BatchAnnouncer(DesktopAnnouncer& announcer, std::function<bool()> windowInFront)
    : m_announcer(announcer)
    , m_windowInFront(std::move(windowInFront))
{
}

void BatchAnnouncer::batchStatus(const BatchStatus& status)
{
    m_announcer.showProgress(status.estimateDone);
}

void BatchAnnouncer::batchEnded(const BatchOutcome& outcome, BatchEnd)
{
    m_announcer.clearProgress();
    // The window check runs only when the batch was not stopped, and at that moment, so it
    // reflects where the window is when the batch ends.
    if (!outcome.stopped && !m_windowInFront())
        m_announcer.notify(QStringLiteral("Brisquel"), QString::fromStdString(BatchNotificationText(outcome)));
}

} // namespace brisquel
