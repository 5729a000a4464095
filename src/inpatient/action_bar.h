#pragma once

#include <QWidget>
#include <array>

class QLabel;
class QToolButton;

namespace inpatient {

// The workspace's action bar: the flat buttons cmdOption 0 to 7 with their captions
// lblDischarge 0 to 7 beneath, and the first statement button with lblDischarge 8.
class ActionBar : public QWidget {
    Q_OBJECT
public:
    explicit ActionBar(QWidget* parent = nullptr);

    std::array<QToolButton*, 8> cmdOption;
    std::array<QLabel*, 9> lblDischarge;
    QToolButton* cmdStatementOfAccounts0;
};

} // namespace inpatient
