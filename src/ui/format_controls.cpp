#include "ui/format_controls.h"

#include "engine/command_lines.h"
#include "engine/written_audio.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QStandardItemModel>

namespace brisquel {
namespace {

constexpr const char* Input = QT_TRANSLATE_NOOP("MainWindow", "Input");

// What a format writes in place of the bitrate choice, where it ignores it.
const char* BitrateInstead(OutputFormat format)
{
    switch (format) {
    case OutputFormat::Wma: return "128";
    case OutputFormat::Amr: return "7.4";
    case OutputFormat::Wav: return QT_TRANSLATE_NOOP("MainWindow", "PCM");
    case OutputFormat::Flac: return QT_TRANSLATE_NOOP("MainWindow", "Lossless");
    default: return QT_TRANSLATE_NOOP("MainWindow", "Auto");
    }
}

QString Translated(const char* text)
{
    return QCoreApplication::translate("MainWindow", text);
}

} // namespace

FormatControls::FormatControls(QComboBox& format, QComboBox& bitrate, QComboBox& rate, QComboBox& channels)
    : QObject(&format)
    , m_format(format)
    , m_bitrate(bitrate)
    , m_rate(rate)
    , m_channels(channels)
{
    connect(&m_format, &QComboBox::currentIndexChanged, this, &FormatControls::follow);
}

QString FormatControls::shownInstead(int formatIndex, int setting)
{
    const auto which = static_cast<AudioSetting>(setting);
    if (FormatUsesSetting(formatIndex, which))
        return {};
    switch (which) {
    case AudioSetting::Bitrate: return Translated(BitrateInstead(FormatAt(formatIndex)));
    case AudioSetting::Rate:
        if (const auto rate = FixedRate(formatIndex))
            return QString::number(*rate);
        return Translated(Input);
    case AudioSetting::Channels:
        if (const auto channels = FixedChannels(formatIndex))
            return Translated(*channels == 1 ? "Mono" : "Stereo");
        return Translated(Input);
    }
    return {};
}

int& FormatControls::stored(const QComboBox& list)
{
    return &list == &m_bitrate ? m_bitrateChoice : &list == &m_rate ? m_rateChoice : m_channelsChoice;
}

int FormatControls::choice(const QComboBox& list) const
{
    return list.isEnabled() ? list.currentIndex() : const_cast<FormatControls*>(this)->stored(list);
}

void FormatControls::setChoice(QComboBox& list, int position)
{
    if (list.isEnabled())
        list.setCurrentIndex(position);
    else
        stored(list) = position;
}

void FormatControls::follow()
{
    const int format = m_format.currentIndex();
    const std::pair<QComboBox*, AudioSetting> lists[] = {
        {&m_bitrate, AudioSetting::Bitrate}, {&m_rate, AudioSetting::Rate}, {&m_channels, AudioSetting::Channels}};
    for (const auto& [list, setting] : lists) {
        const QString instead = shownInstead(format, static_cast<int>(setting));
        if (instead.isEmpty() && !list->isEnabled()) {
            list->setEnabled(true);
            list->setCurrentIndex(stored(*list));
        } else if (!instead.isEmpty()) {
            if (list->isEnabled())
                stored(*list) = list->currentIndex();
            list->setEnabled(false);
            list->setPlaceholderText(instead);
            list->setCurrentIndex(-1);
        }
    }
    // Opus takes no more than OpusMaxKbps: the higher entries cannot be chosen, and a choice
    // above it comes down to what will be written.
    auto* model = qobject_cast<QStandardItemModel*>(m_bitrate.model());
    const bool opus = FormatAt(format) == OutputFormat::Opus;
    int highest = -1;
    for (int i = 0; model && i < m_bitrate.count(); ++i) {
        const bool allowed = !opus || m_bitrate.itemText(i).toInt() <= OpusMaxKbps;
        model->item(i)->setEnabled(allowed);
        if (allowed)
            highest = i;
    }
    if (opus && m_bitrate.currentIndex() > highest)
        m_bitrate.setCurrentIndex(highest);
}

} // namespace brisquel
