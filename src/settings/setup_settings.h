#pragma once

#include <optional>
#include <string>

namespace brisquel {

// The part of the output settings panel that setup.ini keeps: four list positions (0-based,
// -1 for no choice), the output folder text and the split. The window's panel implements it.
class SetupSettings
{
public:
    enum class List { Bitrate, SampleRate, Channels, Format };

    virtual ~SetupSettings() = default;

    virtual int listPosition(List list) const = 0;
    // A position that names no entry of the list (other than -1) leaves the list as it is.
    virtual void setListPosition(List list, int position) = 0;

    virtual std::string folderText() const = 0;
    virtual void setFolderText(const std::string& text) = 0;

    // How files are split, kept after the five lines: the length text and its unit
    // position, the mode's position and the mode's own value as its control shows it (the
    // window of a near-pause cut, the number of parts, the times or the file of them).
    struct Split
    {
        std::string length = "30";
        int unit = 0;
        int mode = 0;
        std::string argument;
        bool operator==(const Split&) const = default;
    };
    // Nothing for a panel that keeps no split.
    virtual std::optional<Split> split() const { return std::nullopt; }
    // A unit or mode that names no entry leaves it as it is.
    virtual void setSplit(const Split& split) { (void)split; }
};

} // namespace brisquel
