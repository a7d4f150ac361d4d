#pragma once

#include "fake_batch_host.h"
#include "test_support.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace brisquel::bench {

// The converter under a name of this bench's own: tests beside a bench end every "conv.exe"
// of the user, and a bench ends none. A run waits while any process of the user runs under
// its converter's name, so a name shared with another bench running at the same time would
// make each wait for the other's conversions. At most 15 characters, the kernel's length of
// a process name.
inline const std::string& BenchConverterName()
{
    static const std::string name = "bqbench-" + std::to_string(getpid() % 10'000'000);
    return name;
}

struct BenchHost : test::FakeBatchHost
{
    bool endsStrayConverters() const override { return false; }
    std::string converterName() const override { return BenchConverterName(); }
};

// Makes `program`/data/bqbench-conv a link to the tests' converter; the link's path.
inline std::string LinkBenchConverter(const std::string& program)
{
    const std::string converter = program + "/data/" + BenchConverterName();
    std::filesystem::create_directories(program + "/data");
    std::filesystem::create_symlink(std::filesystem::canonical(test::BinFolder() + "/data/conv.exe"), converter);
    return converter;
}

} // namespace brisquel::bench
