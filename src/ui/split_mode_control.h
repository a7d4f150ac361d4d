#pragma once

#include "engine/split_plan.h"

#include <QList>
#include <QObject>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace brisquel {

class Desktop;

// The split rows of the panel: the mode list on top, the mode's own values below it. Every N
// and Every N near a pause use the panel's length and unit; the others hide them and show
// theirs (the number of parts, the cut times or the file of them). By chapters keeps the
// length for files that have no chapter marks.
class SplitModeControl : public QObject
{
    Q_OBJECT

public:
    // The controls become children of `form`; `length` and `unit` are the panel's.
    SplitModeControl(QWidget& form, Desktop& desktop, QLineEdit& length, QComboBox& unit);

    // The mode's position in the list, as setup.ini keeps it.
    int modePosition() const;
    // A position that names no entry leaves the mode as it is.
    void setModePosition(int position);
    // The value of the mode shown: the near-pause window in the split's unit, the number of
    // parts, the cut times or the name of their file; empty for the others.
    std::string argumentText() const;
    void setArgumentText(const std::string& text);

    // The mode as the batch takes it, without the pause settings of the options. A value
    // that cannot be read gives none (no window, no parts, no cuts), which the start refuses.
    SplitMode splitMode() const;

    // Picks the file of cut times; a cancelled pick leaves the text as it was.
    void chooseCutFile();

    // The controls of the rows, the list first.
    QList<QWidget*> tabOrder() const;

private:
    void showMode();
    SplitKind kindShown() const;
    QLineEdit* argumentBox() const;

    QWidget& m_form;
    Desktop& m_desktop;
    QLineEdit& m_length;
    QComboBox& m_unit;
    QComboBox* m_cmbSplitMode;
    QLabel* m_lblNearPause;
    QLineEdit* m_txtNearPause;
    QLineEdit* m_txtParts;
    QLabel* m_lblParts;
    QLineEdit* m_txtCuts;
    QPushButton* m_cmdCuts;
    QLabel* m_lblPauses;
    QLabel* m_lblNoChapters;
};

} // namespace brisquel
