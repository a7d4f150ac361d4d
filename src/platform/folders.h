#pragma once

#include <string>

namespace brisquel {

// A path as the user typed it, in the form the program uses inside: on Windows "\" becomes
// the "/" that every Windows call takes as well; elsewhere it stays as it is.
std::string InternalPath(std::string typed);

// The folder of the running executable, resolved, without a trailing separator.
std::string ProgramFolder();

// The per-user scratch area ($XDG_CACHE_HOME/brisquel, default ~/.cache/brisquel): it holds
// the window's scratch folder, the command line's run folders and the pause cache.
std::string ScratchArea();

// The private per-user scratch folder ($XDG_CACHE_HOME/brisquel/tmp, default
// ~/.cache/brisquel/tmp). It is wiped at every start, so it is never a shared folder.
std::string ScratchFolder();

// $HOME/output: the output folder used when none is chosen.
std::string DefaultOutputFolder();

// Where batch reports are kept: $XDG_STATE_HOME/brisquel (default ~/.local/state/brisquel),
// made when the first report is written.
std::string ReportFolder();

// Whether setup.ini and options.ini stay beside the executable: only in a copy that the
// running user owns and may write, and that is not installed (<prefix>/lib/brisquel). An
// installed copy keeps them per user even for root, so removing the package leaves nothing.
bool KeepsSettingsBeside(const std::string& programFolder);

// Where setup.ini and options.ini live: the program folder when KeepsSettingsBeside holds,
// otherwise $XDG_CONFIG_HOME/brisquel (default ~/.config/brisquel), created on demand.
std::string SettingsFolder();

} // namespace brisquel
