#pragma once

#include <QWidget>

namespace inpatient {

// Page 2 "Transaction Entry": the entry grid and its side buttons.
class TransactionEntryPage : public QWidget {
    Q_OBJECT
public:
    explicit TransactionEntryPage(QWidget* parent = nullptr);
};

} // namespace inpatient
