#pragma once

#include <QStringList>
#include <QToolButton>
#include <QVector>
#include <QWidget>

class QLabel;

namespace workspace {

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

// What the workspaces' action bars differ in.
struct ActionBarSettings {
    // One flat button cmdOption(i) per caption lblDischarge(i).
    QStringList captions;
    // The button with a drop-down part ("Reports").
    int dropDownButton;
    // Not empty: the first statement button stands last, captioned by the next lblDischarge.
    QString statementCaption;
};
ActionBarSettings inPatientActions();
ActionBarSettings outPatientActions();

// A workspace's action bar: the buttons cmdOption, each with its picture and its caption
// lblDischarge on its face, and (in-patient) the first statement button with the last caption.
// The pointer over an enabled action button highlights its caption.
class ActionBar : public QWidget {
    Q_OBJECT
public:
    explicit ActionBar(QWidget* parent = nullptr,
                       const ActionBarSettings& settings = inPatientActions());

    // Caption `index` yellow and underlined, the other action captions white and plain;
    // -1 highlights none. "Billing Letter" is never highlighted.
    void highlight(int index);
    // The keyboard goes to the first enabled command: where the clerk goes on once a bill has
    // opened, closed or been recalled.
    void focusFirstCommand();

    QVector<FlatButton*> cmdOption;
    QVector<QLabel*> lblDischarge;
    QToolButton* cmdStatementOfAccounts0 = nullptr;

signals:
    void clicked(int index);
    void dropDownClicked(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace workspace
