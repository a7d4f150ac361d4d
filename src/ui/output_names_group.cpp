/*
 * A card-painted group of two options: the template that names split pieces, and what to do with
 * pieces already present. load() copies the option values into the controls. store() checks the
 * template; on an error it warns, puts the focus back on the box and returns false with both
 * options left as they were; otherwise it writes both values back. focusOrder() gives the two
 * controls in tab order.
 */
#include "ui/output_names_group.h"

#include "engine/name_template.h"
#include "platform/desktop.h"
#include "settings/option_values.h"
#include "ui/card_painting.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace brisquel {

namespace {

// Positions in the group's own coordinates, each caption just above its control.
constexpr QRect NameCaption{16, 8, 160, 14};
constexpr QRect NameBox{16, 26, 163, 20};
constexpr QRect ExistingCaption{16, 54, 160, 14};
constexpr QRect ExistingList{16, 72, 163, 20};

QLabel* Caption(const char* text, const QRect& geometry, QWidget* parent)
{
    // Callers mark the text with QT_TRANSLATE_NOOP in the "Options" context and it is translated
    // here in that same context, so the two must agree.
    auto* label = new QLabel(QCoreApplication::translate("Options", text), parent);
    label->setStyleSheet(QStringLiteral("color: #5B6B80; background: transparent;"));
    QFont font = label->font();
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    label->setGeometry(geometry);
    return label;
}

} // namespace

OutputNamesGroup::OutputNamesGroup(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("grpNames"));
    QLabel* name = Caption(QT_TRANSLATE_NOOP("Options", "Piece names:"), NameCaption, this);
    m_txtName = new QLineEdit(this);
    m_txtName->setObjectName(QStringLiteral("txtName"));
    m_txtName->setGeometry(NameBox);
    // An empty box is stored as empty; the placeholder shows the default template, which the
    // tooltip says is then used.
    m_txtName->setPlaceholderText(QString::fromLatin1(DefaultNameTemplate));
    m_txtName->setToolTip(QCoreApplication::translate(
        "Options", "{base} the file's name, {n} the piece's number from 0, {k} from 1, {N} the number of "
                   "pieces, {title}, {artist}, {album}, {track}; {n:05} pads to five digits. Empty: {base}{n:05}, "
                   "or {k:02} - {title} for pieces with titles."));
    name->setBuddy(m_txtName);

    QLabel* existing = Caption(QT_TRANSLATE_NOOP("Options", "Pieces already there:"), ExistingCaption, this);
    m_cmbExisting = new QComboBox(this);
    m_cmbExisting->setObjectName(QStringLiteral("cmbExisting"));
    m_cmbExisting->setGeometry(ExistingList);
    // In the order of the stored values.
    m_cmbExisting->addItems({QCoreApplication::translate("Options", "Replace them"),
                             QCoreApplication::translate("Options", "Skip the file"),
                             QCoreApplication::translate("Options", "Keep both")});
    m_cmbExisting->setToolTip(QCoreApplication::translate(
        "Options", "Replace: the file's earlier pieces that the new set lacks are removed too. Skip: a file whose first "
                   "piece is there is left out. Keep both: the new pieces are numbered, as \"a (2)00000.mp3\"."));
    existing->setBuddy(m_cmbExisting);
}

void OutputNamesGroup::load()
{
    m_txtName->setText(QString::fromStdString(NameTemplate));
    // A stored value outside 0 to 2 shows as the first choice.
    m_cmbExisting->setCurrentIndex(ExistingOutputsChoice >= 0 && ExistingOutputsChoice <= 2 ? ExistingOutputsChoice : 0);
}

bool OutputNamesGroup::store(Desktop& desktop)
{
    const std::string text = m_txtName->text().trimmed().toStdString();
    // An empty template skips the check; a non-empty, trimmed one is stored only when
    // NameTemplateError returns an empty message.
    if (const std::string error = text.empty() ? std::string() : NameTemplateError(text); !error.empty()) {
        desktop.showMessage(window(), Desktop::Icon::Warning, QCoreApplication::translate("Options", "Piece names:"),
                            QString::fromStdString(error));
        m_txtName->setFocus();
        return false;
    }
    NameTemplate = text;
    // currentIndex() is -1 when nothing is selected; max raises it to 0 before it is narrowed to
    // 16 bits.
    ExistingOutputsChoice = static_cast<std::int16_t>(std::max(0, m_cmbExisting->currentIndex()));
    return true;
}

QList<QWidget*> OutputNamesGroup::focusOrder() const
{
    return {m_txtName, m_cmbExisting};
}

void OutputNamesGroup::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PaintCard(p, rect());
}

} // namespace brisquel
