#include "soa/statement_command.h"

#include "app/application_title.h"
#include "app/program_state.h"
#include "app/window_registry.h"
#include "components/current_user.h"
#include "soa/frmSOAFooter.h"
#include "soa/statement_rules.h"
#include "ui/error_boundary.h"
#include "ui/prompts.h"
#include "workspace/admission_state.h"
#include "workspace/header_lookups.h"

#include <QDialog>
#include <QVariant>

namespace soa {

namespace {} // namespace

StatementCommand::StatementCommand(StatementHost& host, StatementState& state, ReportSink& sink)
    : m_host(host), m_statements([&host] { return host.statementInputs(); }, state, sink) {}

void StatementCommand::cmdStatementOfAccounts_Click(int index) {
    // A failure ends the command in a box; what was done before it stays done.
    ui::guarded([this, index] {
        const QString user = app::gCurrentUser ? app::gCurrentUser->employeename() : QString();
        m_host.admission().SOAUserName =
            app::gClientCode == u"RAVO"
                ? workspace::GetSOAUserName(m_host.statementInputs().idNumText.trimmed(), user)
                : user;
        if (app::gClientCode == u"KWJ") {
            // Blank for every later report of the run.
            app::gTinNo = QStringLiteral(" ");
            app::gContactNo = QStringLiteral(" ");
        }
        const QString letterhead =
            barAsksLetterhead(app::gClientCode, index) ? askLetterhead() : QStringLiteral("N");
        if (app::gActivateBIRPrintSequence == 1)
            showFooter();
        runFormat(index, letterhead);
    });
}

void StatementCommand::showFooter() {
    const StatementInputs in = m_host.statementInputs();
    showSOAFooter(in.idNumText, in.profFee, in.totalHospBill, m_host.hostWindow());
}

void StatementCommand::runFormat(int index, const QString& letterhead) {
    switch (index) {
    case 0:
    case 1:
    case 2:
    case 3:
        m_statements.printLedger(index, letterhead, m_host.admission().DirectPrintSOA);
        return;
    case 4:
        runSummary();
        return;
    case 5:
        m_statements.PrintSOAPackageFormat2();
        return;
    case 6:
        if (askStatementPeriod())
            m_statements.printLedger(6, letterhead, false);
        return;
    case 8:
        runCompany();
        return;
    default:
        return;
    }
}

void StatementCommand::runSummary() {
    if (app::gActivateBIRPrintSequence != 1) {
        showFooter();
        // An open bill (no billing date, blanks count as a date) may be closed first; the
        // statement prints whatever the close answers.
        if (m_host.statementInputs().billingDate.isEmpty() &&
            ui::ask(QStringLiteral("Verification!"),
                    QStringLiteral("Are You Sure You Want To Print Final Statement Of Account?"),
                    ui::Buttons::YesNo, ui::Icon::Information) == ui::Answer::Yes)
            m_host.CloseOrRecallBill();
    }
    const StatementInputs in = m_host.statementInputs();
    const SummaryRule rule = summaryRule(app::gActivateDefaultSOAPHIC, app::gSOAColumnar,
                                         app::gClientCode, in.slotAccount[0]);
    switch (rule) {
    case SummaryRule::PHICSummarySplit:
        m_statements.PrintPHICSummarySplit(m_host.hostWindow());
        return;
    case SummaryRule::PHICSummary:
        m_statements.PrintPHICSummary();
        return;
    case SummaryRule::MultipleCompany:
        m_statements.PrintSOAMultipleCompany();
        break;
    case SummaryRule::TabularMultiple:
        m_statements.PrintSOATabularMultiple();
        break;
    case SummaryRule::Tabular:
        m_statements.PrintSOATabular();
        break;
    case SummaryRule::DepartmentalMultiple:
        m_statements.PrintSOADepartmentalMultiple();
        break;
    case SummaryRule::Departmental:
        m_statements.PrintSOADepartmental();
        break;
    }
    if (printsSecondHMO(rule, app::gClientCode))
        m_statements.PrintSOATabularHMO2();
}

void StatementCommand::runCompany() {
    if (app::gClientCode == u"RAVO" || app::gHMOItemized) {
        app::WindowRegistry::sayNotAvailable(QStringLiteral("frmSOABreakdownPerItem"));
        return;
    }
    // Client TOXA splits each line between a primary and a secondary HMO; nothing is printed.
    const bool twoAccounts = app::gClientCode == u"TOXA";
    const QString name = twoAccounts ? QStringLiteral("frmSOABreakDownPartitionVer2")
                                     : QStringLiteral("frmSOABreakDownPartition");
    const bool printSOA = runPartitionDialog(name);
    m_printSOA = !twoAccounts && printSOA;
    if (m_printSOA)
        m_statements.PrintSOATabularHMO();
}

bool StatementCommand::runPartitionDialog(const QString& name) {
    QWidget* window = app::windows().createWindow(name, m_host.hostWindow());
    auto* dialog = qobject_cast<QDialog*>(window);
    if (!dialog) {
        delete window;
        app::WindowRegistry::sayNotAvailable(name);
        return false;
    }
    const StatementInputs in = m_host.statementInputs();
    dialog->setProperty("AdmissionNumber", in.idNum);
    dialog->setProperty("HospNumber", in.hospNum);
    dialog->setProperty("AccountNum", in.slotAccount[3].trimmed());
    int leading = 0;
    while (leading < in.slotCompany[3].size() && in.slotCompany[3][leading].isSpace())
        ++leading;
    dialog->setProperty("AccountName", in.slotCompany[3].mid(leading));
    ui::showModal(*dialog);
    const bool printSOA = dialog->property("PrintSOA").toBool();
    delete dialog;
    return printSOA;
}

bool StatementCommand::askStatementPeriod() {
    const QString name = QStringLiteral("frmReportDateEntry");
    QWidget* window = app::windows().createWindow(name, m_host.hostWindow());
    auto* dialog = qobject_cast<QDialog*>(window);
    if (!dialog) {
        delete window;
        app::WindowRegistry::sayNotAvailable(name);
        return false;
    }
    dialog->setProperty("FormType", 1);
    ui::showModal(*dialog);
    const bool cancelled = dialog->property("CloseForm").toBool();
    delete dialog;
    return !cancelled;
}

} // namespace soa
