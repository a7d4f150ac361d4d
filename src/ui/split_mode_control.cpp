/*
 * Builds the split controls as children of the form and shows only those the chosen mode uses. The
 * mode is read by its position in the list, which kindShown maps through Modes, so the list must
 * keep Modes' order. argumentBox picks the edit that holds the mode's value; argumentText and
 * setArgumentText use it to save and restore that value, and splitMode parses it into a SplitMode
 * for the batch. A change of selection runs showMode, which also shows or hides the panel's length
 * and unit, both owned elsewhere.
 */
#include "ui/split_mode_control.h"

#include "engine/given_cuts.h"
#include "engine/number_text.h"
#include "platform/desktop.h"
#include "ui/main_window_layout.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace brisquel {
namespace {

struct ModeEntry
{
    SplitKind kind;
    const char* name;
};

// setup.ini keeps the position, so a new mode goes at the end. A cue sheet is no choice of
// the list: its entry brings its cuts.
constexpr std::array<ModeEntry, 6> Modes{{
    {SplitKind::Every, QT_TRANSLATE_NOOP("MainWindow", "Split every")},
    {SplitKind::NearPause, QT_TRANSLATE_NOOP("MainWindow", "Split every, near a pause")},
    {SplitKind::AtPauses, QT_TRANSLATE_NOOP("MainWindow", "Split at every pause")},
    {SplitKind::Parts, QT_TRANSLATE_NOOP("MainWindow", "Split into equal parts")},
    {SplitKind::AtTimes, QT_TRANSLATE_NOOP("MainWindow", "Split at given times")},
    {SplitKind::Chapters, QT_TRANSLATE_NOOP("MainWindow", "Split by chapters")},
}};

// The upper bound of the parts validator.
constexpr int MaxParts = 10000;

QString Tr(const char* text)
{
    return QCoreApplication::translate("MainWindow", text);
}

// Creates a child of `form` with a fixed geometry. WA_NoMousePropagation stops mouse events the
// control does not take from reaching the form. A null `tip` leaves both the tool tip and the
// accessible name unset.
template <typename T>
T* Make(QWidget& form, const char* name, const QRect& rect, const char* tip)
{
    auto* control = new T(&form);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(rect);
    control->setAttribute(Qt::WA_NoMousePropagation);
    if (tip) {
        control->setToolTip(Tr(tip));
        control->setAccessibleName(Tr(tip));
    }
    return control;
}

QLabel* MakeCaption(QWidget& form, const char* name, const QRect& rect, const QString& text)
{
    auto* label = Make<QLabel>(form, name, rect, nullptr);
    label->setText(text);
    // A muted colour on a transparent background, so whatever lies behind the label shows through.
    label->setStyleSheet(QStringLiteral("color: #5B6B80; background: transparent;"));
    return label;
}

// The seconds of one unit of the unit list: seconds, minutes, hours.
double UnitSeconds(int unitIndex)
{
    // Index 0 is seconds, 1 is minutes, and any other index is hours: a window of 2 with minutes
    // chosen gives 120 seconds.
    return unitIndex == 0 ? 1 : unitIndex == 1 ? 60 : 3600;
}

} // namespace

