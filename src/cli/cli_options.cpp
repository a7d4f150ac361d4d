/*
 * Turns the arguments after the program name into a CliCommand. ParseCliArguments walks the
 * arguments and looks up each option in the Options table by its long or short spelling. It takes
 * the option's value either attached or from the next argument, then hands it to Apply, which
 * stores it in CliOptions in the output settings controls' terms and says whether it is allowed. A
 * bad, unknown or missing value ends parsing at once with a UsageError whose text comes from
 * AllowedValues. Split and naming options go to their own apply and check functions, which depends
 * on the Option enum's order matching SplitOption and NameOption.
 */
#include "cli/cli_options.h"

#include "cli/name_options.h"
#include "cli/split_options.h"
#include "settings/output_choices.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <optional>
#include <string_view>

namespace brisquel {

namespace {

// Caps --jobs: a larger given value is a usage error, while the caller's default is clamped to it
// instead.
constexpr int MaxJobs = 256;

// Goes through unsigned char because std::tolower is undefined for negative values, which bytes
// above 127 have where char is signed.
std::string Lowered(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Comma-separated list for messages and the help text, e.g. choices "Aa" and "Bb" give "aa, bb"
// with lower set and "Aa, Bb" without.
template <std::size_t N>
std::string Joined(const std::array<std::string_view, N>& choices, bool lower)
{
    std::string text;
    for (const std::string_view choice : choices)
        text += (text.empty() ? "" : ", ") + (lower ? Lowered(choice) : std::string(choice));
    return text;
}

// Compares both sides lowered, so any casing of a choice matches; the first match's index is
// returned, nullopt when none matches.
template <std::size_t N>
std::optional<int> PositionOf(const std::array<std::string_view, N>& choices, std::string_view value)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (Lowered(choices[i]) == Lowered(value))
            return static_cast<int>(i);
    }
    return std::nullopt;
}

// Digits only, so signs, spaces and decimals are refused, and at most 12 of them, so std::stoll
// can neither throw nor overflow; "007" gives 7, "" and "-5" give nullopt.
std::optional<long long> WholeNumber(std::string_view text)
{
    if (text.empty() || text.size() > 12 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoll(std::string(text));
}

// The order is relied on: NearPause through Chapters must follow SplitOption's order and Name,
// Existing, NoClobber must follow NameOption's, because splitOption and nameOption subtract the
// first member of each run.
enum class Option { Format, Bitrate, Rate, Channels, Split, Output, Jobs, Copy, KeepTree, Report, Json, Quiet, Help, Version,
                    NearPause, AtPauses, PauseLength, PauseLevel, MinPiece, Parts, Cuts, Plan, Chapters, Cue, CueEncoding,
                    Name, Existing, NoClobber };

struct OptionName
{
    Option option;
    char shortName; // 0: none
    std::string_view longName;
    bool takesValue;
};

// Searched linearly by both parsers below; every long spelling and short letter appears once, so
// at most one row matches. Rows with shortName 0 have only a long form.
constexpr OptionName Options[] = {
    {Option::Format, 'f', "format", true},   {Option::Bitrate, 'b', "bitrate", true},
    {Option::Rate, 'r', "rate", true},       {Option::Channels, 'c', "channels", true},
    {Option::Split, 's', "split", true},     {Option::Output, 'o', "output", true},
    {Option::Jobs, 'j', "jobs", true},       {Option::Copy, 0, "copy", false},
    {Option::Report, 0, "report", true},     {Option::Json, 0, "json", false},
    {Option::Quiet, 'q', "quiet", false},    {Option::Help, 'h', "help", false},
    {Option::Version, 0, "version", false},  {Option::KeepTree, 0, "keep-tree", false},
    {Option::NearPause, 0, "near-pause", true}, {Option::AtPauses, 0, "at-pauses", false},
    {Option::PauseLength, 0, "pause-length", true}, {Option::PauseLevel, 0, "pause-level", true},
    {Option::MinPiece, 0, "min-piece", true}, {Option::Parts, 0, "parts", true},
    {Option::Cuts, 0, "cuts", true},         {Option::Plan, 0, "plan", false},
    {Option::Cue, 0, "cue", false},          {Option::CueEncoding, 0, "cue-encoding", true},
    {Option::Chapters, 0, "chapters", false},
    {Option::Name, 0, "name", true},         {Option::Existing, 0, "existing", true},
    {Option::NoClobber, 'n', "no-clobber", false},
};

// Name gives 0, Existing 1, NoClobber 2.
NameOption nameOption(Option option)
{
    return static_cast<NameOption>(static_cast<int>(option) - static_cast<int>(Option::Name));
}

// The split options keep their own rules (split_options.h); their order matches.
SplitOption splitOption(Option option)
{
    // NearPause gives 0, PauseLevel 3, Chapters 8; Cue and CueEncoding sit after Chapters and
    // never reach here.
    return static_cast<SplitOption>(static_cast<int>(option) - static_cast<int>(Option::NearPause));
}

// What an option's value may be, for the message about a bad one.
std::string AllowedValues(Option option)
{
    // Options that take no value fall to the default and give an empty text.
    switch (option) {
    case Option::Format: return "use one of " + Joined(FormatChoices, true);
    case Option::Bitrate: return "use one of " + Joined(BitrateChoices, false) + " (kbit/s)";
    case Option::Rate: return "use one of " + Joined(RateChoices, false) + " (Hz)";
    case Option::Channels: return "use mono or stereo";
    case Option::Split: return "use a whole number of seconds, minutes or hours (30s, 2m, 1h), or 0 for one file";
    case Option::Output: return "name a folder";
    case Option::Jobs: return "use a whole number from 1 to " + std::to_string(MaxJobs);
    case Option::Report: return "name a file";
    case Option::CueEncoding: return "name a text encoding (CP1251, SHIFT_JIS, UTF-16)";
    case Option::NearPause:
    case Option::PauseLength:
    case Option::PauseLevel:
    case Option::MinPiece:
    case Option::Parts:
    case Option::Cuts: return SplitOptionValues(splitOption(option));
    case Option::Name:
    case Option::Existing: return NameOptionValues(nameOption(option));
    default: return {};
    }
}

// Applies one option and its value; false when the value is not one the option allows.
bool Apply(CliCommand& command, Option option, const std::string& value)
{
    // Each case stores what it can even from a bad value, then returns whether the value is
    // allowed; on false the parser returns a fresh UsageError command, so nothing stored here
    // survives.
    CliOptions& o = command.options;
    switch (option) {
    case Option::Format: {
        const auto position = PositionOf(FormatChoices, value);
        // An unknown format keeps the previous index.
        o.formatIndex = position.value_or(o.formatIndex);
        return position.has_value();
    }
    case Option::Bitrate:
        // The text is kept as given and only checked against the choices; the Given flags let a
        // setting the chosen format ignores be noted later.
        o.bitrateText = value;
        o.bitrateGiven = true;
        return PositionOf(BitrateChoices, value).has_value();
    case Option::Rate:
        o.rateText = value;
        o.rateGiven = true;
        return PositionOf(RateChoices, value).has_value();
    case Option::Channels:
        // Anything but "mono" stores stereo, but only "mono" and "stereo", in any case, are
        // accepted.
        o.channelIndex = Lowered(value) == "mono" ? 0 : 1;
        o.channelsGiven = true;
        return Lowered(value) == "mono" || Lowered(value) == "stereo";
    case Option::Split: {
        static constexpr std::string_view Units = "smh";
        static constexpr long long Seconds[] = {1, 60, 3600};
        const std::string text = Lowered(value);
        // The last character picks the unit and the rest must be a whole number; with no unit
        // letter the whole text is seconds. "2M" lowers to "2m", giving unit 1 and number 2, so
        // 120 seconds; "90" gives 90 seconds; "m" alone or "1.5m" gives no number and is refused.
        const std::size_t unit = text.empty() ? std::string::npos : Units.find(text.back());
        const auto number = WholeNumber(unit == std::string::npos ? std::string_view(text)
                                                                  : std::string_view(text).substr(0, text.size() - 1));
        o.unitIndex = unit == std::string::npos ? 0 : static_cast<int>(unit);
        // Stores the number reprinted, so "030s" becomes "30"; with at most 12 digits, times 3600
        // the product stays far inside long long, so the check below cannot overflow.
        o.splitText = number ? std::to_string(*number) : std::string();
        // Beyond a signed 32-bit number of seconds the window would keep the previous length.
        return number && *number * Seconds[o.unitIndex] <= INT_MAX;
    }
    // An empty value, as from "--output=", is refused.
    case Option::Output: o.outputFolder = value; return !value.empty();
    case Option::Jobs: {
        const auto jobs = WholeNumber(value);
        // "0" stores 1 and "300" stores 256, but both are refused; only 1 to MaxJobs passes.
        o.jobs = jobs ? static_cast<int>(std::min<long long>(*jobs, MaxJobs)) : 1;
        return jobs && *jobs >= 1 && *jobs <= MaxJobs;
    }
    case Option::Report: o.reportFile = value; return !value.empty();
    case Option::Copy: o.copy = true; return true;
    case Option::KeepTree: o.keepTree = true; return true;
    case Option::Cue: o.cueBeside = true; return true;
    // Only the length is checked here, from 1 to 64 characters; the name itself is not.
    case Option::CueEncoding: o.cueEncoding = value; return !value.empty() && value.size() <= 64;
    case Option::Json: o.json = true; return true;
    case Option::Quiet: o.quiet = true; return true;
    // Parsing goes on after --help or --version, so a later bad option still gives a usage error,
    // but the input and split/name checks at the end are skipped for these actions.
    case Option::Help: command.action = CliCommand::Action::Help; return true;
    case Option::Version: command.action = CliCommand::Action::Version; return true;
    case Option::NearPause:
    case Option::AtPauses:
    case Option::PauseLength:
    case Option::PauseLevel:
    case Option::MinPiece:
    case Option::Parts:
    case Option::Cuts:
    case Option::Plan:
    // The flags among these (AtPauses, Plan, Chapters) arrive with an empty value.
    case Option::Chapters: return ApplySplitOption(o, splitOption(option), value);
    case Option::Name:
    case Option::Existing:
    // Only --name sets nameGiven, and it stays set; --existing and -n leave it as it was.
    case Option::NoClobber: o.nameGiven = o.nameGiven || option == Option::Name; return ApplyNameOption(o, nameOption(option), value);
    }
    return true;
}

// Starts from a new command, so every option parsed before the error is dropped.
CliCommand UsageError(std::string text)
{
    CliCommand command;
    command.action = CliCommand::Action::UsageError;
    command.error = std::move(text);
    return command;
}

} // namespace

CliCommand ParseCliArguments(const std::vector<std::string>& arguments, int defaultJobs)
{
    CliCommand command;
    // The caller's default is clamped, so 0 or a negative core count still gives 1.
    command.options.jobs = std::clamp(defaultJobs, 1, MaxJobs);
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-", anything not starting with '-', and everything after "--" are inputs, kept
        // in the order given.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            command.options.inputs.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // "--name", "--name=value", "--name value"; "-x", "-xvalue", "-x value", "-qx".
        const bool isLong = argument[1] == '-';
        // Indexes into a cluster of short options; for a long option the loop below runs once.
        std::size_t at = 1;
        while (at < argument.size()) {
            const OptionName* name = nullptr;
            std::string spelled;
            std::optional<std::string> attached;
            if (isLong) {
                // The name ends at the first '='. "--jobs=4" gives spelled "--jobs" and value "4";
                // "--jobs=" gives an empty attached value, which the option then judges.
                const std::size_t equals = argument.find('=');
                spelled = argument.substr(0, equals);
                for (const OptionName& candidate : Options) {
                    // An exact, case-sensitive match of what follows the two dashes; "--=x" leaves
                    // an empty name and is unknown.
                    if (spelled.substr(2) == candidate.longName)
                        name = &candidate;
                }
                if (equals != std::string::npos)
                    attached = argument.substr(equals + 1);
                at = argument.size();
            } else {
                // Each letter is one option: "-qj4" is -q then -j with "4". "-jq" gives -j the
                // value "q", and "-q4" fails as the unknown option "-4".
                spelled = std::string("-") + argument[at];
                for (const OptionName& candidate : Options) {
                    if (candidate.shortName != 0 && candidate.shortName == argument[at])
                        name = &candidate;
                }
                ++at;
                // The rest of the cluster becomes the value only for an option that takes one.
                if (name && name->takesValue && at < argument.size()) {
                    attached = argument.substr(at);
                    at = argument.size();
                }
            }
            if (!name)
                return UsageError("unknown option '" + spelled + "'");
            // Only a long flag with '=' gets here, e.g. "--quiet=1".
            if (!name->takesValue && attached)
                return UsageError("option '" + spelled + "' takes no value");
            std::string value;
            // The next argument is taken whatever it looks like, so "-o -x" names the folder "-x".
            if (name->takesValue) {
                if (attached)
                    value = *attached;
                else if (i + 1 < arguments.size())
                    value = arguments[++i];
                else
                    return UsageError("option '" + spelled + "' needs a value: " + AllowedValues(name->option));
            }
            if (!Apply(command, name->option, value))
                return UsageError("bad value '" + value + "' for " + spelled + ": " + AllowedValues(name->option));
        }
    }
    // Only a run needs inputs; "--help" alone is fine.
    if (command.action == CliCommand::Action::Run && command.options.inputs.empty())
        return UsageError("no file or folder to convert");
    // Split rules are checked before naming rules, and the first error found is the one reported.
    if (std::string error = CheckSplitOptions(command.options); !error.empty() && command.action == CliCommand::Action::Run)
        return UsageError(std::move(error));
    if (std::string error = CheckNameOptions(command.options); !error.empty() && command.action == CliCommand::Action::Run)
        return UsageError(std::move(error));
    return command;
}

