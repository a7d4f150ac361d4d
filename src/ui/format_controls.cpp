/*
 * Keeps the three setting lists in step with the format list: each change of format runs follow,
 * which asks ShownInstead whether the format ignores each setting. An ignored list is disabled,
 * shows a placeholder and has its index kept in m_choices. A list the format takes again is
 * enabled with that kept index. choice and setChoice read and write whichever place holds the
 * user's value, so callers never see the placeholder's -1. follow then limits the bitrate entries
 * while Opus is chosen.
 */
#include "ui/format_controls.h"

#include "engine/command_lines.h"
#include "engine/written_audio.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QStandardItemModel>

#include <algorithm>

namespace brisquel {
namespace {

constexpr const char* Input = QT_TRANSLATE_NOOP("MainWindow", "Input");

// What a format writes in place of the bitrate choice, where it ignores it.
const char* BitrateInstead(OutputFormat format)
{
    // The two numbers are not marked for translation; QCoreApplication::translate returns a text
    // it has no translation for unchanged.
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

// What a list shows while the format ignores its setting; empty while the format takes it.
QString ShownInstead(int formatIndex, AudioSetting setting)
{
    if (FormatUsesSetting(formatIndex, setting))
        return {};
    switch (setting) {
    case AudioSetting::Bitrate: return Translated(BitrateInstead(FormatAt(formatIndex)));
    case AudioSetting::Rate:
        // A format with a fixed rate shows that number; one that keeps the input's rate shows the
        // translated word Input.
        if (const auto rate = FixedRate(formatIndex))
            return QString::number(*rate);
        return Translated(Input);
    case AudioSetting::Channels:
        if (const auto channels = FixedChannels(formatIndex))
            return Translated(*channels == 1 ? "Mono" : "Stereo");
        return Translated(Input);
    }
    // Reached only for a value outside the three settings.
    return {};
}

} // namespace

// Parented to the format list, so it is deleted along with that list.
FormatControls::FormatControls(QComboBox& format, QComboBox& bitrate, QComboBox& rate, QComboBox& channels)
    : QObject(&format)
    , m_format(format)
    , m_lists{&bitrate, &rate, &channels}
{
    connect(&m_format, &QComboBox::currentIndexChanged, this, &FormatControls::follow);
}

std::size_t FormatControls::slotOf(const QComboBox& list) const
{
    // A list that is none of the three gives 3, which at() in the callers rejects with
    // std::out_of_range.
    return static_cast<std::size_t>(std::find(m_lists.begin(), m_lists.end(), &list) - m_lists.begin());
}

int FormatControls::choice(const QComboBox& list) const
{
    return list.isEnabled() ? list.currentIndex() : m_choices.at(slotOf(list));
}

void FormatControls::setChoice(QComboBox& list, int position)
{
    if (list.isEnabled())
        list.setCurrentIndex(position);
    else
        m_choices.at(slotOf(list)) = position;
}

void FormatControls::follow()
{
    const int format = m_format.currentIndex();
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        QComboBox& list = *m_lists[i];
        const QString instead = ShownInstead(format, static_cast<AudioSetting>(i));
        // A list that is enabled and still taken is left alone, so its current choice stays as the
        // user set it.
        if (instead.isEmpty() && !list.isEnabled()) {
            list.setEnabled(true);
            list.setCurrentIndex(m_choices[i]);
        } else if (!instead.isEmpty()) {
            // The index is saved only from an enabled list: a list that is already disabled shows
            // -1, which would overwrite the kept choice.
            if (list.isEnabled())
                m_choices[i] = list.currentIndex();
            list.setEnabled(false);
            list.setPlaceholderText(instead);
            // Index -1 clears the selection, so the combo box shows its placeholder text.
            list.setCurrentIndex(-1);
        }
    }
    // Opus takes no more than OpusMaxKbps: the higher entries cannot be chosen, and a choice
    // above it comes down to what will be written.
    QComboBox& bitrate = *m_lists[0];
    auto* model = qobject_cast<QStandardItemModel*>(bitrate.model());
    const bool opus = FormatAt(format) == OutputFormat::Opus;
    int highest = -1;
    for (int i = 0; model && i < bitrate.count(); ++i) {
        // An entry text that is not a number reads as 0 and so stays allowed.
        const bool allowed = !opus || bitrate.itemText(i).toInt() <= OpusMaxKbps;
        model->item(i)->setEnabled(allowed);
        if (allowed)
            highest = i;
    }
    // highest is the index of the last allowed entry, so a choice past it drops back to that
    // entry.
    if (opus && bitrate.currentIndex() > highest)
        bitrate.setCurrentIndex(highest);
}

} // namespace brisquel
