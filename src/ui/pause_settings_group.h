#pragma once

#include <QWidget>

class QDoubleSpinBox;
class QLabel;
class QSpinBox;

namespace brisquel {

// The options dialog's card of the pause settings: the shortest pause, how quiet it is, and
// the shortest piece that cutting at every pause leaves. It paints its own card.
class PauseSettingsGroup : public QWidget
{
    Q_OBJECT

public:
    explicit PauseSettingsGroup(QWidget& dialog, const QRect& geometry);

    // Fills the controls from the option values.
    void load();
    // Stores the controls into the option values.
    void store() const;

    // The controls in their tab order.
    QList<QWidget*> tabOrder() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_caption;
    QDoubleSpinBox* m_spnPause;
    QSpinBox* m_spnLevel;
    QSpinBox* m_spnMinPiece;
};

} // namespace brisquel
