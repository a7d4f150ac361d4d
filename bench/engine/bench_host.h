#pragma once

#include "fake_batch_host.h"
#include "test_support.h"

#include <filesystem>
#include <string>

namespace brisquel::bench {

// The converter under a name of the benches' own: tests beside a bench end every "conv.exe"
// of the user, and a bench ends none.
inline constexpr const char* BenchConverterName = "bqbench-conv";

struct BenchHost : test::FakeBatchHost
{
    bool endsStrayConverters() const override { return false; }
    std::string converterName() const override { return BenchConverterName; }
};

// Makes `program`/data/bqbench-conv a link to the tests' converter; the link's path.
inline std::string LinkBenchConverter(const std::string& program)
{
    const std::string converter = program + "/data/" + BenchConverterName;
    std::filesystem::create_directories(program + "/data");
    std::filesystem::create_symlink(std::filesystem::canonical(test::BinFolder() + "/data/conv.exe"), converter);
    return converter;
}

} // namespace brisquel::bench
