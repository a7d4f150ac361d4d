#pragma once

#include <optional>
#include <string>

namespace brisquel {

struct BatchOutcome;
struct FileOutcome;

enum class MessageIcon { Information, Warning, Critical };

// Which file an event is about. `slot` stays the same from the file's start to its end
// (0 when files go one at a time); `row` is its place in the queue as the event is told,
// -1 once it has left.
struct BatchFile
{
    int slot = 0;
    int row = 0;
    std::string source; // as queueSourcePath() gave it
};

// A file's steps after its start: the probe (preparing), the run that finds its pauses
// where the split mode asks for them, the conversion, then the pieces' checks and renewal
// (finishing).
enum class FilePhase { Preparing, FindingPauses, Converting, Finishing };

struct FileProgress
{
    FilePhase phase = FilePhase::Preparing;
    // The share of the file converted (or searched for pauses), 0 to 1; nothing before the
    // converter's first progress line. A file of unknown duration counts as done at its first line.
    std::optional<double> fraction;
    // The converter's own speed, where its progress line gives it.
    std::optional<double> speed;
};

struct BatchStatus
{
    std::string text; // "File 3 of 12 · 1:42 left · 6.3x"
    // The share of the batch's media time done as the time left reckons it; nothing while
    // there is no estimate.
    std::optional<double> estimateDone;
    // The same share at once, from the files' durations; nothing while none is known.
    std::optional<double> mediaDone;
    // Files begun and not yet ended.
    int running = 1;
};

// How a batch ends: with its end steps, or without them (stopped, or a run that could not
// start).
enum class BatchEnd { Finished, Stopped };

// What the batch driver tells its front ends, in the order it happens. Every event has
// an empty default, so that a listener takes only those it shows.
class BatchListener
{
public:
    virtual ~BatchListener() = default;

    // The start click passed its checks; the batch runs at the next onStartTimerTick().
    virtual void batchAccepted() {}
    // The batch runs, up to `atOnce` files at a time.
    virtual void batchStarted(int atOnce) { (void)atOnce; }
    // The file's first step begins: it is being prepared.
    virtual void fileStarted(const BatchFile& file) { (void)file; }
    // The file's phase changed, or the converter reported how far it has come.
    virtual void fileProgressed(const BatchFile& file, const FileProgress& progress)
    {
        (void)file;
        (void)progress;
    }
    // The file is judged; `outcome` names its pieces. Its entry leaves the queue.
    virtual void fileEnded(const BatchFile& file, const FileOutcome& outcome)
    {
        (void)file;
        (void)outcome;
    }
    // The file ends without a result (stopped, or its run could not start): its entry stays
    // queued, and the batch's outcome records it.
    virtual void fileHeld(const BatchFile& file) { (void)file; }
    virtual void batchStatus(const BatchStatus& status) { (void)status; }

    // End steps of a batch that finished, in this order.
    virtual void openOutputFolder(const std::string& folder) { (void)folder; }
    virtual void playReminderSound() {} // returns when the sound has played
    virtual void showDropZone() {}

    // The batch is over and its report written (outcome.reportFile).
    virtual void batchEnded(const BatchOutcome& outcome, BatchEnd end)
    {
        (void)outcome;
        (void)end;
    }

    // `details`, when not empty, is offered behind the message ("Show Details...").
    virtual void showMessage(MessageIcon icon, const std::string& title, const std::string& text,
                             const std::string& details)
    {
        (void)icon;
        (void)title;
        (void)text;
        (void)details;
    }
};

} // namespace brisquel
