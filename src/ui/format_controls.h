#pragma once

#include <QObject>
#include <array>
#include <cstddef>

class QComboBox;

namespace brisquel {

// Keeps the bitrate, rate and channel lists honest about the chosen format: a list whose
// value the format ignores is disabled and shows what the format writes instead ("8000",
// "Input"), and the user's own choice comes back with a format that takes it. That choice,
// not what a disabled list shows, is what setup.ini keeps and the conversion reads.
class FormatControls : public QObject
{
    Q_OBJECT

public:
    FormatControls(QComboBox& format, QComboBox& bitrate, QComboBox& rate, QComboBox& channels);

    // The user's choice in one of the three lists, whether or not it is shown.
    int choice(const QComboBox& list) const;
    void setChoice(QComboBox& list, int position);

private:
    void follow();
    // The list's place in m_lists and m_choices.
    std::size_t slotOf(const QComboBox& list) const;

    QComboBox& m_format;
    // Bitrate, rate, channels: in the order of AudioSetting.
    std::array<QComboBox*, 3> m_lists;
    // Each list's choice while it is disabled.
    std::array<int, 3> m_choices{-1, -1, -1};
};

} // namespace brisquel
