/*
 * Builds a batch's plain-text report from its outcome and writes it to disk in one step.
 * BatchReportText() puts headed lines for the times, settings and output folder above one entry
 * per file from FileLine() and a closing line of counts. Headings and verdicts are padded to their
 * widest label by character count, so translated labels keep the columns in line.
 * WriteBatchReport() makes the folders above the path, writes the text to a temporary file beside
 * it, syncs it and renames it over the path.
 */
#include "engine/batch_report.h"

#include "engine/failure_report.h"
#include "engine/output_tree.h"
#include "engine/plan_report.h"
#include "engine/split_length.h"
#include "input/file_io.h"
#include "input/get_file.h"
#include "text/core_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace brisquel {

namespace {

std::tm SystemLocalTime(std::time_t time)
{
    std::tm local{};
    // The reentrant form fills the caller's struct rather than a shared one.
    localtime_r(&time, &local);
    return local;
}

std::string TimeText(std::chrono::system_clock::time_point when, std::tm (*localTime)(std::time_t))
{
    const std::tm local = localTime(std::chrono::system_clock::to_time_t(when));
    char text[64];
    // A text too long for the buffer makes strftime return 0, and the time is then left empty.
    if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) == 0)
        return {};
    return text;
}

// Characters of UTF-8 text, as a plain-text view lines them up ("Début" is five).
std::size_t Characters(std::string_view text)
{
    // Bytes of the form 10xxxxxx continue a character, so only the others are counted: "Début" is
    // six bytes and five characters.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Labels padded to the widest one, so the columns stay in line in whatever language the
// labels come.
std::vector<std::string> Padded(std::vector<std::string> labels, std::size_t gap)
{
    std::size_t widest = 0;
    for (const std::string& label : labels)
        widest = std::max(widest, Characters(label));
    for (std::string& label : labels)
        label.append(widest + gap - Characters(label), ' ');
    return labels;
}

// The enumerators index the padded vectors, so their order must match that of the labels handed to
// Padded.
enum Heading { HeadingStarted, HeadingEnded, HeadingFormat, HeadingSplit, HeadingOutput };
enum Verdict { VerdictConverted, VerdictWarning, VerdictFailed, VerdictStopped, VerdictNotStarted, VerdictWritten,
               VerdictSkipped };

std::vector<std::string> VerdictLabels()
{
    return Padded({CoreText("BatchReport", "converted"), CoreText("BatchReport", "warning"),
                   CoreText("BatchReport", "failed"), CoreText("BatchReport", "stopped"),
                   CoreText("BatchReport", "not started"), CoreText("BatchReport", "written"),
                   CoreText("BatchReport", "skipped")},
                  1);
}

std::string FileLine(const FileOutcome& file, const std::vector<std::string>& verdicts)
{
    const std::string name = GetFileName(file.input);
    switch (file.result) {
    case FileResult::Converted:
    case FileResult::Warning: {
        const std::size_t count = file.segments.size();
        // A warning shares the converted label; its reason follows on a line of its own at the
        // end.
        std::string line = verdicts[VerdictConverted] + name + " -> "
                         + (count == 1 ? CoreText("BatchReport", "1 segment")
                                       : FillIn(CoreText("BatchReport", "%1 segments"), {std::to_string(count)}));
        // A kept tree's pieces are named where they lie, so same-named files stay told apart.
        const std::string folder = FileOutputFolder({}, file.subfolder);
        for (std::size_t i = 0; i < count; ++i)
            line += (i == 0 ? ": " : ", ") + folder + file.segments[i];
        if (!file.written.empty())
            line += "\n" + verdicts[VerdictWritten] + name + ": " + file.written;
        if (!file.note.empty())
            line += "\n" + std::string(Characters(verdicts[VerdictConverted]), ' ') + name + ": " + file.note;
        for (const std::string& planned : PlanReportLines(file.plan))
            line += "\n" + std::string(Characters(verdicts[VerdictConverted]), ' ') + name + ": " + planned;
        if (file.result == FileResult::Warning)
            line += "\n" + verdicts[VerdictWarning] + name + ": " + file.reason;
        return line;
    }
    case FileResult::Failed:
        // The stored reason goes through FailureReason before it is shown.
        return verdicts[VerdictFailed] + name + ": " + FailureReason(file.reason);
    case FileResult::Stopped: return verdicts[VerdictStopped] + name;
    case FileResult::Skipped: return verdicts[VerdictSkipped] + name + ": " + file.reason;
    // Not started leaves the switch and reaches the last line, where the reason is added only when
    // there is one.
    case FileResult::NotStarted: break;
    }
    return verdicts[VerdictNotStarted] + name + (file.reason.empty() ? "" : ": " + file.reason);
}

void MakeFolders(const std::string& folder)
{
    // The search starts at 1 so a leading '/' does not give an empty name; each parent is made in
    // turn with mode 0700. Results are not checked: a folder already there stays as it is, and one
    // that cannot be made shows up as the temporary file failing to open.
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1))
        mkdir(folder.substr(0, slash).c_str(), 0700);
    mkdir(folder.c_str(), 0700);
}

} // namespace

