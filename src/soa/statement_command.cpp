/*
 * StatementCommand runs the statement-of-account bar over a host workspace. The button handler
 * sets the SOA user name and blanks TIN and contact where that applies, stops a visit that has
 * pending requests, settles the letter-head answer, may show the footer, and then dispatches by
 * index to runFormat or runVisitFormat, which call the Statements member. Every step takes
 * statementInputs() fresh from the host, so values read after CloseOrRecallBill reflect the close.
 * Partition dialogs are built by name through the window registry, handed the admission, shown
 * modally and then deleted; their PrintSOA answer is kept in m_printSOA, and a BillView host is
 * told to show the stored bill. Menu handlers call Statements directly, mostly without the bar's
 * preamble.
 */
#include "soa/statement_command.h"

#include "app/bill_views.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/window_registry.h"
#include "components/current_user.h"
#include "components/revenue_code.h"
#include "db/connection.h"
#include "soa/frmSOAFooter.h"
#include "soa/statement_rules.h"
#include "soa/visit_rules.h"
#include "ui/error_boundary.h"
#include "ui/prompts.h"
#include "workspace/admission_state.h"
#include "workspace/header_lookups.h"
#include "workspace/visit_header.h"

#include <QDialog>
#include <QVariant>
#include <optional>
#include <stdexcept>

