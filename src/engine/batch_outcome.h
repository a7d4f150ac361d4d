#pragma once

#include "engine/split_plan.h"

#include <chrono>
#include <string>
#include <vector>

namespace brisquel {

// Skipped: its first piece was in the output folder already, and existing pieces are kept.
enum class FileResult { Converted, Warning, Failed, Stopped, NotStarted, Skipped };

struct FileOutcome
{
    std::string input;                 // the queue path
    FileResult result = FileResult::NotStarted;
    std::string reason;                // why it failed, or what the warning says
    std::vector<std::string> segments; // names of the segments written, in order
    std::string folder = {};           // the folder they are in, as the output folder gives it
    std::string written{};             // what the segments hold ("MP3, 128 kbit/s, ..."); may be empty
    std::string note{};                // why the segments are not named after the input, if so
    std::string subfolder{};           // `folder` below the output folder, when the input keeps its tree
    SplitPlan plan{};                  // where it was cut, in every mode but the clock's
};

// The output settings as they stood for the batch's first file.
struct BatchSettings
{
    std::string format;
    std::string bitrate;
    std::string rate;
    std::string channels;
    std::string split;
    std::string outputFolder;
};

// What one batch did, file by file: the one record that the report file, the status line
// and the notification are drawn from.
struct BatchOutcome
{
    std::chrono::system_clock::time_point started;
    std::chrono::system_clock::time_point ended;
    // Wall time of the batch, by the clock the time left is measured with.
    std::chrono::milliseconds duration{0};
    BatchSettings settings;
    std::vector<FileOutcome> files;
    bool stopped = false;
    // A preview: each file's pieces were planned, none converted, nothing written.
    bool planOnly = false;
    // Where this batch's report was written; empty when none was.
    std::string reportFile;
    // Why the report asked for could not be written; empty when it was, or none was asked.
    std::string reportFailure;

    // Converted files, with or without a warning.
    int converted() const;
    int count(FileResult result) const;
};

} // namespace brisquel
