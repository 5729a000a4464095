#pragma once

#include "soa/statements.h"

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

// The statement-of-account command bar: `cmdStatementOfAccounts_Click` runs the common
// preamble and then the format of the button.
class StatementCommand {
public:
    StatementCommand(StatementHost& host, StatementState& state, ReportSink& sink = serviceSink());

    // Buttons 0-6 and 8. Errors end the command in a box titled "Error"; what was done
    // stays done.
    void cmdStatementOfAccounts_Click(int index);

    Statements& statements() { return m_statements; }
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
    void showFooter();
    // The statement period; false when cancelled or when the dialog is not available.
    bool askStatementPeriod();

    StatementHost& m_host;
    Statements m_statements;
    bool m_printSOA = false;
};

} // namespace soa
