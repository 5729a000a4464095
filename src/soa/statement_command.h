#pragma once

#include "soa/statements.h"

#include <optional>

class QDialog;
class QWidget;

namespace workspace {
struct AdmissionState;
}

namespace soa {

// What the statement command bar needs of the patient workspace it stands on.
class StatementHost {
public:
    virtual ~StatementHost() = default;
    virtual StatementInputs statementInputs() const = 0;
    virtual workspace::AdmissionState& admission() = 0;
    // Closes the open bill (or recalls a closed one), with the messages of its own.
    virtual void CloseOrRecallBill() = 0;
    virtual QWidget* hostWindow() = 0;
};

// What differs between the workspaces' statement commands.
struct CommandSettings {
    // A visit's command: the pending-request check first, TIN and contact blanked for every
    // client, buttons 1-6 of a visit's bar, the partition dialogs on the visit's own account.
    bool visit = false;
    // "Original Format" by user asks the letter-head question as its sisters do; its report
    // takes no answer.
    bool byUserAsksLetterhead = false;
};

// The statement-of-account command bar: `cmdStatementOfAccounts_Click` runs the common
// preamble and then the format of the button.
class StatementCommand {
public:
    StatementCommand(StatementHost& host, StatementState& state, ReportSink& sink = serviceSink());
    StatementCommand(StatementHost& host, StatementState& state, const CommandSettings& settings,
                     ReportSink& sink = serviceSink());

    // Buttons 0-6 and 8. Errors end the command in a box titled "Error"; what was done
    // stays done.
    void cmdStatementOfAccounts_Click(int index);

    Statements& statements() { return m_statements; }

    // The statements of the bar's menus; none runs the bar's preamble but "All Dept", which
    // clears direct printing and presses button 2.
    void mnuSOAByDeptAll_Click();
    void mnuSOAByDeptSpecific_Click();
    void mnuSOAByDeptNoCredit_Click();
    void mnuSOAByDeptPackage_Click();
    void mnuOriginalbyDate_Click();
    void mnuOriginalbyDept_Click();
    void mnuOriginalbyUser_Click();
    void mnuSOAPackage_Click();
    void mnuPackageDealBreakdown_Click();
    void mnuSOAPackage1_Click();
    void mnuSOAPackage2_Click();
    void mnuSOASummary1_Click();
    void mnuSOASummary2_Click();
    void mnuSOASummary3_Click();
    void mnuSOAFooter_Click();
    // A visit's menu entries (no pending-request check, no footer, no question).
    void mnuPrimaryAccount_Click() { m_statements.PrintSOAPerSlot(3); }
    // Company 1-5: slots 0, 1, 2, 4, 5.
    void mnuCompany_Click(int company);
    void mnuDepartmental_Click();
    void mnuSOAPackageVisit1_Click();
    void mnuPHIC_Click();
    void mnuPHICSummarySplit_Click();
    // The PHIC options window, shown modeless with the visit's values.
    void mnuPHICOptions_Click();

    // What the last by-line partition dialog answered.
    bool PrintSOA() const { return m_printSOA; }
    void setPrintSOA(bool printSOA) { m_printSOA = printSOA; }
    // Shows the partition dialog registered as `name` on the primary slot, modally; its
    // PrintSOA answer, false when it is not available.
    bool runPartitionDialog(const QString& name);

private:
    void runFormat(int index, const QString& letterhead);
    void runSummary();
    void runCompany();
    // The partition dialog of that name made and handed the admission; nullptr (after saying
    // so) when its window is not available.
    QDialog* openPartition(const QString& name);
    // The dialog of that name; nullptr (after saying so) when its window is not available.
    QDialog* openDialog(const QString& name);
    // The partition dialog's PrintSOA answer; nullopt when it is not available.
    std::optional<bool> partitionAnswer(const QString& name);
    // Keeps the answer as PrintSOA and returns it; false, PrintSOA kept, when not available.
    bool answerPartition(const QString& name);
    // After a partition dialog, which may have saved a split: the workspace shows the bill as
    // stored, and a statement printed next reads what it shows.
    void showStoredBill();
    void showFooter();
    // The statement period; false when cancelled or when the dialog is not available.
    bool askStatementPeriod();

    // A visit's buttons 1-6 and its summary.
    void runVisitFormat(int index, const QString& letterhead);
    void runVisitSummary();
    // False (after showing the requests) while a department has a pending request.
    bool freeOfPendingRequests();
    void printVisitPHIC(bool split);

    StatementHost& m_host;
    Statements m_statements;
    CommandSettings m_settings;
    bool m_printSOA = false;
};

} // namespace soa
