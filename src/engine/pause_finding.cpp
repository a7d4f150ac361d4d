/*
 * Runs the pause step for one file as a small state machine. The constructor goes straight to
 * Known when the mode needs no pauses or the cache holds a map, and otherwise starts at Fixed. The
 * caller alternates nextRun and read until nextRun gives nothing. read moves Fixed to Floor when
 * no pause of the needed length was found, Floor to AtFloor when FloorLevel gives a higher level,
 * and every other case to Known, storing the map.
 */
#include "engine/pause_finding.h"

#include "engine/pause_cache.h"
#include "engine/pause_map.h"

namespace brisquel {

PauseFinding::PauseFinding(const SplitMode& mode, const std::string& input, const std::string& programFolder,
                           const std::string& converterName)
    : m_mode(mode)
    , m_input(input)
    , m_program(programFolder)
    , m_converter(converterName)
    , m_level(mode.pauseLevelDb)
    , m_stage(NeedsPauses(mode) ? Stage::Fixed : Stage::Known)
{
    if (m_stage == Stage::Known)
        return;
    m_key = PauseKeyOf(input, mode.pauseLevelDb, ShortestPause(mode));
    // With no key (the input cannot be stat'd as a regular file), the runs still happen but the
    // map is never stored.
    if (!m_key)
        return;
    if (auto cached = LoadPauses(mode.pauseCacheFolder, *m_key)) {
        m_pauses = std::move(*cached);
        m_stage = Stage::Known;
    }
}

std::optional<std::string> PauseFinding::nextRun() const
{
    switch (m_stage) {
    case Stage::Fixed:
    case Stage::AtFloor: return PauseCommandLine(m_program, m_input, m_level, ShortestPause(m_mode), m_converter);
    case Stage::Floor: return FloorCommandLine(m_program, m_input, m_converter);
    case Stage::Known: break;
    }
    return std::nullopt;
}

void PauseFinding::read(std::string_view outputs)
{
    const PauseScan scan = ReadPauseScan(outputs);
    // For example, splitting at pauses of 2 s needs one of at least 2 s, so a Fixed run that found
    // only 1.5 s pauses leads on to the floor run.
    const double needed = m_mode.kind == SplitKind::AtPauses ? m_mode.pauseSeconds : NearPauseMinSeconds;
    if (m_stage == Stage::Floor) {
        const std::optional<double> level = FloorLevel(scan, m_level);
        // When the floor gives no usable level, the map stays the one the Fixed run found and the
        // stage falls through to Known.
        m_level = level.value_or(m_level);
        if (level) {
            m_stage = Stage::AtFloor;
            return;
        }
    } else {
        m_pauses = scan.pauses;
        if (m_stage == Stage::Fixed && !FoundPause(scan, needed)) {
            m_stage = Stage::Floor;
            return;
        }
    }
    m_stage = Stage::Known;
    // Keyed by the settings asked for, so the next run with them finds the same map.
    if (m_key)
        StorePauses(m_mode.pauseCacheFolder, *m_key, m_pauses);
}

} // namespace brisquel
