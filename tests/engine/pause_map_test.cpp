// The pause map: read from the converter's output, measured against the noise floor where a
// fixed level finds nothing, and kept in the cache by the file's identity.
#include "engine/pause_cache.h"
#include "engine/pause_map.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <dirent.h>
#include <sys/stat.h>
#include <utime.h>

namespace brisquel {
namespace {

TEST(PauseScan, ReadsPausesFloorAndAnOpenEnd)
{
    const std::string outputs =
        "  Duration: 00:01:40.00, start: 0.000000, bitrate: 1411 kb/s\n"
        "size=N/A time=00:00:00.02 bitrate=N/A speed=N/A    [silencedetect @ 0x5] silence_start: 2.99995\n"
        "[silencedetect @ 0x5] silence_end: 4.00009 | silence_duration: 1.00014\n"
        "[silencedetect @ 0x5] silence_end: 9 | silence_duration: 1\n" // no start: not a pause
        "[silencedetect @ 0x5] silence_start: -0.01\n"
        "[silencedetect @ 0x5] silence_end: 0.5 | silence_duration: 0.51\n"
        "[silencedetect @ 0x5] silence_start: 97.5\n"
        "size=N/A time=00:01:40.00 bitrate=N/A speed= 352x    \r"
        "[Parsed_astats_2 @ 0x6] Noise floor dB: -51.25\n"
        "[Parsed_astats_2 @ 0x6] RMS level dB: -12.5\n";
    const PauseScan scan = ReadPauseScan(outputs);
    ASSERT_EQ(scan.pauses.size(), 3u);
    EXPECT_DOUBLE_EQ(scan.pauses[0].start, 2.99995);
    EXPECT_DOUBLE_EQ(scan.pauses[0].end, 4.00009);
    EXPECT_DOUBLE_EQ(scan.pauses[1].start, 0);
    EXPECT_DOUBLE_EQ(scan.pauses[2].end, 100); // still quiet at the end
    EXPECT_EQ(scan.floorDb, -51.25);
    EXPECT_EQ(scan.loudnessDb, -12.5);

    EXPECT_EQ(ReadPauseScan("[Parsed_astats_2 @ 0x6] Noise floor dB: -inf\n").floorDb, -INFINITY);
    EXPECT_TRUE(ReadPauseScan("silence_start: nan\nsilence_end: 4\nNoise floor dB: x\n").pauses.empty());
}

TEST(PauseScan, FloorLevelOnlyWhereTheFixedLevelFoundNothing)
{
    PauseScan found;
    found.pauses = {{10, 10.5}};
    EXPECT_TRUE(FoundPause(found, 0.3));
    EXPECT_FALSE(FoundPause(found, 2)); // none of the length asked for

    PauseScan hiss;
    hiss.floorDb = -35;
    hiss.loudnessDb = -12;
    EXPECT_EQ(FloorLevel(hiss, -40), -29.0);
    PauseScan quiet = hiss;
    quiet.floorDb = -60; // the fixed level lies above the floor already: no pause is there
    EXPECT_FALSE(FloorLevel(quiet, -40));
    PauseScan loud = hiss;
    loud.floorDb = -20; // a floor this near the loudness is the sound: no pause either
    EXPECT_FALSE(FloorLevel(loud, -40));
    EXPECT_EQ(FloorLevel(PauseScan{{}, -21.0, -12.0}, -40), -15.0);
    PauseScan digital = hiss;
    digital.floorDb = -INFINITY;
    EXPECT_FALSE(FloorLevel(digital, -40));
    PauseScan unmeasured = hiss;
    unmeasured.loudnessDb.reset();
    EXPECT_FALSE(FloorLevel(unmeasured, -40));
}

TEST(PauseScan, CommandsDecodeOnlyTheAudioAndWriteNothing)
{
    EXPECT_EQ(PauseCommandLine("/p", "/in/a b.mp3", -29, 0.3, "conv.exe"),
              "/p/data/conv.exe -i \"/in/a b.mp3\" -vn -sn -dn -map 0:a:0 -af "
              "aformat=channel_layouts=mono,silencedetect=n=-29.0dB:d=0.300 -f null -");
    EXPECT_EQ(FloorCommandLine("/p", "/in/a.mp3", "conv.exe"),
              "/p/data/conv.exe -i \"/in/a.mp3\" -vn -sn -dn -map 0:a:0 -af "
              "aformat=channel_layouts=mono,astats=measure_perchannel=none:measure_overall=Noise_floor+RMS_level:metadata=0"
              " -f null -");
}

std::size_t Entries(const std::string& folder)
{
    std::size_t count = 0;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* item = readdir(dir))
            count += std::string(item->d_name).ends_with(".pauses");
        closedir(dir);
    }
    return count;
}

TEST(PauseCache, HitMissAfterAChangeAndBound)
{
    test::TempDir dir;
    const std::string cache = dir / "pauses";
    const std::string input = dir / "in.wav";
    ASSERT_TRUE(test::WriteFile(input, "RIFF one"));
    const auto key = PauseKeyOf(input, -40, 0.3);
    ASSERT_TRUE(key);
    EXPECT_FALSE(LoadPauses(cache, *key));
    StorePauses(cache, *key, {{1.25, 2.5}, {10, 12.000001}});
    const auto hit = LoadPauses(cache, *key);
    ASSERT_TRUE(hit);
    ASSERT_EQ(hit->size(), 2u);
    EXPECT_DOUBLE_EQ((*hit)[1].end, 12.000001);
    StorePauses(cache, *PauseKeyOf(input, -40, 0.3), {}); // a file with no pause is known too
    EXPECT_TRUE(LoadPauses(cache, *key)->empty());

    // Other settings, or the file changed since: a miss.
    EXPECT_FALSE(LoadPauses(cache, *PauseKeyOf(input, -50, 0.3)));
    ASSERT_TRUE(test::WriteFile(input, "RIFF two, longer"));
    EXPECT_FALSE(LoadPauses(cache, *PauseKeyOf(input, -40, 0.3)));
    utimbuf old{1000, 1000};
    ASSERT_EQ(utime(input.c_str(), &old), 0);
    EXPECT_FALSE(LoadPauses(cache, *PauseKeyOf(input, -40, 0.3)));
    EXPECT_FALSE(PauseKeyOf(dir / "missing.wav", -40, 0.3));

    // A damaged entry is a miss, not a wrong map.
    const auto now = PauseKeyOf(input, -40, 0.3);
    StorePauses(cache, *now, {{1, 2}});
    DIR* folder = opendir(cache.c_str());
    ASSERT_TRUE(folder);
    while (const dirent* item = readdir(folder)) {
        const std::string path = cache + "/" + item->d_name;
        if (path.ends_with(".pauses"))
            test::WriteFile(path, test::ReadFile(path) + "3 x\n");
    }
    closedir(folder);
    EXPECT_FALSE(LoadPauses(cache, *now));

    // Never more than the bound; the map used last stays.
    PauseKey first = *now;
    first.levelDb = -1;
    StorePauses(cache, first, {{5, 6}});
    for (std::size_t i = 0; i < PauseCacheEntries + 5; ++i) {
        PauseKey other = *now;
        other.inode += 1000 + i;
        StorePauses(cache, other, {{1, 2}});
        EXPECT_TRUE(LoadPauses(cache, first)); // used, so never the oldest
    }
    EXPECT_EQ(Entries(cache), PauseCacheEntries);
}

} // namespace
} // namespace brisquel
