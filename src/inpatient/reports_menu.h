#pragma once

#include <QObject>

namespace inpatient {

class frmInPatientV1;
class StatementBar;

// The "Reports" menu of the workspace's action bar: reports about the patient, the footer,
// and the windows of the approval slip, promissory note, refund and discharges.
class ReportsMenu : public QObject {
    Q_OBJECT
public:
    ReportsMenu(frmInPatientV1& window, StatementBar& bar);

    void mnuSC_Click();
    void mnuPatients_Click();
    void mnuCashBasisNotice_Click();
    void mnuListOfDischarges_Click();
    void mnuORApproval_Click();
    void mnuPromisoryNote_Click();

private:
    frmInPatientV1& m_window;
    StatementBar& m_bar;
};

} // namespace inpatient
