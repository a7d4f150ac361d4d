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
    , m_known(!NeedsPauses(mode))
{
    if (m_known)
        return;
    m_key = PauseKeyOf(input, mode.pauseLevelDb, ShortestPause(mode));
    if (!m_key)
        return;
    if (auto cached = LoadPauses(mode.pauseCacheFolder, *m_key)) {
        m_pauses = std::move(*cached);
        m_known = true;
    }
}

std::optional<std::string> PauseFinding::nextRun() const
{
    if (m_known)
        return std::nullopt;
    return PauseCommandLine(m_program, m_input, m_level, ShortestPause(m_mode), m_runs == 0, m_converter);
}

void PauseFinding::read(std::string_view outputs)
{
    const PauseScan scan = ReadPauseScan(outputs);
    m_pauses = scan.pauses;
    const double needed = m_mode.kind == SplitKind::AtPauses ? m_mode.pauseSeconds : NearPauseMinSeconds;
    const std::optional<double> floor = m_runs++ == 0 ? FloorLevel(scan, m_level, needed) : std::nullopt;
    if (floor) {
        m_level = *floor;
        return;
    }
    m_known = true;
    // Keyed by the settings asked for, so the next run with them finds the same map.
    if (m_key)
        StorePauses(m_mode.pauseCacheFolder, *m_key, m_pauses);
}

} // namespace brisquel