std::string SplitLengthText(const std::string& text, int unitIndex)
{
    static constexpr const char* Units[] = {CORE_TEXT_NOOP("BatchReport", "%1 seconds"),
                                            CORE_TEXT_NOOP("BatchReport", "%1 minutes"),
                                            CORE_TEXT_NOOP("BatchReport", "%1 hours")};
    const int seconds = SplitLength(text, unitIndex, 0);
    if (seconds <= 0)
        return CoreText("BatchReport", "not split");
    // Any unit position other than 0 or 1 is taken as hours.
    const int unit = unitIndex == 0 ? 0 : unitIndex == 1 ? 1 : 2;
    static constexpr int Factors[] = {1, 60, 3600};
    // The seconds are divided back into the chosen unit with integer division.
    return FillIn(CoreText("BatchReport", Units[unit]), {std::to_string(seconds / Factors[unit])});
}

std::string BatchReportText(const BatchOutcome& outcome, std::tm (*localTime)(std::time_t))
{
    // Without a function given, times are in the system's local time.
    if (!localTime)
        localTime = SystemLocalTime;
    const BatchSettings& s = outcome.settings;
    const std::vector<std::string> headings =
        Padded({CoreText("BatchReport", "Started:"), CoreText("BatchReport", "Ended:"),
                CoreText("BatchReport", "Format:"), CoreText("BatchReport", "Split:"),
                CoreText("BatchReport", "Output:")},
               2);
    std::string text = CoreText("BatchReport", "Brisquel batch report") + "\n\n";
    text += headings[HeadingStarted] + TimeText(outcome.started, localTime) + "\n";
    text += headings[HeadingEnded] + TimeText(outcome.ended, localTime)
          + (outcome.stopped ? CoreText("BatchReport", " (stopped)") : "") + "\n";
    std::string format = s.format;
    // Bitrate and rate get their units only when set, and empty parts are dropped, so the line
    // reads like "MP3, 128 kbit/s, 2 channels".
    for (const std::string& part : {s.bitrate.empty() ? s.bitrate : s.bitrate + " kbit/s",
                                    s.rate.empty() ? s.rate : s.rate + " Hz", s.channels}) {
        if (!part.empty())
            format += ", " + part;
    }
    text += headings[HeadingFormat] + format + "\n";
    text += headings[HeadingSplit] + s.split + "\n";
    text += headings[HeadingOutput] + s.outputFolder + "\n\n";
    const std::vector<std::string> verdicts = VerdictLabels();
    for (const FileOutcome& file : outcome.files)
        text += FileLine(file, verdicts) + "\n";
    text += "\n";
    // Files left in the list are those stopped and those not started; the skipped clause is added
    // only when some were.
    text += FillIn(CoreText("BatchReport", "%1 converted, %2 failed, %3 with a warning, %4 left in the list"),
                   {std::to_string(outcome.converted()), std::to_string(outcome.count(FileResult::Failed)),
                    std::to_string(outcome.count(FileResult::Warning)),
                    std::to_string(outcome.count(FileResult::Stopped) + outcome.count(FileResult::NotStarted))})
          + (outcome.count(FileResult::Skipped) == 0
                 ? std::string()
                 : FillIn(CoreText("BatchReport", ", %1 skipped as their pieces were there"),
                          {std::to_string(outcome.count(FileResult::Skipped))}))
          + "\n";
    return text;
}

std::string ReportFailureText(const std::string& path, const std::string& failure)
{
    return FillIn(CoreText("BatchReport", "The report could not be written to %1: %2"), {path, failure});
}

std::string ReportFailureNote()
{
    return CoreText("BatchReport", "no report written");
}

bool WriteBatchReport(const std::string& path, const std::string& text, std::string* failure)
{
    const auto failed = [&](int error) {
        if (failure)
            *failure = std::strerror(error);
        return false;
    };
    const std::size_t slash = path.rfind('/');
    // A path with no folder, or one directly under the root, makes no folders.
    if (slash != std::string::npos && slash > 0)
        MakeFolders(path.substr(0, slash));
    std::string temporary = path + ".XXXXXX";
    // mkostemp replaces the six X's in place with a unique name and opens that file; the
    // descriptor is closed on exec.
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return failed(errno);
    int error = 0;
    // errno is cleared first so a failed write that sets none is reported as EIO.
    errno = 0;
    if (!WriteAll(fd, text) || fsync(fd) != 0)
        error = errno != 0 ? errno : EIO;
    // A close error is kept only when nothing failed before it.
    if (close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    // On any error the temporary file is removed and `path` is not touched.
    if (error != 0) {
        unlink(temporary.c_str());
        return failed(error);
    }
    return true;
}

} // namespace brisquel