// The form is the QObject parent, so this object is destroyed along with the form.
SplitModeControl::SplitModeControl(QWidget& form, Desktop& desktop, QLineEdit& length, QComboBox& unit)
    : QObject(&form)
    , m_form(form)
    , m_desktop(desktop)
    , m_length(length)
    , m_unit(unit)
{
    m_cmbSplitMode = Make<QComboBox>(form, "cmbSplitMode", layout::SplitMode, QT_TRANSLATE_NOOP("MainWindow", "How files are split"));
    for (const ModeEntry& mode : Modes)
        m_cmbSplitMode->addItem(Tr(mode.name), static_cast<int>(mode.kind));

    m_lblNearPause = MakeCaption(form, "lblNearPause", layout::NearPauseSign, QStringLiteral("±"));
    m_lblNearPause->setAlignment(Qt::AlignCenter);
    m_txtNearPause = Make<QLineEdit>(form, "txtNearPause", layout::NearPauseWindow,
                                     QT_TRANSLATE_NOOP("MainWindow", "How far a cut may move to reach a pause, in the split's unit"));
    m_txtNearPause->setText(QStringLiteral("2"));
    m_txtNearPause->setAlignment(Qt::AlignCenter);

    m_txtParts = Make<QLineEdit>(form, "txtParts", layout::Parts, QT_TRANSLATE_NOOP("MainWindow", "Number of parts"));
    m_txtParts->setText(QStringLiteral("2"));
    m_txtParts->setAlignment(Qt::AlignCenter);
    // Limits the text to whole numbers from 1 to MaxParts; splitMode checks hasAcceptableInput
    // against this.
    m_txtParts->setValidator(new QIntValidator(1, MaxParts, m_txtParts));
    m_lblParts = MakeCaption(form, "lblParts", layout::PartsCaption, Tr(QT_TRANSLATE_NOOP("MainWindow", "parts of equal length")));

    m_txtCuts = Make<QLineEdit>(form, "txtCuts", layout::CutTimes,
                                QT_TRANSLATE_NOOP("MainWindow", "Times to split at ([hh:]mm:ss, separated by commas), or a file of them"));
    m_txtCuts->setPlaceholderText(QStringLiteral("1:30, 4:05.5"));
    m_cmdCuts = Make<QPushButton>(form, "cmdCuts", layout::CutFile, QT_TRANSLATE_NOOP("MainWindow", "Choose a file of cut times"));
    m_cmdCuts->setText(QStringLiteral("..."));
    m_cmdCuts->setCursor(Qt::PointingHandCursor);

    m_lblPauses = MakeCaption(form, "lblPauses", layout::PausesHint,
                              Tr(QT_TRANSLATE_NOOP("MainWindow", "Pause length and level: see Setting")));
    // A file without chapter marks is cut by the length beside it.
    m_lblNoChapters = MakeCaption(form, "lblNoChapters", layout::NoChaptersCaption,
                                  Tr(QT_TRANSLATE_NOOP("MainWindow", "if none")));
    m_lblNoChapters->setToolTip(Tr(QT_TRANSLATE_NOOP("MainWindow", "Files without chapter marks are split by this length")));

    connect(m_cmbSplitMode, &QComboBox::currentIndexChanged, this, &SplitModeControl::showMode);
    connect(m_cmdCuts, &QPushButton::clicked, this, &SplitModeControl::chooseCutFile);
    // The first addItem already made index 0 current, so this emits no change, and showMode is
    // called directly to set the first visibility.
    m_cmbSplitMode->setCurrentIndex(0);
    showMode();
}

int SplitModeControl::modePosition() const
{
    return m_cmbSplitMode->currentIndex();
}

void SplitModeControl::setModePosition(int position)
{
    // A negative or too large position is ignored, so a bad setup.ini value keeps the current
    // mode.
    if (position >= 0 && position < m_cmbSplitMode->count())
        m_cmbSplitMode->setCurrentIndex(position);
}

SplitKind SplitModeControl::kindShown() const
{
    const int position = modePosition();
    // An empty list (-1) or a position past Modes falls back to Every.
    return position >= 0 && position < static_cast<int>(Modes.size()) ? Modes[position].kind : SplitKind::Every;
}

QLineEdit* SplitModeControl::argumentBox() const
{
    switch (kindShown()) {
    case SplitKind::NearPause: return m_txtNearPause;
    case SplitKind::Parts: return m_txtParts;
    case SplitKind::AtTimes: return m_txtCuts;
    // Every, AtPauses and Chapters have no edit of their own.
    default: return nullptr;
    }
}

