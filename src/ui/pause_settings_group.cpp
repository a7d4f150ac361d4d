/*
 * Builds the options dialog's card of pause settings as three labelled spin boxes on a card it
 * paints itself, and moves values between the boxes and the shared option values. The constructor
 * lays out the rows from fixed pixel constants: labels start at the left margin and boxes sit
 * against the right margin. load must run after the dialog's scaling has set the group's font,
 * because it copies that font onto the controls before filling the boxes. store writes the boxes
 * back, turning the pause from seconds into milliseconds.
 */
#include "ui/pause_settings_group.h"

#include "settings/option_values.h"
#include "ui/card_painting.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>

#include <cmath>

namespace brisquel {
namespace {

// Row N's top is RowTop + N * RowPitch, so the three rows start at 28, 51 and 74 pixels.
constexpr int Margin = 16;
constexpr int RowTop = 28;
constexpr int RowPitch = 23;
constexpr int BoxWidth = 66;
constexpr int BoxHeight = 20;

QString Tr(const char* text)
{
    return QCoreApplication::translate("Options", text);
}

QLabel* MakeLabel(QWidget& parent, const char* name, const QString& text, const QRect& rect)
{
    auto* label = new QLabel(text, &parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("color: #5B6B80; background: transparent;"));
    label->setGeometry(rect);
    return label;
}

} // namespace

PauseSettingsGroup::PauseSettingsGroup(QWidget& dialog, const QRect& geometry)
    : QWidget(&dialog)
{
    setObjectName(QStringLiteral("grpPauses"));
    setGeometry(geometry);
    m_caption = MakeLabel(*this, "lblPauses", Tr(QT_TRANSLATE_NOOP("Options", "Pauses for splitting:")),
                          {Margin, 8, width() - 2 * Margin, 14});

    const int boxLeft = width() - Margin - BoxWidth;
    // Each label runs from the margin to 2 pixels short of its box. It is the box's buddy, so its
    // mnemonic focuses the box, and its text becomes the box's accessible name.
    const auto row = [&](int index, const char* name, const char* text, QAbstractSpinBox* box) {
        const int top = RowTop + index * RowPitch;
        QLabel* label = MakeLabel(*this, name, Tr(text), {Margin, top, boxLeft - Margin - 2, BoxHeight});
        label->setBuddy(box);
        box->setGeometry(boxLeft, top, BoxWidth, BoxHeight);
        box->setAccessibleName(Tr(text));
    };
    m_spnPause = new QDoubleSpinBox(this);
    m_spnPause->setObjectName(QStringLiteral("spnPause"));
    m_spnPause->setDecimals(2);
    // The option is kept in milliseconds but shown in seconds with two decimals, stepping by half
    // a second.
    m_spnPause->setRange(MinPauseMilliseconds / 1000.0, MaxPauseMilliseconds / 1000.0);
    m_spnPause->setSingleStep(0.5);
    m_spnPause->setSuffix(QStringLiteral(" s"));
    row(0, "lblPause", QT_TRANSLATE_NOOP("Options", "Shortest pause:"), m_spnPause);

    m_spnLevel = new QSpinBox(this);
    m_spnLevel->setObjectName(QStringLiteral("spnLevel"));
    // Levels run from MinPauseLevelDb up to 0 dB and are never positive.
    m_spnLevel->setRange(MinPauseLevelDb, 0);
    m_spnLevel->setSuffix(QStringLiteral(" dB"));
    row(1, "lblLevel", QT_TRANSLATE_NOOP("Options", "Quieter than:"), m_spnLevel);

    m_spnMinPiece = new QSpinBox(this);
    m_spnMinPiece->setObjectName(QStringLiteral("spnMinPiece"));
    m_spnMinPiece->setRange(0, MaxMinPieceSeconds);
    m_spnMinPiece->setSuffix(QStringLiteral(" s"));
    row(2, "lblMinPiece", QT_TRANSLATE_NOOP("Options", "Shortest piece:"), m_spnMinPiece);

    // Mouse events on the card or on any of its controls stop here and do not reach the dialog
    // behind.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setAttribute(Qt::WA_NoMousePropagation);
    setAttribute(Qt::WA_NoMousePropagation);
}

void PauseSettingsGroup::load()
{
    // The dialog's scaling sets the group's font; its controls take it from there, once.
    QFont caption = font();
    caption.setWeight(QFont::DemiBold);
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setFont(control == m_caption ? caption : font());
    m_spnPause->setValue(PauseMilliseconds / 1000.0);
    m_spnLevel->setValue(PauseLevelDb);
    m_spnMinPiece->setValue(MinPieceSeconds);
}

void PauseSettingsGroup::store() const
{
    // Rounds rather than truncates, so 1.23 s, held as a double just under that value, still gives
    // 1230 ms.
    PauseMilliseconds = static_cast<std::int32_t>(std::lround(m_spnPause->value() * 1000));
    PauseLevelDb = m_spnLevel->value();
    MinPieceSeconds = m_spnMinPiece->value();
}

QList<QWidget*> PauseSettingsGroup::tabOrder() const
{
    return {m_spnPause, m_spnLevel, m_spnMinPiece};
}

void PauseSettingsGroup::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PaintCard(p, rect());
}

} // namespace brisquel
