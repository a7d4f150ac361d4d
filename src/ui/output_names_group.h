#pragma once

#include <QList>
#include <QWidget>

class QComboBox;
class QLineEdit;

namespace brisquel {

class Desktop;

// The options dialog's card for output names: the template pieces are named by, and what a
// batch does with pieces already in the output folder (options.ini lines 11 and 12).
class OutputNamesGroup : public QWidget
{
    Q_OBJECT

public:
    explicit OutputNamesGroup(QWidget* parent);

    // Fills the controls from the option values.
    void load();
    // Stores the controls in the option values; false, after telling why, when the template
    // cannot be used (the values stay as they were).
    bool store(Desktop& desktop);
    // Its controls in the order Tab reaches them.
    QList<QWidget*> focusOrder() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLineEdit* m_txtName = nullptr;
    QComboBox* m_cmbExisting = nullptr;
};

} // namespace brisquel