namespace soa {

namespace {} // namespace

// Statements gets a callback instead of a copy of the inputs, so each report reads the host as it
// is when it prints; the host is held by reference and captured, so it must outlive this command.
StatementCommand::StatementCommand(StatementHost& host, StatementState& state, ReportSink& sink)
    : m_host(host), m_statements([&host] { return host.statementInputs(); }, state, sink) {}

StatementCommand::StatementCommand(StatementHost& host, StatementState& state,
                                   const CommandSettings& settings, ReportSink& sink)
    : StatementCommand(host, state, sink) {
    m_settings = settings;
    // The Statements member gets the same visit flag that the dispatch here reads, so the two stay
    // in step.
    m_statements.setVisit(settings.visit);
}

void StatementCommand::cmdStatementOfAccounts_Click(int index) {
    // A failure ends the command in a box; what was done before it stays done.
    ui::guarded([this, index] {
        // With no session user the name is empty rather than failing.
        const QString user = app::gCurrentUser ? app::gCurrentUser->employeename() : QString();
        // For RAVO the name is looked up from the trimmed admission-number box and the session
        // user; every other client uses the session user's name unchanged.
        m_host.admission().SOAUserName =
            app::gClientCode == u"RAVO"
                ? workspace::GetSOAUserName(m_host.statementInputs().idNumText.trimmed(), user)
                : user;
        if (m_settings.visit || app::gClientCode == u"KWJ") {
            // Blank for every later report of the run.
            app::gTinNo = QStringLiteral(" ");
            app::gContactNo = QStringLiteral(" ");
        }
        // A visit with pending requests stops here, but the user name and blanked TIN and contact
        // set above stay in effect.
        if (m_settings.visit && !freeOfPendingRequests())
            return;
        // For example, on the bar with client PRV, index 2 asks the question, while index 0 or 4
        // takes "N" without asking.
        const bool asks = m_settings.visit ? visitAsksLetterhead(app::gClientCode, index)
                                           : barAsksLetterhead(app::gClientCode, index);
        const QString letterhead = asks ? askLetterhead() : QStringLiteral("N");
        // With the BIR sequence on, the footer comes before every format. With it off, only the
        // bar's button 4 shows it, inside runSummary.
        if (app::gActivateBIRPrintSequence == 1)
            showFooter();
        // What fails from here leaves the statement unprinted, and says so.
        const db::ActionPurpose printing(db::Purpose::Print);
        if (m_settings.visit)
            runVisitFormat(index, letterhead);
        else
            runFormat(index, letterhead);
    });
}

void StatementCommand::showFooter() {
    const StatementInputs in = m_host.statementInputs();
    showSOAFooter(in.idNumText, in.profFee, in.totalHospBill, m_host.hostWindow());
}

void StatementCommand::runFormat(int index, const QString& letterhead) {
    // Buttons 0-3 pass their own index as the ledger format; 7 and any unknown index print
    // nothing.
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
        // Format 6 prints only when the period dialog exists and was not cancelled, and it never
        // prints direct.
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
    // Inputs are read again here so that a bill just closed is printed with its new billing date
    // and totals.
    const StatementInputs in = m_host.statementInputs();
    // For example, with the PHIC default off, columnar off and client NIKO, the rule is
    // PHICSummary; another client whose first slot account is " " gets DepartmentalMultiple.
    const SummaryRule rule = summaryRule(app::gActivateDefaultSOAPHIC, app::gSOAColumnar,
                                         app::gClientCode, in.slotAccount[0]);
    // The two PHIC layouts return at once and skip the second-HMO check; every other layout breaks
    // out to reach it.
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
    // Only TOXA with one of the three tabular layouts also prints the second HMO statement.
    if (printsSecondHMO(rule, app::gClientCode))
        m_statements.PrintSOATabularHMO2();
}

void StatementCommand::runCompany() {
    // The first that applies: per item (RAVO, or itemized HMO), the two-account dialog of
    // TOXA, else by revenue line.
    if (app::gClientCode == u"RAVO" || app::gHMOItemized) {
        // A dialog that is missing or answers false prints nothing.
        if (!answerPartition(QStringLiteral("frmSOABreakdownPerItem")))
            return;
        if (m_settings.visit)
            m_statements.printVisitDetailedHMO();
        else
            m_statements.printDetailedHMO();
        return;
    }
    if (app::gClientCode == u"TOXA") {
        // That dialog prints what it prints itself; its answer is not read.
        if (QDialog* dialog = openPartition(QStringLiteral("frmSOABreakDownPartitionVer2"))) {
            // The dialog is deleted before the view refreshes; when it was not available,
            // openPartition has already said so.
            delete dialog;
            showStoredBill();
        }
        return;
    }
    if (answerPartition(QStringLiteral("frmSOABreakDownPartition")))
        m_statements.PrintSOATabularHMO();
}

// createWindow may return a widget that is not a dialog; it is deleted so only dialogs come back.
// Callers own the dialog they get, and every caller here deletes it.
QDialog* StatementCommand::openDialog(const QString& name) {
    QWidget* window = app::windows().createWindow(name, m_host.hostWindow());
    auto* dialog = qobject_cast<QDialog*>(window);
    if (!dialog) {
        delete window;
        app::WindowRegistry::sayNotAvailable(name);
    }
    return dialog;
}

QDialog* StatementCommand::openPartition(const QString& name) {
    QDialog* dialog = openDialog(name);
    if (!dialog)
        return nullptr;
    const StatementInputs in = m_host.statementInputs();
    // A visit's dialogs work on the visit's own account.
    const QString account = m_settings.visit ? in.accountTag : in.slotAccount[in.primarySlot];
    const QString company = m_settings.visit ? in.company : in.slotCompany[in.primarySlot];
    dialog->setProperty("AdmissionNumber", in.idNum);
    dialog->setProperty("HospNumber", in.hospNum);
    dialog->setProperty("AccountNum", account.trimmed());
    // Only leading whitespace is cut from the company, while the account is trimmed on both sides:
    // "  Company A " is passed as "Company A ".
    int leading = 0;
    while (leading < company.size() && company[leading].isSpace())
        ++leading;
    dialog->setProperty("AccountName", company.mid(leading));
    ui::showModal(*dialog);
    return dialog;
}

void StatementCommand::mnuSOAByDeptAll_Click() {
    // The cleared flag lives in the admission state, so it stays off for later commands until
    // something sets it again.
    m_host.admission().DirectPrintSOA = false;
    cmdStatementOfAccounts_Click(2);
}

void StatementCommand::mnuSOAByDeptSpecific_Click() {
    components::RevenueCode code;
    code.InitConnection(app::session());
    // An empty argument leaves the department to be chosen inside ValidateRevenue; false means
    // nothing was chosen.
    if (!code.ValidateRevenue(QString())) {
        ui::message(QStringLiteral("Information"),
                    QStringLiteral("Please select a Department to View / Print."),
                    ui::Icon::Information);
        return;
    }
    // Cancelling the period still prints, for the period as it stands.
    if (!m_settings.visit && departmentTemplate(app::gPrinterName).withPeriod)
        askStatementPeriod();
    // The period dialog's answer is not checked, so a cancelled period still prints.
    m_statements.printDepartmentStatement(code.RevenueID, code.Revenue);
}

void StatementCommand::mnuSOAByDeptNoCredit_Click() {
    m_statements.printDepartmentLedger(Statements::DepartmentLedger::NoCancellation,
                                       m_host.admission().DirectPrintSOA);
}

void StatementCommand::mnuSOAByDeptPackage_Click() {
    m_statements.printDepartmentLedger(Statements::DepartmentLedger::ExecutivePlan,
                                       m_host.admission().DirectPrintSOA);
}

void StatementCommand::mnuOriginalbyDate_Click() {
    // By date is never sent direct; by department follows the admission's direct-print flag.
    m_statements.printOriginalLedger(Statements::OriginalLedger::ByDate, askLetterhead(), false);
}

void StatementCommand::mnuOriginalbyDept_Click() {
    m_statements.printOriginalLedger(Statements::OriginalLedger::ByDepartment, askLetterhead(),
                                     m_host.admission().DirectPrintSOA);
}

void StatementCommand::mnuOriginalbyUser_Click() {
    // The letter-head answer is dropped; printAccountViewing takes none.
    if (m_settings.byUserAsksLetterhead)
        askLetterhead();
    m_statements.printAccountViewing();
}

void StatementCommand::mnuSOAPackage_Click() {
    m_statements.printPackageDeal();
}

void StatementCommand::mnuPackageDealBreakdown_Click() {
    m_statements.printPackageBreakdown();
}

void StatementCommand::mnuSOAPackage1_Click() {
    if (app::gClientCode == u"HELOS")
        m_statements.PrintSOAPackageFormat1Block();
    else
        m_statements.PrintSOAPackageFormat1();
}

void StatementCommand::mnuSOAPackage2_Click() {
    m_statements.PrintSOAPackageFormat2();
}

void StatementCommand::mnuSOASummary1_Click() {
    m_statements.PrintSOATabular();
}

void StatementCommand::mnuSOASummary2_Click() {
    m_statements.PrintSOADepartmental();
}

void StatementCommand::mnuSOASummary3_Click() {
    m_statements.PrintSOAFormat3();
}

void StatementCommand::mnuSOAFooter_Click() {
    showFooter();
}

bool StatementCommand::freeOfPendingRequests() {
    const StatementInputs in = m_host.statementInputs();
    // With no pending request the visit goes on. Otherwise the answer is false whether or not the
    // request dialog could be shown.
    if (!workspace::CheckOPDRequests(in.idNum))
        return true;
    QDialog* dialog = openDialog(QStringLiteral("frmOPDPendingRequest"));
    if (!dialog)
        return false;
    dialog->setProperty("IDNum", in.idNum);
    dialog->setProperty("PatientName", in.patientName);
    ui::showModal(*dialog);
    delete dialog;
    return false;
}

void StatementCommand::runVisitFormat(int index, const QString& letterhead) {
    // On a visit, index 0 and any unknown index print nothing, and button 6 is the company
    // statement instead of a dated ledger.
    switch (index) {
    case 1:
    case 2:
    case 3:
        m_statements.printVisitLedger(index, letterhead, m_host.admission().DirectPrintSOA);
        return;
    case 4:
        runVisitSummary();
        return;
    case 5:
        m_statements.PrintSOAPackageFormat2();
        return;
    case 6:
        runCompany();
        return;
    default:
        return;
    }
}

void StatementCommand::runVisitSummary() {
    // Its only footer step is the command's own; Yes prints whatever the close answers.
    if (asksFinalStatement(app::gActivateBIRPrintSequence,
                           m_host.statementInputs().billingDate) &&
        ui::ask(QStringLiteral("Verification!"),
                QStringLiteral("Are You Sure You Want To Print Final Statement Of Account?"),
                ui::Buttons::YesNo, ui::Icon::Information, ui::Answer::Yes) == ui::Answer::Yes)
        m_host.CloseOrRecallBill();
    const StatementInputs in = m_host.statementInputs();
    // The master row is read only when the PHIC default is off; otherwise masterRow is false
    // without a query.
    const bool masterRow = app::gActivateDefaultSOAPHIC != 1 && readMasterRow(in.idNum).has_value();
    switch (visitSummaryRule(app::gActivateDefaultSOAPHIC, masterRow, app::gSOAColumnar,
                             app::gClientCode)) {
    case VisitSummary::PHICSummarySplit:
        // Split and plain PHIC go through the menu handlers, so the split one shows the footer
        // again when the BIR sequence is on.
        mnuPHICSummarySplit_Click();
        return;
    case VisitSummary::PHICSummary:
        mnuPHIC_Click();
        return;
    case VisitSummary::MultipleCompany:
        m_statements.PrintSOAMultipleCompany();
        return;
    case VisitSummary::Columns:
        m_statements.PrintSOATabular();
        return;
    case VisitSummary::ColumnsThenSecondHMO:
        m_statements.PrintSOATabular();
        m_statements.PrintSOATabularHMO2();
        return;
    case VisitSummary::Block:
        m_statements.PrintSOADepartmental();
        return;
    }
}

void StatementCommand::mnuCompany_Click(int company) {
    // company must be 1-5: 1→0, 2→1, 3→2, 4→4, 5→5. Slot 3, the primary, is printed by
    // mnuPrimaryAccount_Click instead.
    static constexpr int kSlots[] = {0, 1, 2, 4, 5};
    m_statements.PrintSOAPerSlot(kSlots[company - 1]);
}

void StatementCommand::mnuDepartmental_Click() {
    if (answerPartition(QStringLiteral("frmSOABreakDownPartition")))
        m_statements.PrintSOAPatientsLedgerHMO();
}

void StatementCommand::mnuSOAPackageVisit1_Click() {
    if (app::gClientCode == u"HELOS")
        m_statements.PrintSOAPackageFormat1Block();
    else
        m_statements.PrintSOAPackageColumns();
}

void StatementCommand::printVisitPHIC(bool split) {
    const StatementInputs in = m_host.statementInputs();
    // Only KWJ reads the member's address and only PRV is asked: their order does not matter.
    const QString member = phicMemberAddress(app::gClientCode, in.idNum, in.patientAddress);
    m_statements.printVisitPHIC(split, member, askFooterFlag());
}

void StatementCommand::mnuPHIC_Click() {
    printVisitPHIC(false);
}

void StatementCommand::mnuPHICSummarySplit_Click() {
    if (app::gActivateBIRPrintSequence == 1)
        showFooter();
    printVisitPHIC(true);
}

void StatementCommand::mnuPHICOptions_Click() {
    const StatementInputs in = m_host.statementInputs();
    const QString member = phicMemberAddress(app::gClientCode, in.idNum, in.patientAddress);
    // The member address and the footer question are settled before the totals are checked, so a
    // bad total still follows the question.
    const QString footer = askFooterFlag();
    // Totals that are no numbers end here, before the window opens.
    const auto strict = [](const QString& text, const char* what) {
        bool ok = false;
        const double value = QString(text).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
        if (!ok)
            throw std::runtime_error(std::string(what) + " is not a number: " +
                                     text.toStdString());
        return value;
    };
    const double hospBill = strict(in.totalHospBill, "The hospital bill");
    const double pfBill = strict(in.profFee, "The doctors' fees");
    const QString name = QStringLiteral("frmPHICSOAOptions");
    // The window has no parent and is shown modeless; this handler does not delete it.
    QWidget* window = app::windows().createWindow(name, nullptr);
    if (!window) {
        app::WindowRegistry::sayNotAvailable(name);
        return;
    }
    const QString user = app::gCurrentUser ? app::gCurrentUser->employeename() : QString();
    const QString code = app::gCurrentUser ? app::gCurrentUser->employeecode() : QString();
    // RoomRate is always empty, integer1 0 and No "N". Discharge date and time fall back to the
    // billing ones when blank.
    const std::pair<const char*, QVariant> values[] = {
        {"IDNum", in.idNumText},
        {"HospitalAddress", app::gCompanyAddress},
        {"PatientName", in.patientName},
        {"MemAddress", member},
        {"AccountTag", in.accountTag},
        {"Accounts", accountsText(in.slotCompany)},
        {"HospNum", in.hospNum},
        {"AdmDate", in.admDate},
        {"dcrDate", withBillingFallback(in.dcrDate, in.billingDate)},
        {"Room", in.room},
        {"RoomRate", QString()},
        {"AdmTime", in.admTime},
        {"DcrTime", withBillingFallback(in.dcrTime, in.billingTime)},
        {"integer1", 0},
        {"EmpName", user},
        {"AccountTag1", in.accountTag},
        {"Age", in.age},
        {"No", QStringLiteral("N")},
        {"Doctor1", in.attendingDr},
        {"Guarantee", guaranteeText(in.creditLimit)},
        {"Remarks", m_statements.state().remark},
        {"EmpCode", code},
        {"HospitalTIN", app::gTinNo},
        {"HospitalTelNo", app::gContactNo},
        {"PatientClass", in.patientClass},
        {"ShowFooter", footer},
        {"HospBill", hospBill},
        {"PFBill", pfBill}};
    for (const auto& [key, value] : values)
        window->setProperty(key, value);
    window->show();
    window->raise();
}

std::optional<bool> StatementCommand::partitionAnswer(const QString& name) {
    QDialog* dialog = openPartition(name);
    if (!dialog)
        return std::nullopt;
    // The answer is read before the dialog is deleted; a missing property reads as false.
    const bool printSOA = dialog->property("PrintSOA").toBool();
    delete dialog;
    return printSOA;
}

bool StatementCommand::runPartitionDialog(const QString& name) {
    // Unlike answerPartition, this neither stores the answer nor refreshes the view.
    return partitionAnswer(name).value_or(false);
}

bool StatementCommand::answerPartition(const QString& name) {
    // The last answer stays when the dialog is not available.
    if (const std::optional<bool> answer = partitionAnswer(name))
        m_printSOA = *answer;
    else
        return false;
    showStoredBill();
    return m_printSOA;
}

void StatementCommand::showStoredBill() {
    // Only a BillView host refreshes; any other host window is left as it is.
    if (auto* view = dynamic_cast<app::BillView*>(m_host.hostWindow()))
        view->showStoredBill();
}

bool StatementCommand::askStatementPeriod() {
    QDialog* dialog = openDialog(QStringLiteral("frmReportDateEntry"));
    if (!dialog)
        return false;
    dialog->setProperty("FormType", 1);
    ui::showModal(*dialog);
    // CloseForm true means cancelled; a dialog that never sets it counts as confirmed.
    const bool cancelled = dialog->property("CloseForm").toBool();
    delete dialog;
    return !cancelled;
}

} // namespace soa
