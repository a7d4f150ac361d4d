#pragma once

// A batch of one file through the driver and the real converter, into a fresh folder.

#include "engine/batch_driver.h"
#include "fake_batch_host.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace brisquel::test {

class ConverterBatch : public testing::Test
{
protected:
    ConverterBatch()
    {
        host.program = BinFolder();
        host.scratch = dir / "scratch";
        host.folder = dir / "out";
    }

    // Converts `input` alone, into an emptied output folder; the batch must end "Done.".
    void runBatch(const std::string& input)
    {
        std::filesystem::remove_all(host.folder);
        host.queue = {input};
        driver.StartConversion();
        driver.onStartTimerTick();
        ASSERT_TRUE(messages.empty()) << messages[0];
        ASSERT_EQ(host.caption, "Done.") << host.calls.back();
    }

    // What the batch wrote, in name order.
    std::vector<std::string> pieces() const
    {
        std::vector<std::string> paths;
        for (const auto& entry : std::filesystem::directory_iterator(host.folder))
            paths.push_back(entry.path());
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    TempDir dir;
    FakeBatchHost host;
    SleepPump pump;
    std::vector<std::string> messages;
    BatchDriver driver{host, host, pump, [this](const std::string& text) { messages.push_back(text); }};
};

} // namespace brisquel::test
