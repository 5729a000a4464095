#pragma once

#include <QList>
#include <QObject>

class QAction;

namespace inpatient {

class InPatientShell;
class StatementBar;

// The "Reports" menu of the workspace's action bar: reports about the patient, the footer,
// and the windows of the approval slip, promissory note, refund and discharges, alike in both
// generations.
class ReportsMenu : public QObject {
    Q_OBJECT
public:
    ReportsMenu(InPatientShell& window, StatementBar& bar);

    // The menu entries it answers.
    const QList<QAction*>& entries() const { return m_entries; }

    void mnuSC_Click();
    void mnuPatients_Click();
    void mnuCashBasisNotice_Click();
    void mnuListOfDischarges_Click();
    void mnuORApproval_Click();
    void mnuPromisoryNote_Click();

private:
    InPatientShell& m_window;
    StatementBar& m_bar;
    QList<QAction*> m_entries;
};

} // namespace inpatient
