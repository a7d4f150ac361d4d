#pragma once

#include <QObject>
#include <QString>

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

    // What a list shows while the format ignores it; empty while it takes the choice.
    static QString shownInstead(int formatIndex, int setting);

private:
    void follow();
    int& stored(const QComboBox& list);

    QComboBox& m_format;
    QComboBox& m_bitrate;
    QComboBox& m_rate;
    QComboBox& m_channels;
    int m_bitrateChoice = -1;
    int m_rateChoice = -1;
    int m_channelsChoice = -1;
};

} // namespace brisquel
