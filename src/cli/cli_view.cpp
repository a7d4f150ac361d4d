/*
 * Shows the batch driver's events on the command line in one of three forms chosen by MakeCliView:
 * plain lines, a block of progress bars and a status line redrawn in place on a terminal, or one
 * JSON object per line. All three share ViewBase, which writes errors to the error stream after
 * flushing standard output, so the two streams appear in order when they meet. The terminal view
 * keeps its own list of running files and a count of the lines it drew, and it must erase those
 * lines before anything else is printed. The terminal and JSON views both hold progress back to at
 * most one update per RedrawInterval. JsonString escapes every text placed in a JSON line.
 */
#include "cli/cli_view.h"

#include "cli/plan_view.h"

#include "engine/batch_progress.h"
#include "engine/failure_report.h"
#include "input/get_file.h"
#include "input/terminal_text.h"
#include "input/utf8_text.h"

#include <cmath>
#include <vector>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisquel {

namespace {

using Clock = std::chrono::steady_clock;
// Redraws and progress events come at most this often: a converter reports twice a second
// per file, and several files at once must not flood a terminal or a reader.
constexpr std::chrono::milliseconds RedrawInterval{100};

std::string Pieces(std::size_t count)
{
    // E.g. 1 gives "1 piece", 0 and 3 give "0 pieces" and "3 pieces".
    return std::to_string(count) + (count == 1 ? " piece" : " pieces");
}

std::string Place(int number, int count)
{
    // E.g. Place(2, 10) gives "[2/10]".
    return "[" + std::to_string(number) + "/" + std::to_string(count) + "]";
}

// Every view tells errors the same way.
class ViewBase : public CliView
{
public:
    ViewBase(std::FILE* out, std::FILE* err)
        : m_out(out)
        , m_err(err)
    {
    }

    void error(const std::string& text) override
    {
        // Flushing the output first keeps lines printed before the error above it when both
        // streams go to one terminal.
        std::fflush(m_out);
        std::fprintf(m_err, "brisquel-cli: %s\n", TerminalText(text).c_str());
        std::fflush(m_err);
    }

protected:
    // The file's error line, if its end is one.
    void tellFailure(const FileOutcome& file)
    {
        // Only failed files, and files not started for a stated reason, get an error line; other
        // results print nothing here.
        if (file.result == FileResult::Failed)
            error(file.input + ": " + FailureReason(file.reason));
        else if (file.result == FileResult::NotStarted && !file.reason.empty())
            error(file.input + ": " + file.reason);
    }

    std::FILE* m_out;
    std::FILE* m_err;
};

// Not a terminal: one plain line per file event, nothing redrawn.
class LinesView : public ViewBase
{
public:
    LinesView(std::FILE* out, std::FILE* err, bool quiet)
        : ViewBase(out, err)
        , m_quiet(quiet)
    {
    }

    void fileStarted(int number, int count, const std::string& path) override
    {
        // Every status word is padded to nine characters so the places line up: "started  ", "done
        // ", "left     ".
        line("started  " + Place(number, count) + " " + path);
    }
    // Plain lines report only file events, never progress.
    void progress(const std::string&, std::optional<double>, const std::string&, std::optional<double>) override {}
    void fileEnded(int number, int count, const FileOutcome& file) override
    {
        line(endLine(number, count, file));
        for (const std::string& planned : PlanTextLines(file))
            line(planned);
        // In quiet mode line() prints nothing, but the failure still reaches the error stream.
        tellFailure(file);
    }
    void stopping() override { line("stopping..."); }
    void batchEnded(const BatchOutcome& outcome, int) override { line(BatchEndText(outcome)); }

    static std::string endLine(int number, int count, const FileOutcome& file)
    {
        const std::string where = Place(number, count) + " " + file.input;
        if (OnlyPlanned(file))
            return "planned  " + where + " -> " + Pieces(file.plan.pieces.size());
        switch (file.result) {
        case FileResult::Converted: return "done     " + where + " -> " + Pieces(file.segments.size());
        case FileResult::Warning:
            return "done     " + where + " -> " + Pieces(file.segments.size()) + " (warning: " + file.reason + ")";
        case FileResult::Failed: return "failed   " + where;
        case FileResult::Stopped: return "stopped  " + where;
        case FileResult::Skipped: return "skipped  " + where + " (" + file.reason + ")";
        case FileResult::NotStarted: break;
        }
        return "left     " + where;
    }

private:
    void line(const std::string& text)
    {
        if (m_quiet)
            return;
        std::fprintf(m_out, "%s\n", TerminalText(text).c_str());
        std::fflush(m_out);
    }

