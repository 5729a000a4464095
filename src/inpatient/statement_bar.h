#pragma once

#include "soa/statement_command.h"

#include <QObject>
#include <functional>

class QAction;

namespace inpatient {

class InPatientShell;

// The statement-of-account command bar of the in-patient workspace: the statement buttons
// (the first on the action bar, the others on the S.O.A. page), their drop-down menus and
// the per-account, estimated-PHIC and payers' statements of the "SOA Options" and "HMO" menus.
class StatementBar : public QObject, public soa::StatementHost {
    Q_OBJECT
public:
    explicit StatementBar(InPatientShell& window);

    void cmdStatementOfAccounts_Click(int index);
    // "Primary Account" (slot 3: the layout's primary account, slot 3's pair left blank) and
    // "Company 1" to "Company 5" (slots 0, 1, 2, 4, 5).
    void printAccount(int slot);
    // Opens the estimated PHIC benefit of the admission, then prints the statement with it.
    void mnuEstimatedPHIC_Click();
    // The payers' entries of "SOA Options" and "HMO".
    void MnuMultiple_Click();
    void mnuPHICOptions_Click();
    void mnuPHICPackage_Click();
    void mnuPHICSummary_Click();
    void mnuPHICSummarySplit_Click();
    void mnuDepartmental_Click();
    void mnuItemized_Click();

    // soa::StatementHost
    soa::StatementInputs statementInputs() const override;
    workspace::AdmissionState& admission() override;
    void CloseOrRecallBill() override;
    QWidget* hostWindow() override;

    const soa::StatementState& statementState() const { return m_state; }
    soa::StatementCommand& command() { return m_command; }

private:
    void addAccountEntries();
    void connectPayerEntries();
    void connectEntry(QAction* entry, std::function<void()> run);
    // The partition dialog `name`, then `print` when it answered so; the workspace refreshes
    // whatever happened, a failed print reported after.
    void printAfterPartition(const QString& name, void (soa::Statements::*print)());

    InPatientShell& m_window;
    soa::StatementState m_state;
    soa::StatementCommand m_command;
};

} // namespace inpatient
