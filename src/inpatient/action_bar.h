#pragma once

#include <QToolButton>
#include <QWidget>
#include <array>

class QLabel;

namespace inpatient {

// A flat picture button whose drop-down part raises its own event instead of showing a menu
// below the button.
class FlatButton : public QToolButton {
    Q_OBJECT
public:
    using QToolButton::QToolButton;

signals:
    void dropDownClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The workspace's action bar: the buttons cmdOption 0 to 7, each with its picture and its caption
// lblDischarge 0 to 7 on its face, and the first statement button with lblDischarge 8. The
// pointer over an enabled action button highlights its caption.
class ActionBar : public QWidget {
    Q_OBJECT
public:
    explicit ActionBar(QWidget* parent = nullptr);

    // Caption `index` yellow and underlined, the other action captions white and plain;
    // -1 highlights none. "Billing Letter" is never highlighted.
    void highlight(int index);

    std::array<FlatButton*, 8> cmdOption;
    std::array<QLabel*, 9> lblDischarge;
    QToolButton* cmdStatementOfAccounts0;

signals:
    void clicked(int index);
    void dropDownClicked(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace inpatient
