#pragma once

#include <QObject>

#include <functional>

class QLineEdit;

namespace accounts {

// Checks run when the focus leaves a box, as the boxes' validation would: a refusal (the check
// has said why) puts the focus back, and the button clicked to leave the box does nothing.
// Focus lost to another window runs no check.
class FieldChecks : public QObject {
public:
    explicit FieldChecks(QObject* parent) : QObject(parent) {}

    // `check` answers true to accept the box's text.
    void add(QLineEdit* box, std::function<bool()> check);

    // For a button's click: runs the check of the box that has the focus, and answers false
    // when that check, or the one that ran as the focus left a box for this click, refused.
    bool passed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool run(QLineEdit* box);

    std::vector<std::pair<QLineEdit*, std::function<bool()>>> m_checks;
    QLineEdit* m_refused = nullptr;
};

} // namespace accounts
