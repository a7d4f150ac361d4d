#pragma once

#include "engine/pause_cache.h"
#include "engine/split_plan.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisquel {

// The driver's pause step for one file: the converter runs that find its pauses (none when
// the mode needs none or the cache holds them), then the map they give.
class PauseFinding
{
public:
    PauseFinding(const SplitMode& mode, const std::string& input, const std::string& programFolder,
                 const std::string& converterName);

    // The next run, or nothing once the map is known.
    std::optional<std::string> nextRun() const;
    // Reads the output of the run nextRun gave.
    void read(std::string_view outputs);

    const std::vector<Pause>& pauses() const { return m_pauses; }
    // The level the pauses were found at: the floor's where the fixed level found none.
    double levelDb() const { return m_level; }

private:
    SplitMode m_mode;
    std::string m_input;
    std::string m_program;
    std::string m_converter;
    std::optional<PauseKey> m_key;
    double m_level;
    // Fixed: at the level asked for; Floor: measuring the floor; AtFloor: at the floor's level.
    enum class Stage { Fixed, Floor, AtFloor, Known } m_stage;
    std::vector<Pause> m_pauses;
};

} // namespace brisquel
