#pragma once

#include "soa/statements.h"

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

    void setReportSink(soa::ReportSink& sink) { m_sink = &sink; }

    void mnuSC_Click();
    void mnuPatients_Click();
    void mnuCashBasisNotice_Click();
    void mnuListOfDischarges_Click();
    void mnuORApproval_Click();
    void mnuPromisoryNote_Click();

private:
    // The reports print the window's statement inputs as they stand at the click.
    soa::Statements statements();

    InPatientShell& m_window;
    StatementBar& m_bar;
    soa::StatementState m_state;
    soa::ReportSink* m_sink = &soa::serviceSink();
};

} // namespace inpatient