std::string CliUsageText()
{
    // Built with the same Joined lists the checks use, so the choices listed are those accepted.
    return "Usage: brisquel-cli [OPTIONS] FILE|FOLDER...\n"
           "Converts audio files, and the sound of video files, and cuts every output into\n"
           "numbered pieces, as the Brisquel window does. Folders are searched with their\n"
           "sub-folders.\n"
           "\n"
           "  -f, --format FORMAT    " + Joined(FormatChoices, true) + " (default mp3)\n"
           "  -b, --bitrate KBITS    " + Joined(BitrateChoices, false) + "\n"
           "                         (default 128)\n"
           "  -r, --rate HZ          " + Joined(RateChoices, false) + "\n"
           "                         (default 44100)\n"
           "  -c, --channels CH      mono or stereo (default stereo)\n"
           "  -s, --split LENGTH     piece length: 30s, 2m, 1h; 0 for one file (default 30s)\n"
           "  -o, --output FOLDER    where the pieces go (default: the current folder)\n"
           "  -j, --jobs N           files converted at once (default: the number of cores)\n"
           "      --copy             cut without re-encoding where the format allows\n"
           "      --keep-tree        put the pieces of a folder's files in the same sub-folders\n"
           "                         below the output folder as the files\n"
           "      --near-pause WINDOW\n"
           "                         move each cut of -s to the middle of the longest pause\n"
           "                         (0.3 s or more) within WINDOW of it: 30s, 2m\n"
           "      --at-pauses        cut in the middle of every pause\n"
           "      --pause-length LENGTH\n"
           "                         the shortest pause --at-pauses cuts at (default 2s)\n"
           "      --pause-level DB   what counts as quiet (default -40dB); on a noise floor\n"
           "                         that it does not reach, the floor's level is taken\n"
           "      --min-piece LENGTH with --at-pauses, a shorter piece joins the next one\n"
           "                         (default 10s)\n"
           "      --parts N          cut each file into N parts of equal length\n"
           "      --cuts LIST|FILE   cut at given times: 1:30,4:05.5 or a file with one\n"
           "                         \"[hh:]mm:ss[.ff] [title]\" line per cut\n"
           "      --chapters         one piece per chapter mark of the input (MP4, M4A, M4B,\n"
           "                         MKV, MKA, Ogg, MP3), titled by its chapter; an input\n"
           "                         without chapter marks is cut by -s\n"
           "      --plan             print where each file would be cut; convert nothing\n"
           "      --cue              cut a file by the cue sheet (.cue) beside it that names it\n"
           "      --cue-encoding NAME\n"
           "                         read cue sheets in this text encoding (CP1251, SHIFT_JIS)\n"
           "                         instead of the one detected\n"
           "      --name TEMPLATE    name the pieces: {base} (the file's name), {n} (piece\n"
           "                         number from 0), {k} (from 1), {N} (pieces), {title},\n"
           "                         {artist}, {album}, {track}; {n:05} pads to 5 digits.\n"
           "                         Default {base}{n:05}; {k:02} - {title} for titled pieces\n"
           "      --existing MODE    pieces already in the output folder: overwrite (default;\n"
           "                         also removes the file's earlier pieces that the new set\n"
           "                         lacks), skip (leave a file whose first piece is there) or\n"
           "                         keep-both (number the new set: \"a (2)00000.mp3\")\n"
           "  -n, --no-clobber       the same as --existing skip\n"
           "      --report FILE      write the batch report to FILE\n"
           "      --json             one JSON object per line on standard output\n"
           "  -q, --quiet            print only errors\n"
           "  -h, --help             show this help\n"
           "      --version          show the version\n"
           "\n"
           "A cue sheet given as a FILE stands for the audio files it names: each track\n"
           "becomes a piece, cut where it starts (INDEX 01) and titled as the sheet says. A\n"
           "track's pregap (INDEX 00) stays at the end of the track before it, as a CD player\n"
           "plays it; the start of a file, before its first track, goes to that track.\n"
           "Every piece keeps the input's tags and gets its own title and track number\n"
           "k/N, and the input's picture (or a cover.jpg, folder.jpg or front.jpg beside\n"
           "it) in MP3, FLAC and OGG. WAV, AC3, AAC, AMR and MPG pieces hold no tags.\n"
           "\n"
           "Exit status: 0 every file converted, 1 a file failed or the output folder\n"
           "cannot be used, 2 a usage error, 130 stopped by Ctrl-C.\n";
}

} // namespace brisquel
