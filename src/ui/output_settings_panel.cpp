/*
 * Builds the main window's output controls over the skin, and reads and writes them for the
 * settings file and for each conversion. The constructor places each combo box and text box at its
 * layout rectangle and wires Browse to chooseOutputFolder. It hands the split text and unit list
 * to a SplitModeControl, and the four format lists to a FormatControls. Of those four lists, only
 * the format list is read and set through the box's own index. Bitrate, rate and channels go
 * through FormatControls' choice and setChoice. Paths cross the interface as std::string in both
 * directions.
 */
#include "ui/output_settings_panel.h"

#include "input/get_file.h"
#include "platform/desktop.h"
#include "settings/output_choices.h"
#include "ui/format_controls.h"
#include "ui/pick_folder.h"
#include "ui/picker_folders.h"
#include "ui/main_window_layout.h"
#include "ui/split_mode_control.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

namespace brisquel {
namespace {

// Creates a combo box owned by `form` at a fixed rectangle, with as many visible items as entries
// so the popup lists them all at once. The tooltip is translated in the MainWindow context when
// the box is made, so callers pass it marked with QT_TRANSLATE_NOOP; a null tooltip leaves the box
// without one.
QComboBox* MakeList(QWidget& form, const char* name, const QRect& rect, const QStringList& entries,
                    const char* tooltip)
{
    auto* list = new QComboBox(&form);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(rect);
    list->addItems(entries);
    list->setMaxVisibleItems(entries.size());
    if (tooltip)
        list->setToolTip(QCoreApplication::translate("MainWindow", tooltip));
    return list;
}

// Turns a fixed array of Latin-1 choice texts into items in array order, so item N is choices[N].
// The length is passed along because a string_view need not end in a null character.
template <std::size_t N>
QStringList Entries(const std::array<std::string_view, N>& choices)
{
    QStringList list;
    for (const std::string_view choice : choices)
        list.append(QString::fromLatin1(choice.data(), static_cast<qsizetype>(choice.size())));
    return list;
}

// Same as MakeList for a line edit, except that the tooltip must not be null.
QLineEdit* MakeText(QWidget& form, const char* name, const QRect& rect, const char* tooltip)
{
    auto* text = new QLineEdit(&form);
    text->setObjectName(QString::fromLatin1(name));
    text->setGeometry(rect);
    text->setToolTip(QCoreApplication::translate("MainWindow", tooltip));
    return text;
}

} // namespace

OutputSettingsPanel::OutputSettingsPanel(QWidget& form, Desktop& desktop, PickerFolders& folders,
                                         std::string defaultFolder)
    : QObject(&form)
    , m_form(form)
    , m_desktop(desktop)
    , m_folders(folders)
    , m_defaultFolder(std::move(defaultFolder))
{
    // The split length starts as the text "30", and the unit list starts on its first entry,
    // Seconds.
    m_txtSplit = MakeText(form, "txtSplit", layout::Split, QT_TRANSLATE_NOOP("MainWindow", "Split Time Unit"));
    m_txtSplit->setText(QStringLiteral("30"));
    m_txtSplit->setAlignment(Qt::AlignCenter);
    m_cmbUnit = MakeList(form, "cmbUnit", layout::Unit,
                         {QCoreApplication::translate("MainWindow", "Seconds"),
                          QCoreApplication::translate("MainWindow", "Minutes"),
                          QCoreApplication::translate("MainWindow", "Hours")},
                         nullptr);
    // Format, bitrate and rate entries are not translated; bitrateText and rateText hand these
    // item texts on as they stand.
    m_cmbOF = MakeList(form, "cmbOF", layout::Format, Entries(FormatChoices), QT_TRANSLATE_NOOP("MainWindow", "Output Format"));
    m_cmbBR = MakeList(form, "cmbBR", layout::Bitrate, Entries(BitrateChoices), QT_TRANSLATE_NOOP("MainWindow", "Audio Bitrate"));
    m_cmbR = MakeList(form, "cmbR", layout::Rate, Entries(RateChoices), QT_TRANSLATE_NOOP("MainWindow", "Audio Rate"));
    m_cmbChannel = MakeList(
        form, "cmbChannel", layout::Channel,
        {QCoreApplication::translate("MainWindow", "Mono"), QCoreApplication::translate("MainWindow", "Stereo")},
        QT_TRANSLATE_NOOP("MainWindow", "MP3 Audio Channel(Stereo or Mono)"));
    m_txtPath = MakeText(form, "txtPath", layout::Path, QT_TRANSLATE_NOOP("MainWindow", "Select a Folder to Output"));
    m_cmdBrowse = new QPushButton(QCoreApplication::translate("MainWindow", "Browse"), &form);
    m_cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    m_cmdBrowse->setGeometry(layout::Browse);
    m_cmdBrowse->setCursor(Qt::PointingHandCursor);
    connect(m_cmdBrowse, &QPushButton::clicked, this, &OutputSettingsPanel::chooseOutputFolder);
    // Both helpers are made last, once every control they take by reference exists.
    m_splitMode = new SplitModeControl(form, desktop, *m_txtSplit, *m_cmbUnit);
    m_formatControls = new FormatControls(*m_cmbOF, *m_cmbBR, *m_cmbR, *m_cmbChannel);
}

// Sets the four format lists directly on the boxes, not through FormatControls. Channel index 1 is
// Stereo and unit index 0 is Seconds.
void OutputSettingsPanel::setDefaults()
{
    m_cmbOF->setCurrentIndex(0);
    m_cmbBR->setCurrentIndex(7);
    m_cmbR->setCurrentIndex(1);
    m_cmbChannel->setCurrentIndex(1);
    setFolderText(m_defaultFolder);
    m_cmbUnit->setCurrentIndex(0);
}

void OutputSettingsPanel::chooseOutputFolder()
{
    using Purpose = PickerFolders::Purpose;
    const QString shown = m_txtPath->text();
    const auto picked = PickFolder(m_desktop, &m_form, m_folders.startFolder(Purpose::OutputFolder, shown));
    setFolderText(picked ? *picked : m_defaultFolder);
    // The picker opens where PickerFolders says for the output purpose, given the folder now
    // shown. A cancel puts the default folder in the box. The box text is then checked: when it is
    // a folder, a picked one is remembered for the next Browse, and the default after a cancel is
    // not. Otherwise, for example when the narrow code page turned a character into "?", the
    // default is restored and the message names it.
    if (FolderExists(folderText())) {
        if (picked)
            m_folders.remember(Purpose::OutputFolder, m_txtPath->text());
        return;
    }
    setFolderText(m_defaultFolder);
    m_desktop.showMessage(
        &m_form, Desktop::Icon::None, QCoreApplication::translate("MainWindow", "Path"),
        QCoreApplication::translate("MainWindow", "The path has unknown characters.\r\nChanged to the default path %1.")
            .arg(QString::fromStdString(m_defaultFolder)));
}

// Maps a SetupSettings list to its combo box. Format, and any value outside the enum, falls
// through to the format list.
QComboBox* OutputSettingsPanel::list(List which) const
{
    switch (which) {
    case List::Bitrate: return m_cmbBR;
    case List::SampleRate: return m_cmbR;
    case List::Channels: return m_cmbChannel;
    case List::Format: break;
    }
    return m_cmbOF;
}

int OutputSettingsPanel::listPosition(List which) const
{
    // For bitrate, rate and channels the position is FormatControls' choice for that box, not the
    // box's current index.
    return which == List::Format ? m_cmbOF->currentIndex() : m_formatControls->choice(*list(which));
}

void OutputSettingsPanel::setListPosition(List which, int position)
{
    QComboBox* box = list(which);
    // Positions outside -1..count-1 are dropped and leave the control as it was. A -1 is passed
    // on; for the format box it clears the selection.
    if (position < -1 || position >= box->count())
        return;
    if (which == List::Format)
        box->setCurrentIndex(position);
    else
        m_formatControls->setChoice(*box, position);
}

std::string OutputSettingsPanel::folderText() const
{
    return m_txtPath->text().toStdString();
}

void OutputSettingsPanel::setFolderText(const std::string& text)
{
    m_txtPath->setText(QString::fromStdString(text));
    // setText leaves the cursor at the end; moving it to 0 makes a long path show its start.
    m_txtPath->setCursorPosition(0);
}

int OutputSettingsPanel::formatIndex() const { return m_cmbOF->currentIndex(); }
int OutputSettingsPanel::channelIndex() const { return m_formatControls->choice(*m_cmbChannel); }
int OutputSettingsPanel::unitIndex() const { return m_cmbUnit->currentIndex(); }

// A list the format ignores still answers with the user's choice: the conversion ignores it too.
std::string OutputSettingsPanel::bitrateText() const
{
    return m_cmbBR->itemText(m_formatControls->choice(*m_cmbBR)).toStdString();
}
std::string OutputSettingsPanel::rateText() const { return m_cmbR->itemText(m_formatControls->choice(*m_cmbR)).toStdString(); }
std::string OutputSettingsPanel::splitText() const { return m_txtSplit->text().toStdString(); }

SplitMode OutputSettingsPanel::splitMode() const { return m_splitMode->splitMode(); }

std::optional<SetupSettings::Split> OutputSettingsPanel::split() const
{
    // Always gives a value; the optional comes from the SetupSettings interface. The length is the
    // raw text and is not checked to be a number.
    return Split{splitText(), unitIndex(), m_splitMode->modePosition(), m_splitMode->argumentText()};
}

void OutputSettingsPanel::setSplit(const Split& split)
{
    m_txtSplit->setText(QString::fromStdString(split.length));
    // An out-of-range unit leaves the unit as it was, while the length, mode and argument are
    // still applied.
    if (split.unit >= 0 && split.unit < m_cmbUnit->count())
        m_cmbUnit->setCurrentIndex(split.unit);
    m_splitMode->setModePosition(split.mode);
    m_splitMode->setArgumentText(split.argument);
}

QList<QWidget*> OutputSettingsPanel::tabOrder() const
{
    // The split length stays last: the list's Tab reaches it first.
    return m_splitMode->tabOrder()
        + QList<QWidget*>{m_cmbUnit, m_cmbOF, m_cmbBR, m_cmbR, m_cmbChannel, m_txtPath, m_cmdBrowse, m_txtSplit};
}

} // namespace brisquel
