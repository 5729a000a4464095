#pragma once

#include "workspace/account_chooser.h"
#include "workspace/guarantor_slot_boxes.h"
#include "workspace/summary_lists.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace ui {
class TallyGrid;
}

namespace workspace {
struct AdmissionState;
}

namespace inpatient {

// Page 0 "S.O.A.": the summary lists and totals, the professional fees, the statement
// buttons and the receivable distribution among the guarantor slots.
class SOAPage : public QWidget {
    Q_OBJECT
public:
    SOAPage(workspace::AdmissionState& state, QWidget* parent = nullptr);

    workspace::ChargeList charges() const;
    workspace::PaymentList payments() const;
    workspace::ProfFeeList profFees() const;
    // Totals, professional fee and the primary slot's share, from the lists and slots as
    // they stand.
    void ComputeSummaryTotals();
    void chkPF_Click();
    // Stores the PHIC-ready mark of the admission as the tick now shows it.
    void chkPHICDeductReady_Click();

    QGroupBox* fraProf;
    ui::TallyGrid* grdPF;
    QLineEdit* txtAmountPF;
    QLineEdit* txtPHICPF;
    QLineEdit* txtExcessPF;
    QCheckBox* chkPF;
    QCheckBox* chkPHICDeductReady;
    QTreeWidget* lvwCharges;
    QLineEdit* txtAmountCharges;
    QLineEdit* txtPHICCharges;
    QLineEdit* txtExcessCharges;
    QTreeWidget* lvwPayments;
    QLineEdit* txtAmountPayments;
    QLineEdit* txtTotalCharges;
    QLineEdit* txtTotalPayment;
    QLineEdit* txtTotalMedicare;
    QLineEdit* txtTotalHospbill;
    QLineEdit* txtProfFee;
    QLabel* lblOPDNum;
    QLineEdit* txtOPDNum;
    // Elements 1 to 6 and 8; element 0 stands on the action bar.
    std::array<QToolButton*, 9> cmdStatementOfAccounts{};
    QPushButton* cmdRefresh;
    std::array<QLabel*, 3> lblMedicareType; // 0 type, 1 "Medicare Type:", 2 "Control #:"
    QLabel* lblControlNum;
    QLabel* lblAccountNum1;
    QComboBox* cboAccount;
    workspace::GuarantorSlotBoxes slotBoxes;
    workspace::AccountChooser chooser;

private:
    workspace::AdmissionState& m_state;
};

} // namespace inpatient
