#include "engine/start_check.h"

#include "engine/batch_source.h"
#include "engine/command_lines.h"
#include "engine/name_template.h"
#include "engine/output_folder.h"
#include "engine/written_audio.h"
#include "text/core_text.h"

namespace brisquel {
namespace {

// A mode without the value it cuts by would convert every file whole.
const char* SplitModeLack(const SplitMode& mode)
{
    switch (mode.kind) {
    case SplitKind::NearPause:
        return mode.windowSeconds > 0 ? nullptr
                                      : CORE_TEXT_NOOP("BatchDriver", "Please give how far a cut may move to reach a pause");
    case SplitKind::Parts: return mode.parts >= 1 ? nullptr : CORE_TEXT_NOOP("BatchDriver", "Please give the number of parts");
    case SplitKind::AtTimes:
        return mode.cuts.empty()
                   ? CORE_TEXT_NOOP("BatchDriver", "Please give the times to split at (such as 1:30, 4:05.5), or a file of them")
                   : nullptr;
    default: return nullptr;
    }
}

} // namespace

std::optional<StartRefusal> CheckBatchStart(const BatchSource& host)
{
    if (host.queueCount() == 0)
        return StartRefusal{CoreText("BatchDriver", "Add"), CoreText("BatchDriver", "Please add a file")};
    // A list left with no choice (a setup.ini holding -1) would give every file a broken
    // command line.
    const int formatIndex = host.formatIndex();
    const char* missing = nullptr;
    if (FormatUsesSetting(formatIndex, AudioSetting::Bitrate) && host.bitrateText().empty())
        missing = CORE_TEXT_NOOP("BatchDriver", "Please choose a bitrate");
    else if (FormatUsesSetting(formatIndex, AudioSetting::Rate) && host.rateText().empty())
        missing = CORE_TEXT_NOOP("BatchDriver", "Please choose a sample rate");
    else if (FormatUsesSetting(formatIndex, AudioSetting::Channels) && host.channelIndex() < 0)
        missing = CORE_TEXT_NOOP("BatchDriver", "Please choose a channel");
    if (missing)
        return StartRefusal{CoreText("BatchDriver", "Convert"), CoreText("BatchDriver", missing)};
    if (const char* lacking = SplitModeLack(host.splitMode()))
        return StartRefusal{CoreText("BatchDriver", "Convert"), CoreText("BatchDriver", lacking)};
    const std::string nameTemplate = host.outputNaming().nameTemplate;
    if (const std::string error = nameTemplate.empty() ? std::string() : NameTemplateError(nameTemplate); !error.empty())
        return StartRefusal{CoreText("BatchDriver", "Convert"), error};
    // Checked once, here, so that a folder no piece can be written to stops the batch with
    // one message instead of failing every file.
    // A plan alone writes nothing.
    const std::string folder = host.outputFolderText();
    if (const std::string why = host.splitMode().planOnly ? std::string() : PrepareOutputFolder(folder); !why.empty())
        return StartRefusal{
            CoreText("BatchDriver", "Convert"),
            FillIn(CoreText("BatchDriver", "The output folder \"%1\" cannot be used (%2). Please choose another folder."),
                   {folder, why})};
    return std::nullopt;
}

} // namespace brisquel
