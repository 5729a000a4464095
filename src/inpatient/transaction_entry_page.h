#pragma once

#include <QWidget>

class QPushButton;

namespace inpatient {

// Page 2 "Transaction Entry": the entry grid and its side buttons.
class TransactionEntryPage : public QWidget {
    Q_OBJECT
public:
    explicit TransactionEntryPage(QWidget* parent = nullptr);

    // Runs each time the page becomes current.
    void OpenPage();

    QPushButton* cmdDiscount;
};

} // namespace inpatient