std::string SplitModeControl::argumentText() const
{
    const QLineEdit* box = argumentBox();
    return box ? box->text().toStdString() : std::string();
}

void SplitModeControl::setArgumentText(const std::string& text)
{
    if (QLineEdit* box = argumentBox()) {
        box->setText(QString::fromStdString(text));
        // Moving the cursor to the start shows the beginning of a long value, such as a file path.
        box->setCursorPosition(0);
    }
}

SplitMode SplitModeControl::splitMode() const
{
    SplitMode mode;
    mode.kind = kindShown();
    switch (mode.kind) {
    case SplitKind::NearPause: {
        // A comma is the decimal point of many languages.
        const auto window = ParseNumber(m_txtNearPause->text().replace(u',', u'.').toStdString());
        // "1,5" with minutes chosen gives 1.5 x 60 = 90 seconds; a value that is zero, negative or
        // unreadable gives 0.
        mode.windowSeconds = window && *window > 0 ? *window * UnitSeconds(m_unit.currentIndex()) : 0;
        break;
    }
    // Text that fails the validator gives 0 parts.
    case SplitKind::Parts: mode.parts = m_txtParts->hasAcceptableInput() ? m_txtParts->text().toInt() : 0; break;
    case SplitKind::AtTimes: {
        GivenCutsResult given = ReadGivenCutValue(m_txtCuts->text().trimmed().toStdString());
        // When the value cannot be read, mode.cuts stays empty.
        if (given.error.empty())
            mode.cuts = std::move(given.cuts);
        break;
    }
    default: break;
    }
    return mode;
}

void SplitModeControl::chooseCutFile()
{
    Desktop::FileRequest request;
    request.title = Tr(QT_TRANSLATE_NOOP("MainWindow", "Choose a file of cut times"));
    const QFileInfo shown(m_txtCuts->text().trimmed());
    // The dialog starts in the folder of the file already named only when the text is not empty
    // and the path exists; otherwise request.folder is left unset.
    if (!m_txtCuts->text().trimmed().isEmpty() && shown.exists())
        request.folder = shown.absolutePath();
    request.filters = {Tr(QT_TRANSLATE_NOOP("MainWindow", "Cut lists (*.txt)")),
                       Tr(QT_TRANSLATE_NOOP("MainWindow", "All files (*)"))};
    request.mustExist = true;
    // No answer, such as a cancelled dialog, leaves the text unchanged.
    if (const auto answer = m_desktop.openFile(&m_form, request)) {
        m_txtCuts->setText(answer->files.front());
        m_txtCuts->setCursorPosition(0);
    }
}

void SplitModeControl::showMode()
{
    const SplitKind kind = kindShown();
    // Chapters keeps the length and unit visible because they split files that have no chapter
    // marks.
    const bool byLength = kind == SplitKind::Every || kind == SplitKind::NearPause || kind == SplitKind::Chapters;
    m_length.setVisible(byLength);
    m_unit.setVisible(byLength);
    m_lblNearPause->setVisible(kind == SplitKind::NearPause);
    m_txtNearPause->setVisible(kind == SplitKind::NearPause);
    m_txtParts->setVisible(kind == SplitKind::Parts);
    m_lblParts->setVisible(kind == SplitKind::Parts);
    m_txtCuts->setVisible(kind == SplitKind::AtTimes);
    m_cmdCuts->setVisible(kind == SplitKind::AtTimes);
    m_lblPauses->setVisible(kind == SplitKind::AtPauses);
    m_lblNoChapters->setVisible(kind == SplitKind::Chapters);
}

QList<QWidget*> SplitModeControl::tabOrder() const
{
    // Lists every edit whatever the mode; widgets that showMode hides cannot take focus, so
    // tabbing skips them.
    return {m_cmbSplitMode, m_txtNearPause, m_txtParts, m_txtCuts, m_cmdCuts};
}

} // namespace brisquel
