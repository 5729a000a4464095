#pragma once

#include "workspace/entry_page.h"

class QLabel;
class QPushButton;

namespace inpatient {

using TransactionEntryWindow = workspace::TransactionEntryWindow;

// Page 2 "Transaction Entry" of the in-patient workspace: the shared entry page with the
// room's hourly rate, the special procedures and the loyalty redemption.
class TransactionEntryPage : public workspace::EntryPage {
    Q_OBJECT
public:
    TransactionEntryPage(TransactionEntryWindow& window,
                         const workspace::EntryPageSettings& settings, QWidget* parent = nullptr);

    // Runs each time the page becomes the current one.
    void OpenPage();

    void cmdDiscount_Click();
    void cmdSpecialProcedure_Click();
    void cmdRedeem_Click();

    QLabel* lblHourlyRate;
    QPushButton* cmdSpecialProcedure;
    QPushButton* cmdRedeem;

private:
    void showHourlyRate();
};

} // namespace inpatient
