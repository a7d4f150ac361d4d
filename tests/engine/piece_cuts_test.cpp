// Where a conversion cuts its pieces once the input's length is known, and how that length is
// known: the probe's statement, or a measuring run where the probe only guessed.
#include "engine/command_lines.h"
#include "engine/input_duration.h"
#include "engine/piece_cuts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace brisquel {
namespace {

std::string Times(const std::string& points)
{
    return " -f segment -segment_times " + points + " -reset_timestamps 1";
}

std::string Every(const std::string& seconds)
{
    return " -f segment -segment_time " + seconds + " -reset_timestamps 1";
}

TEST(ConversionCuts, LeaveNoTailShorterThanASecond)
{
    struct Case
    {
        std::optional<double> duration;
        int split;
        std::string option;
    };
    const Case cases[] = {
        {25.0, 10, Every("10")},                 // a tail of 5 s: the option as it always was
        {40.03, 10, Times("10,20,30")},          // the last 10.03 s make one piece
        {60.0, 10, Times("10,20,30,40,50")},     // the encoder's last frame would reach past 60
        {59.2, 30, Times("30")},                 // likewise, from just below
        {58.9, 30, Every("30")},                 // 60 lies a second beyond the end
        {60.99, 30, Times("30")},
        {61.0, 30, Every("30")},                 // a tail of a second is a piece
        {30.5, 30, Every("2147483647")},         // one piece
        {0.4, 2, Every("2")},
        {std::nullopt, 30, Every("30")},         // length unknown
        {100.0, 0, Every("2147483647")},         // not split
        {1e9, 1, Every("1")},                    // more cuts than an argument holds
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConversionSegmentOption(c.split, c.duration), c.option) << c.duration.value_or(-1) << " / " << c.split;

    ConversionSettings settings;
    settings.programFolder = "/opt/brisquel";
    settings.input = "/music/a.wav";
    settings.outputFolder = "/out/";
    settings.formatIndex = 3;
    settings.splitSeconds = 10;
    settings.durationSeconds = 40.03;
    EXPECT_EQ(ConversionCommandLine(settings), "/opt/brisquel/data/conv.exe -i \"/music/a.wav\"" + Times("10,20,30")
                                                   + " -y -vn -acodec pcm_s16le \"/out/a%05d.wav\"");
}

TEST(InputLength, IsMeasuredWhereTheProbeGuessed)
{
    const std::string guessed = "[mp3 @ 0x5581] Estimating duration from bitrate, this may be inaccurate\n"
                                "Input #0, mp3, from 'a.mp3':\n  Duration: 00:01:02.22, start: 0.000000, bitrate: 64 kb/s\n";
    EXPECT_TRUE(DurationIsEstimate(guessed));
    EXPECT_TRUE(DurationIsEstimate("x\r[aac @ 0x1] Estimating duration from bitrate, this may be inaccurate"));
    // A tag or a file name holding the words is no guess.
    EXPECT_FALSE(DurationIsEstimate("    title           : [a @ b] Estimating duration from bitrate, this may be inaccurate\n"));
    EXPECT_FALSE(DurationIsEstimate("Input #0, mp3, from '/x/Estimating duration from bitrate, this may be inaccurate.mp3':\n"));
    EXPECT_FALSE(DurationIsEstimate(""));

    const std::string measured = "size=N/A time=00:00:20.00 bitrate=N/A speed=900x\rsize=N/A time=00:00:40.05 bitrate=N/A\n";
    EXPECT_DOUBLE_EQ(InputDuration(guessed, measured).value_or(0), 40.05);
    // A measuring run that read nothing, or none at all: the probe's statement.
    EXPECT_DOUBLE_EQ(InputDuration(guessed, "a.mp3: Invalid data found when processing input\n").value_or(0), 62.22);
    EXPECT_DOUBLE_EQ(InputDuration(guessed, "size=N/A time=00:00:00.00 bitrate=N/A\n").value_or(0), 62.22);
    EXPECT_DOUBLE_EQ(InputDuration(guessed, "").value_or(0), 62.22);
    EXPECT_FALSE(InputDuration("", ""));
}

} // namespace
} // namespace brisquel
