// When a file needs the converter's probe before its conversion: the whole rule, one row a case.
#include "engine/probe_need.h"

#include <gtest/gtest.h>

#include <ostream>

namespace brisquel {
namespace {

// One case: a name, the question ProbeNeeded is asked, and the answer expected.
struct NeedRow
{
    const char* name;
    ProbeQuestion question;
    bool needed;
};

// gtest prints a failing parameter through this, so the failure shows the case's name.
void PrintTo(const NeedRow& row, std::ostream* out) { *out << row.name; }

class ProbeNeed : public testing::TestWithParam<NeedRow>
{
};

TEST_P(ProbeNeed, FollowsTheRule)
{
    EXPECT_EQ(ProbeNeeded(GetParam().question), GetParam().needed);
}

// TagsReadFromTheHeader and CopyIntoTheInputsOwnCodec differ only in their fourth field, yet one
// needs no probe and the other does; the last argument names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Rule, ProbeNeed,
    testing::Values(
        NeedRow{"StatedLengthNoTags", {true, true, "pcm_s16le", "", false, false}, false},
        NeedRow{"TagsReadFromTheHeader", {true, true, "mp3", "", true, true}, false},
        NeedRow{"TagsNotRead", {true, true, "vorbis", "", true, false}, true},
        NeedRow{"NoStatedLength", {true, false, "", "", false, false}, true},
        NeedRow{"PlanNeedsMoreThanTheLength", {false, true, "flac", "", false, false}, true},
        NeedRow{"CopyIntoTheInputsOwnCodec", {true, true, "mp3", "mp3", true, true}, true},
        NeedRow{"CopyIntoAnotherCodec", {true, true, "vorbis", "mp3", true, true}, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace brisquel
