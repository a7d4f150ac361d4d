/*
 * Tests ConversionQueue's row bookkeeping. Each row's display text and path must stay paired
 * through removal and clearing. Appends are capped at MaxEntries and reported as inclusive ranges
 * through entriesInserted, and removals through entriesRemoved. RemoveAllEntries must cope with
 * the queue being changed from inside its yield callback.
 */
#include "input/conversion_queue.h"
#include "input/remove_all.h"

#include <gtest/gtest.h>

namespace brisquel {
namespace {

// Display and path are set to the same text, so Paths can catch a row whose path no longer matches
// it.
QueueEntry EntryFor(int n)
{
    const std::string name = "/music/" + std::to_string(n) + ".mp3";
    return {name, name, "MP3"};
}

std::vector<std::string> Paths(const ConversionQueue& queue)
{
    std::vector<std::string> result;
    for (int i = 0; i < queue.count(); ++i) {
        EXPECT_EQ(queue.entry(i).display, queue.path(i)) << "row and path drifted apart at " << i;
        result.push_back(queue.path(i));
    }
    return result;
}

TEST(ConversionQueueTest, RemovingARowTakesItsPathWithIt)
{
    ConversionQueue queue;
    std::vector<std::pair<int, int>> removed;
    queue.entriesRemoved = [&](int first, int last) { removed.emplace_back(first, last); };
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(queue.append(EntryFor(n)));
    // A second copy of an already queued path is taken: Paths below shows /music/1.mp3 twice.
    queue.append(EntryFor(1));

    queue.removeAt(1);
    // With three rows left, indexes -1 and 3 are out of range and remove nothing; `removed` below
    // holds only the {1, 1} of the real removal.
    queue.removeAt(-1);
    queue.removeAt(3);
    EXPECT_EQ(Paths(queue), (std::vector<std::string> {"/music/1.mp3", "/music/3.mp3", "/music/1.mp3"}));
    EXPECT_EQ(removed, (std::vector<std::pair<int, int>> {{1, 1}}));

    queue.clear();
    EXPECT_EQ(queue.count(), 0);
    // Clearing three rows reports one inclusive range, 0 to 2.
    EXPECT_EQ(removed.back(), std::make_pair(0, 2));
}

TEST(ConversionQueueTest, AnIntakeNeverGrowsTheQueuePastItsLimit)
{
    ConversionQueue queue;
    std::vector<std::pair<int, int>> inserted;
    queue.entriesInserted = [&](int first, int last) { inserted.emplace_back(first, last); };
    queue.append(EntryFor(0));
    std::vector<QueueEntry> many;
    // One entry is already queued, so of these MaxEntries + 2 only MaxEntries - 1 fit.
    for (int n = 1; n <= ConversionQueue::MaxEntries + 2; ++n)
        many.push_back(EntryFor(n));

    // The list form of append returns how many it left out: (MaxEntries + 2) - (MaxEntries - 1) =
    // 3.
    EXPECT_EQ(queue.append(many), 3);
    EXPECT_EQ(queue.count(), ConversionQueue::MaxEntries);
    // The entries taken are the first ones in order, so the last slot holds entry MaxEntries - 1.
    EXPECT_EQ(queue.path(ConversionQueue::MaxEntries - 1), EntryFor(ConversionQueue::MaxEntries - 1).path);
    EXPECT_EQ(inserted.back(), std::make_pair(1, ConversionQueue::MaxEntries - 1));
    // Appending to a full queue takes nothing: the single form returns false, the list form
    // returns the whole count, and neither fires entriesInserted, which stays at two calls.
    EXPECT_FALSE(queue.append(EntryFor(-1)));
    EXPECT_EQ(queue.append(many), static_cast<int>(many.size()));
    EXPECT_EQ(inserted.size(), 2u);
}

TEST(ConversionQueueTest, RemoveAllKeepsEntriesAppendedWhileItYields)
{
    ConversionQueue queue;
    for (int n = 1; n <= 4; ++n)
        queue.append(EntryFor(n));
    int yields = 0;
    // The first yield appends an entry that must survive the removal, and the second removes a row
    // behind RemoveAllEntries' back, which it must not trip over.
    RemoveAllEntries(queue, [&] {
        ++yields;
        if (yields == 1)
            queue.append(EntryFor(10)); // a drop while the list shrinks
        if (yields == 2)
            queue.removeAt(0);          // the batch finishing its front entry meanwhile
    });
    EXPECT_EQ(Paths(queue), std::vector<std::string> {"/music/10.mp3"});
    EXPECT_EQ(yields, 3);

    // A null yield is accepted, and on an empty queue the call does nothing.
    RemoveAllEntries(queue, nullptr);
    EXPECT_EQ(queue.count(), 0);
    RemoveAllEntries(queue, nullptr);
}

} // namespace
} // namespace brisquel
