/*
 * Gathers the failed files of a batch from the batch listener calls. batchStarted resets all
 * state, and fileStarted tags each file with the order it was taken in. fileEnded keeps the entry
 * only on failure, and fileHeld drops it. batchEnded sorts the failures back into taking order and
 * raises the one-time offer.
 */
#include "ui/failed_files.h"

#include "engine/batch_outcome.h"

#include <algorithm>

namespace brisquel {

FailedFiles::FailedFiles(const ConversionQueue& queue)
    : m_queue(queue)
{
}

void FailedFiles::clear()
{
    m_failed.clear();
    m_offer = false;
}

void FailedFiles::batchStarted(int)
{
    m_running.clear();
    m_failedInOrder.clear();
    m_taken = 0;
    clear();
}

void FailedFiles::fileStarted(const BatchFile& file)
{
    // A row outside the queue still counts in m_taken, so later files keep their true taking
    // order.
    if (file.row >= 0 && file.row < m_queue.count())
        m_running[file.slot] = {m_taken, m_queue.entry(file.row)};
    ++m_taken;
}

void FailedFiles::fileEnded(const BatchFile& file, const FileOutcome& outcome)
{
    const auto running = m_running.find(file.slot);
    if (running == m_running.end())
        return;
    if (outcome.result == FileResult::Failed)
        m_failedInOrder.push_back(std::move(running->second));
    m_running.erase(running);
}

void FailedFiles::fileHeld(const BatchFile& file)
{
    // A held file is forgotten, so a later end in the same slot is not counted as its failure.
    m_running.erase(file.slot);
}

// With several files at once they end in any order; they go back in the order they were taken.
void FailedFiles::batchEnded(const BatchOutcome&, BatchEnd)
{
    std::stable_sort(m_failedInOrder.begin(), m_failedInOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_failed.clear();
    for (auto& [order, entry] : m_failedInOrder)
        m_failed.push_back(std::move(entry));
    m_failedInOrder.clear();
    m_running.clear();
    m_offer = !m_failed.empty();
}

} // namespace brisquel