    bool m_quiet;
};

// A terminal: the running file with its bar and the batch's status line, redrawn in place;
// each file's end stays above them.
class TerminalView : public ViewBase
{
public:
    using ViewBase::ViewBase;

    void fileStarted(int number, int count, const std::string& path) override
    {
        // Begins with no share, drawn as "preparing"; the status is seeded as "File 1 of 4" only
        // until the driver sends one.
        m_files.push_back({path, std::nullopt});
        if (m_status.empty())
            m_status = "File " + std::to_string(number) + " of " + std::to_string(count);
        redraw(true);
    }
    void progress(const std::string& path, std::optional<double> fileDone, const std::string& status,
                  std::optional<double>) override
    {
        for (Running& file : m_files) {
            if (file.path == path)
                file.done = fileDone;
        }
        m_status = status;
        redraw(false);
    }
    void fileEnded(int number, int count, const FileOutcome& file) override
    {
        // The block is erased first so the end line lands where the block was and stays above the
        // redrawn block.
        erase();
        std::fprintf(m_out, "%s\n", fitted(LinesView::endLine(number, count, file)).c_str());
        for (const std::string& planned : PlanTextLines(file))
            std::fprintf(m_out, "%s\n", TerminalText(planned).c_str());
        tellFailure(file);
        std::erase_if(m_files, [&](const Running& running) { return running.path == file.input; });
        redraw(true);
    }
    void stopping() override
    {
        erase();
        std::fprintf(m_out, "Stopping... (Ctrl-C again to end at once)\n");
        redraw(true);
    }
    void batchEnded(const BatchOutcome& outcome, int) override
    {
        erase();
        std::fprintf(m_out, "%s\n", TerminalText(BatchEndText(outcome)).c_str());
        std::fflush(m_out);
        // Cleared so that nothing is redrawn below the summary; erase() has already set m_drawn to
        // 0.
        m_files.clear();
        m_status.clear();
    }
    void error(const std::string& text) override
    {
        // Without erasing first, an error line printed among the block would make the next erase
        // remove the wrong lines.
        erase();
        ViewBase::error(text);
        redraw(true);
    }
    void tick() override
    {
        // Draws a redraw that the interval held back, so the last progress does not stay unshown.
        if (m_pending)
            redraw(false);
    }

private:
    int columns() const
    {
        winsize size {};
        // Asks the terminal behind the stream for its width; 80 is used when that fails or reports
        // 0.
        if (ioctl(fileno(m_out), TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
            return size.ws_col;
        return 80;
    }

    // A line that wraps would throw the redraw off by a line.
    std::string fitted(const std::string& text) const
    {
        // One column is kept spare and at least 10 are used: 80 columns give 79, 5 give 10.
        return TerminalText(text, static_cast<std::size_t>(std::max(columns() - 1, 10)));
    }

    void erase()
    {
        // For each drawn line: cursor up one line, then clear it; the carriage return puts the
        // cursor at the line's start.
        for (; m_drawn > 0; --m_drawn)
            std::fputs("\x1b[1A\x1b[2K", m_out);
        std::fputc('\r', m_out);
    }

    void redraw(bool now)
    {
        // A redraw with now set is always drawn; without it, one coming too soon only marks
        // m_pending for tick().
        const Clock::time_point time = Clock::now();
        if (!now && time - m_lastDraw < RedrawInterval) {
            m_pending = true;
            return;
        }
        m_pending = false;
        m_lastDraw = time;
        erase();
        for (const Running& file : m_files) {
            constexpr int BarWidth = 24;
            std::string bar;
            std::string percent = "preparing";
            if (file.done) {
                // A share from 0 to 1 fills 0 to 24 cells: 0.5 gives 12 '#' and 12 '.', printed as
                // " 50.0%".
                const int filled = static_cast<int>(std::lround(*file.done * BarWidth));
                bar = "[" + std::string(static_cast<std::size_t>(filled), '#')
                    + std::string(static_cast<std::size_t>(BarWidth - filled), '.') + "] ";
                char text[16];
                std::snprintf(text, sizeof text, "%5.1f%%", *file.done * 100);
                percent = text;
            }
            // Only the file's name is shown, fitted to one line, so m_drawn matches the lines
            // erase() must remove.
            std::fprintf(m_out, "%s\n", fitted("  " + bar + percent + "  " + GetFileName(file.path)).c_str());
            ++m_drawn;
        }
        if (!m_status.empty()) {
            std::fprintf(m_out, "%s\n", fitted(m_status).c_str());
            ++m_drawn;
        }
        std::fflush(m_out);
    }

    struct Running
    {
        std::string path;
        std::optional<double> done;
    };
    std::vector<Running> m_files;
    std::string m_status;
    int m_drawn = 0;
    bool m_pending = false;
    // Starts at the clock's epoch so the first held-back redraw is drawn at once.
    Clock::time_point m_lastDraw{};
};

// Each piece's path, as the output folder was given, and its size in bytes (null if it is
// gone already), so that a caller who moves the pieces can check what arrived.
std::string PieceFiles(const FileOutcome& file)
{
    // The path is the folder text with the name appended, so the folder must already end with a
    // separator. E.g. [{"path":"out/a00000.mp3","size":1234}]; size is null when stat fails.
    std::string text = "[";
    for (const std::string& name : file.segments) {
        const std::string path = file.folder + name;
        struct stat info {};
        text += (text.size() == 1 ? "{\"path\":" : ",{\"path\":") + JsonString(path) + ",\"size\":"
              + (stat(path.c_str(), &info) == 0 ? std::to_string(info.st_size) : std::string("null")) + "}";
    }
    return text + "]";
}

std::string Number(std::optional<double> value)
{
    // One decimal, e.g. 42.35 gives "42.4" or "42.3" as printf rounds; absent gives "null".
    if (!value)
        return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", *value);
    return text;
}

// --json: one object per line, for a program to read.
class JsonView : public ViewBase
{
public:
    JsonView(std::FILE* out, std::FILE* err, bool quiet)
        : ViewBase(out, err)
        , m_quiet(quiet)
    {
    }

    void fileStarted(int number, int count, const std::string& path) override
    {
        line("{\"event\":\"started\",\"file\":" + JsonString(path) + placeFields(number, count) + "}");
    }
    void progress(const std::string& path, std::optional<double> fileDone, const std::string& status,
                  std::optional<double> batchDone) override
    {
        const Clock::time_point time = Clock::now();
        // Progress without a file and all progress when quiet are dropped; quiet drops nothing
        // else in this view.
        if (path.empty() || m_quiet)
            return;
        std::string text = "{\"event\":\"progress\",\"file\":" + JsonString(path) + ",\"percent\":"
                         + Number(fileDone ? std::optional<double>(*fileDone * 100) : std::nullopt)
                         + ",\"batch_percent\":"
                         + Number(batchDone ? std::optional<double>(*batchDone * 100) : std::nullopt)
                         + ",\"status\":" + JsonString(status) + "}";
        // A line is dropped if it comes too soon or repeats the last one printed; dropped lines
        // are not kept for later.
        if (time - m_lastProgress < RedrawInterval || text == m_lastProgressText)
            return;
        m_lastProgress = time;
        line(text);
        m_lastProgressText = std::move(text);
    }
    void fileEnded(int number, int count, const FileOutcome& file) override
    {
        // A plan line is written whenever the file has one; for a plan-only outcome it is the only
        // line.
        if (!file.plan.pieces.empty())
            line(PlanJson(file, placeFields(number, count)));
        if (OnlyPlanned(file))
            return;
        std::string text = "{\"event\":";
        switch (file.result) {
        case FileResult::Converted:
        case FileResult::Warning: text += "\"done\""; break;
        case FileResult::Failed: text += "\"failed\""; break;
        case FileResult::Stopped: text += "\"stopped\""; break;
        case FileResult::NotStarted: text += "\"not_started\""; break;
        case FileResult::Skipped: text += "\"skipped\""; break;
        }
        text += ",\"file\":" + JsonString(file.input) + placeFields(number, count);
        if (file.result == FileResult::Converted || file.result == FileResult::Warning) {
            text += ",\"pieces\":[";
            for (std::size_t i = 0; i < file.segments.size(); ++i)
                text += (i == 0 ? "" : ",") + JsonString(file.segments[i]);
            text += "],\"files\":" + PieceFiles(file);
        }
        if (!file.reason.empty())
            text += std::string(file.result == FileResult::Warning ? ",\"warning\":" : ",\"reason\":")
                  + JsonString(file.reason);
        line(text + "}");
        tellFailure(file);
    }
    void stopping() override { line("{\"event\":\"stopping\"}"); }
    void batchEnded(const BatchOutcome& outcome, int exitStatus) override
    {
        // Files stopped and files never started both count as left.
        const int left = outcome.count(FileResult::Stopped) + outcome.count(FileResult::NotStarted);
        // A preview converts nothing: its files count as planned.
        const int converted = outcome.planOnly ? 0 : outcome.converted();
        // In a preview the files counted as converted are reported as planned, e.g. 3 files give
        // "converted":0,"planned":3.
        line("{\"event\":\"batch_done\",\"converted\":" + std::to_string(converted)
             + (outcome.planOnly ? ",\"planned\":" + std::to_string(outcome.converted()) : std::string())
             + ",\"failed\":" + std::to_string(outcome.count(FileResult::Failed))
             + ",\"warnings\":" + std::to_string(outcome.count(FileResult::Warning))
             + ",\"skipped\":" + std::to_string(outcome.count(FileResult::Skipped))
             + ",\"left\":" + std::to_string(left) + ",\"stopped\":" + (outcome.stopped ? "true" : "false")
             + ",\"output\":" + JsonString(outcome.settings.outputFolder)
             + ",\"seconds\":" + Number(std::chrono::duration<double>(outcome.duration).count())
             + ",\"exit_status\":" + std::to_string(exitStatus) + "}");
    }

private:
    static std::string placeFields(int number, int count)
    {
        return ",\"number\":" + std::to_string(number) + ",\"count\":" + std::to_string(count);
    }

    void line(const std::string& text)
    {
        // Written as built, with every text already through JsonString.
        std::fprintf(m_out, "%s\n", text.c_str());
        std::fflush(m_out);
    }

    bool m_quiet;
    Clock::time_point m_lastProgress{};
    std::string m_lastProgressText;
};

} // namespace

std::string JsonString(const std::string& text)
{
    std::string out = "\"";
    // No step in the loop itself: DecodeUtf8 is relied on to move pos past what it read.
    for (std::size_t pos = 0; pos < text.size();) {
        const std::optional<char32_t> c = DecodeUtf8(text, pos);
        if (!c) {
            // Bytes that are not valid UTF-8 become U+FFFD, so each line stays valid UTF-8.
            AppendUtf8(out, U'\uFFFD');
        } else if (*c == '"' || *c == '\\') {
            out += '\\';
            out += static_cast<char>(*c);
        } else if (*c < 0x20 || (*c >= 0x7f && *c < 0xa0)) {
            // DEL and the C1 controls too, so the line stays inert on a terminal.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(*c));
            out += escaped;
        } else {
            AppendUtf8(out, *c);
        }
    }
    return out + "\"";
}

std::unique_ptr<CliView> MakeCliView(CliViewKind kind, std::FILE* out, std::FILE* err)
{
    // There is no quiet terminal view: quiet output uses LinesView, which prints only errors.
    switch (kind) {
    case CliViewKind::Terminal: return std::make_unique<TerminalView>(out, err);
    case CliViewKind::Json: return std::make_unique<JsonView>(out, err, false);
    case CliViewKind::JsonQuiet: return std::make_unique<JsonView>(out, err, true);
    case CliViewKind::Quiet: return std::make_unique<LinesView>(out, err, true);
    case CliViewKind::Lines: break;
    }
    return std::make_unique<LinesView>(out, err, false);
}

} // namespace brisquel
