#pragma once

#include <QString>

class QLineEdit;
class QTreeWidget;

namespace ui {
class TallyGrid;
}

// The summary lists of a patient workspace: charges per department, payments, professional
// fees, each with its totals. Rows are shown in the order the procedures return them.
namespace workspace {

struct ChargeList {
    QTreeWidget* lvwCharges;
    QLineEdit* txtAmountCharges;
    QLineEdit* txtPHICCharges;
    QLineEdit* txtExcessCharges;
};
struct PaymentList {
    QTreeWidget* lvwPayments;
    QLineEdit* txtAmountPayments;
};
struct ProfFeeList {
    ui::TallyGrid* grdPF;
    QLineEdit* txtAmountPF;
    QLineEdit* txtPHICPF;
    QLineEdit* txtExcessPF;
};

// Column headers and widths of the two list views.
void setUpChargeList(QTreeWidget& lvwCharges);
void setUpPaymentList(QTreeWidget& lvwPayments);

// Where the workspaces' lists differ.
struct SummaryListSettings {
    // A department whose excess is 0 (or NULL) is neither listed nor summed.
    bool skipZeroExcess = false;
    // The payments' "Date" column is filled.
    bool paymentDate = true;
    // Width of the fee grid's description column, in twips.
    int feeDescriptionWidth = 3300;
};
// The in-patient workspaces' lists and the out-patient ones'.
SummaryListSettings inPatientLists();
SummaryListSettings outPatientLists();

// Both show a failure as a message and end: rows added stay, the totals keep their texts.
void LoadChargeSummary(const ChargeList& list, const QString& idNum,
                       const SummaryListSettings& settings = {});
void LoadPaymentList(const PaymentList& list, const QString& idNum,
                     const SummaryListSettings& settings = {});

void InitProfFeeGrid(ui::TallyGrid& grdPF, const SummaryListSettings& settings = {});
// Writes the fees from row 1 on and blanks the rows below the last one.
void LoadProfFees(const ProfFeeList& list, const QString& idNum);

} // namespace workspace
