#pragma once

#include "engine/batch_listener.h"
#include "input/conversion_queue.h"

#include <map>
#include <utility>
#include <vector>

namespace brisquel {

// The queue entries of the last batch's failed files, in the order the batch took them, so
// that they can be queued again as they were (the user's name, a temporary copy, the place
// in a searched tree). Stopped and skipped files are not failures: they stay queued anyway.
class FailedFiles : public BatchListener
{
public:
    explicit FailedFiles(const ConversionQueue& queue);

    const std::vector<QueueEntry>& entries() const { return m_failed; }
    // True once after a batch that ended with failures: its failure box offers to queue them
    // again.
    bool takeOffer() { return std::exchange(m_offer, false); }
    // Queued again: no second offer for the same files.
    void clear();

    void batchStarted(int atOnce) override;
    void fileStarted(const BatchFile& file) override;
    void fileEnded(const BatchFile& file, const FileOutcome& outcome) override;
    void fileHeld(const BatchFile& file) override;
    void batchEnded(const BatchOutcome& outcome, BatchEnd end) override;

private:
    const ConversionQueue& m_queue;
    // By slot: the order the file was taken in, and its entry.
    std::map<int, std::pair<int, QueueEntry>> m_running;
    std::vector<std::pair<int, QueueEntry>> m_failedInOrder;
    std::vector<QueueEntry> m_failed;
    int m_taken = 0;
    bool m_offer = false;
};

} // namespace brisquel
