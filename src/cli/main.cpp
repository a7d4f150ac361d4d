// brisquel-cli: the window's batch from a terminal, through the same engine.
#include "cli/cli_host.h"
#include "cli/cli_options.h"
#include "cli/cli_view.h"
#include "cli/interrupt_signals.h"
#include "cli/run_folder.h"
#include "cli/setting_notes.h"
#include "cli/split_options.h"
#include "engine/batch_driver.h"
#include "engine/command_lines.h"
#include "engine/pause_cache.h"
#include "input/code_page.h"
#include "input/cue_intake.h"
#include "input/file_kind.h"
#include "input/file_search.h"
#include "input/intake_entry.h"
#include "input/terminal_text.h"
#include "platform/folders.h"
#include "process/poll_event_pump.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <sys/stat.h>
#include <unistd.h>

using namespace brisquel;

namespace {

int UsageError(const std::string& text)
{
    std::fprintf(stderr, "brisquel-cli: %s\nTry 'brisquel-cli --help' for more.\n", TerminalText(text).c_str());
    return 2;
}

// Files as given, folders searched as Add Folder searches them, cue sheets read for the
// files they name. A path that names nothing is queued with its reason, so it fails in its
// turn and the report names it. With --keep-tree, a found file's pieces go below the output
// folder as the file lies below the folder searched.
void QueueInputs(const CliOptions& options, CliHost& host, const IntakeContext& context)
{
    std::vector<QueueEntry> entries;
    for (const std::string& input : options.inputs) {
        struct stat info {};
        if (stat(input.c_str(), &info) != 0) {
            entries.push_back({input, input, {}, {}, UnreadablePathText(errno)});
            continue;
        }
        if (!S_ISDIR(info.st_mode)) {
            entries.push_back(FoundFileEntry(input, context));
            continue;
        }
        std::vector<std::string> found;
        SearchFolder(input, found, {});
        for (const std::string& file : found) {
            if (IsSpecialFile(file))
                continue;
            entries.push_back(searchedFileEntry(input, file, options.keepTree, context));
        }
    }
    for (QueueEntry& entry : ExpandCueSheets(std::move(entries), context, options.cueBeside))
        host.append(std::move(entry));
}

int RunBatch(const CliOptions& options)
{
    const auto view = MakeCliView(options.json    ? (options.quiet ? CliViewKind::JsonQuiet : CliViewKind::Json)
                                  : options.quiet ? CliViewKind::Quiet
                                  : isatty(STDOUT_FILENO) ? CliViewKind::Terminal
                                                          : CliViewKind::Lines,
                                  stdout, stderr);
    // Taken from here on: a Ctrl-C during a long folder search stops the batch before its
    // first file.
    InterruptSignals signals;

    const std::string program = ProgramFolder();
    const std::string converter = ResolvedConverter(program);
    if (converter.empty()) {
        view->error("no converter at " + program + "/data/" + DefaultConverterName);
        return 1;
    }
    RunFolder run(ScratchArea(), converter);
    if (run.path().empty()) {
        view->error(run.error());
        return 1;
    }

    CliHost host(options, run.path(), run.scratchFolder(), run.converterName(), *view);
    IntakeContext context{SharedUtf8CodePage(), run.scratchFolder()};
    context.cueEncoding = options.cueEncoding;
    QueueInputs(options, host, context);
    if (host.queueCount() == 0) {
        view->error("no file to convert");
        return 1;
    }
    if (const std::string note = SettingNote(options); !note.empty())
        view->error(note);

    PollEventPump pump;
    BatchDriver driver(host, host, pump, [&](const std::string& text) { view->error(text); });
    bool stopAsked = false;
    int endedBy = 0;
    pump.watch(signals.descriptor(), [&] {
        for (const int signal : signals.take()) {
            if (signal == SIGINT && !stopAsked) {
                stopAsked = true;
                view->stopping();
                driver.requestStop();
            } else if (endedBy == 0) {
                endedBy = signal;
                driver.abandonBatch();
            }
        }
    });
    pump.setPassHandler([&] { view->tick(); });

    driver.StartConversion();
    // Refused at the start (an output folder that cannot be used): the reason is told.
    if (!host.accepted())
        return 1;
    driver.onStartTimerTick();
    if (endedBy != 0) {
        view->error("ended at once: the file under way was not converted");
        return 128 + endedBy;
    }
    return CliHost::exitStatus(driver.outcome());
}

} // namespace

int main(int argc, char** argv)
{
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    const CliCommand command =
        ParseCliArguments(std::vector<std::string>(argv + 1, argv + argc), cores > 0 ? static_cast<int>(cores) : 1);
    switch (command.action) {
    case CliCommand::Action::Help: std::fputs(CliUsageText().c_str(), stdout); return 0;
    case CliCommand::Action::Version: std::printf("brisquel-cli %s\n", BRISQUEL_VERSION); return 0;
    case CliCommand::Action::UsageError: return UsageError(command.error);
    case CliCommand::Action::Run: break;
    }
    CliOptions options = command.options;
    for (std::string& input : options.inputs)
        input = InternalPath(input);
    options.outputFolder = InternalPath(options.outputFolder);
    options.reportFile = InternalPath(options.reportFile);
    if (const std::string error = ReadGivenCuts(options); !error.empty())
        return UsageError(error);
    options.split.pauseCacheFolder = PauseCacheFolderIn(ScratchArea());
    try {
        return RunBatch(options);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "brisquel-cli: %s\n", TerminalText(failure.what()).c_str());
        return 1;
    }
}
