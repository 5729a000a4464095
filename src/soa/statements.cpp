/*
 * Prints statements of account and patient reports through a ReportSink. Each print first takes a
 * CallValues snapshot with startCall, may ask about letter-head paper, and often runs a BILLING
 * stored procedure that fills the server-side work data the template reads. It then loads a
 * template from the report path with a parameter list, loads subreports keyed by the ID number,
 * and shows the report. That order is required: work data before LoadReport, subreports after it,
 * and ShowReport last. m_state (package name, remark, report file) is shared across prints, and
 * m_visit switches every method between its admission and visit variants.
 */
#include "soa/statements.h"

#include "app/application_title.h"
#include "app/program_state.h"
#include "app/session.h"
#include "base/convert.h"
#include "base/dates.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "report/report_service.h"
#include "soa/statement_rules.h"
#include "soa/visit_rules.h"
#include "ui/busy_cursor.h"
#include "ui/prompts.h"
#include "workspace/header_lookups.h"

#include <QDir>
#include <map>
#include <optional>

namespace soa {

namespace {

// The production sink: each call is passed unchanged to report::service(). A different sink can be
// given to the Statements constructor in its place.
class ServiceSink : public ReportSink {
public:
    void LoadReport(const QString& reportFile, const QVariantList& values) override {
        report::service().LoadReport(reportFile, values);
    }
    void LoadSubreport(const QString& name, const QVariantList& values) override {
        report::service().LoadSubreport(name, values);
    }
    void ShowReport(bool showGroupTree, const QString& caption, bool directPrint,
                    bool modal) override {
        report::service().ShowReport(showGroupTree, caption, directPrint, modal);
    }
};

// Clients whose summarized statements use the short parameter list (ParameterList::Short) instead
// of the full one.
bool xanOrTirano() {
    return app::isClient("XAN") || app::isClient("TIRANO");
}

// The caption every summarized statement is shown under, whatever its template.
const QString kSummarized = QStringLiteral("Summarized Statement Of Accounts");

} // namespace

// The base-class export goes straight to the report service, so a sink that does not override it
// still exports there.
void ReportSink::ExportReport(const QString& reportFile) {
    report::service().ExportReport(reportFile);
}

// A function-local static, so every caller gets the same ServiceSink, built on the first call.
ReportSink& serviceSink() {
    static ServiceSink sink;
    return sink;
}

// Returns "Y" only for an explicit Yes. No is the default button, so accepting the default gives
// "N".
QString askLetterhead() {
    return ui::ask(app::applicationTitle(), QStringLiteral("Are you using paper with letter head?"),
                   ui::Buttons::YesNo, ui::Icon::Question, ui::Answer::No) == ui::Answer::Yes
               ? QStringLiteral("Y")
               : QStringLiteral("N");
}

// The input source is a callable, not a stored copy. startCall invokes it on every print, so each
// statement reads the inputs as they are at that moment.
Statements::Statements(InputSource inputs, StatementState& state, ReportSink& sink)
    : m_inputs(std::move(inputs)), m_state(state), m_sink(sink) {}

// The snapshot each print starts from. The user fields stay at their defaults when nobody is
// logged in. The hospital fields come from globals, and the first guarantor is the company of slot
// 0.
CallValues Statements::startCall() const {
    CallValues call;
    call.in = m_inputs();
    if (app::gCurrentUser)
        call.user = {app::gCurrentUser->employeename(), app::gCurrentUser->employeecode(),
                     app::gCurrentUser->Position()};
    call.hospital = {app::gCompanyAddress, app::gTinNo, app::gContactNo};
    call.firstGuarantor = call.in.slotCompany[0];
    return call;
}

// Template files are resolved relative to app::gReportPath. For example, "SOA_Summarized.rpt"
// becomes that folder joined with the file name.
QString Statements::templatePath(const QString& file) const {
    return QDir(app::gReportPath).filePath(file);
}

// Writes both the package name and the composed remark into the shared state before copying the
// remark into the call. It therefore has to run before the parameter list is built. For XAN and
// TIRANO the package name is folded into the remark.
void Statements::composeRemark(CallValues& call) {
    m_state.packageName = workspace::GetPackageName(call.in.idNumText);
    m_state.remark = statementRemark(app::gClientCode, call.in.remark, m_state.packageName);
    call.remark = m_state.remark;
}

// Reads the nurse's discharge notice by the trimmed ID. With no notice, the bill-up-to text is
// cleared and the hourly rate becomes 0, so a previous statement's values never carry over.
void Statements::readDischargeNotice(CallValues& call) const {
    const db::Recordset notice = app::session().query(
        QStringLiteral("SELECT BillUpTo, COALESCE(HourlyRate, 0) AS HourlyRate "
                       "FROM Station..tbNurseDischargeNotice WHERE IDNum = ?"),
        {call.in.idNumText.trimmed()});
    if (notice.eof()) {
        call.billUpTo.clear();
        call.hourlyRate = 0;
        return;
    }
    // A notice without a bill-up-to time prints the server's time.
    const auto when = notice.isNull("BillUpTo") ? std::optional(app::session().serverNow())
                                                : base::parseDateTime(notice.text("BillUpTo"));
    call.billUpTo = when ? generalDateTime(*when) : notice.text("BillUpTo");
    call.hourlyRate = notice.number("HourlyRate");
}

// Fills the server's work data for the statement. The arguments are the ID, the account (empty
// means the patient's own work data), "N" and the user's employee code, plus a fifth "Y" for
// package statements. A package call therefore passes five arguments and any other call four.
void Statements::loadWorkData(const QString& procedure, const QString& idNum,
                              const QString& account, bool package) const {
    QVariantList args{idNum, account, QStringLiteral("N"), app::gCurrentUser->employeecode()};
    if (package)
        args << QStringLiteral("Y");
    app::session().call(procedure, args);
}

// Client-specific extra subreports: XAN gets the cash assessment and FYL the room summary. A
// client that is neither gets none.
void Statements::loadClientSummaries(const QVariantList& id) {
    if (app::isClient("XAN"))
        m_sink.LoadSubreport(QStringLiteral("CashAssessment"), id);
    if (app::isClient("FYL"))
        m_sink.LoadSubreport(QStringLiteral("RoomSummary"), id);
}

// Every summarized statement is shown modal, without the group tree and never printed directly.
void Statements::show(const QString& caption) {
    m_sink.ShowReport(false, caption, false, true);
}

namespace {

// One ledger statement: its template, whether the template has a printer twin, its parameter list,
// caption, group-tree flag, and whether the caller's direct-print request is passed through.
struct Ledger {
    const char* file;
    bool twin;
    ParameterList list;
    const char* caption;
    bool groupTree;
    bool honoursDirect;
};

// Looks the ledger up by the caller's index in the admission or visit table. std::map::at throws
// std::out_of_range for an index with no entry, e.g. 4 or 5 for admissions, or 0 for visits.
const Ledger& ledger(int index, bool visit) {
    static const std::map<int, Ledger> admission{
        {0,
         {"BillingLetter.rpt", false, ParameterList::BillingLetter,
          "Summarized Statement Of Accounts", false, false}},
        {1,
         {"StatementOfAccountPatientsLedgerByDate.rpt", true, ParameterList::LedgerByDate,
          "Statement of Account By Date", false, true}},
        {2,
         {"StatementOfAccountPatientsLedgerByDepartment.rpt", true,
          ParameterList::LedgerByDepartment, "Statement of Account By Department", true, true}},
        {3,
         {"SOA_byUser.rpt", true, ParameterList::LedgerByEncoder, "Statement of Account By Encoder",
          false, false}},
        {6,
         {"StatementOfAccountPatientsLedgerByDept_SDate.rpt", true,
          ParameterList::LedgerSpecificDate, "Statement of Account By Department - Specific Date",
          false, false}}};
    static const std::map<int, Ledger> ofVisit{
        {1,
         {"StatementOfAccountPatientsLedgerByDate.rpt", true, ParameterList::VisitLedgerByDate,
          "Statement of Account", false, true}},
        {2,
         {"StatementOfAccountPatientsLedgerByDepartment.rpt", true, ParameterList::VisitLedger,
          "Statement of Account", false, true}},
        {3,
         {"SOA_byUser.rpt", true, ParameterList::VisitLedger, "Statement of Account", false,
          false}}};
    return (visit ? ofVisit : admission).at(index);
}

} // namespace

// Always the admission table; runLedger is reached with visit true only through other callers.
void Statements::printLedger(int index, const QString& letterhead, bool directPrint) {
    runLedger(index, false, letterhead, directPrint);
}

// Loads the chosen ledger template, swapped for its printer twin where the entry asks for it, then
// the subreports its index needs, then shows it. The subreport choice depends on the index alone,
// not on visit.
void Statements::runLedger(int index, bool visit, const QString& letterhead, bool directPrint) {
    const Ledger& chosen = ledger(index, visit);
    CallValues call = startCall();
    call.letterhead = letterhead;
    const QString file = QString::fromLatin1(chosen.file);
    m_sink.LoadReport(templatePath(chosen.twin ? printerTwin(app::gPrinterName, file) : file),
                      parameterList(chosen.list, call));
    // Index 0 gets the bill and doctors' fee subreports and index 1 adds the footer. Index 2 gets
    // the two subreports only for TOXA and QEN, and every other index gets none.
    QStringList subreports;
    if (index == 0)
        subreports = {QStringLiteral("HospitalBill"), QStringLiteral("MedicalFee")};
    else if (index == 1)
        subreports = {QStringLiteral("HospitalBill"), QStringLiteral("MedicalFee"),
                      QStringLiteral("ReportFooter")};
    else if (index == 2 && (app::isClient("TOXA") || app::isClient("QEN")))
        subreports = {QStringLiteral("HospitalBill"), QStringLiteral("MedicalFee")};
    for (const QString& name : subreports)
        m_sink.LoadSubreport(name, {call.in.idNum});
    // directPrint takes effect only for entries that honour it. Index 3 with directPrint true is
    // still previewed.
    m_sink.ShowReport(chosen.groupTree, QString::fromLatin1(chosen.caption),
                      chosen.honoursDirect && directPrint, true);
}

void Statements::PrintSOATabular() {
    printTabular(Tabular::Plain);
}
void Statements::PrintSOATabularHMO() {
    printTabular(Tabular::HMO);
}
void Statements::PrintSOAPackageFormat1() {
    printTabular(Tabular::Package);
}
void Statements::PrintSOAFormat3() {
    printTabular(Tabular::Format3);
}

// Format3 asks for letter-head paper and prints SOA_Summarized.rpt with no work data of its own.
// Package loads package work data. Otherwise the tabular template depends on whether HMO work data
// is enabled and, for admissions, on a pending PHIC-package request. PRV is also asked about
// letter-head paper for every kind.
void Statements::printTabular(Tabular kind) {
    CallValues call = startCall();
    const bool format3 = kind == Tabular::Format3;
    if (app::isClient("PRV") || format3)
        call.letterhead = askLetterhead();
    if (format3) {
        m_sink.LoadReport(templatePath(QStringLiteral("SOA_Summarized.rpt")),
                          parameterList(ParameterList::Format3, call));
        show(QStringLiteral("Patient's Statement of Account"));
        return;
    }
    QString file;
    if (kind == Tabular::Package) {
        loadWorkData(QStringLiteral("BILLING..sp_PARS_LoadSOA"), call.in.idNum, QString(), true);
        file = QStringLiteral("SOA_Summarized_Columns.rpt");
    } else if (app::gHMOTabular) {
        loadWorkData(QStringLiteral("BILLING..sp_PARS_LoadSOA"), call.in.idNum, QString(), false);
        if (m_visit) // a visit has no PHIC-package request
            file = kind == Tabular::Plain ? QStringLiteral("SOA_Summarized_Columns.rpt")
                                          : QStringLiteral("SOA_Summarized_ColumnsHMO.rpt");
        else if (app::gPHICPackageRequested)
            file = QStringLiteral("SOA_Summarized_Columns_PHICPackage.rpt");
        else
            file = kind == Tabular::Plain ? QStringLiteral("SOA_Summarized_Columns.rpt")
                                          : QStringLiteral("SOA_Summarized_ColumnsHMO.rpt");
        // An admission consumes the PHIC-package request here, so only the first tabular statement
        // after the request prints the package template.
        if (!m_visit)
            app::gPHICPackageRequested = false;
    } else {
        // The PHIC-package request stays pending for the next statement.
        loadWorkData(QStringLiteral("BILLING..sp_PARS_LoadSOA_NoHMO"), call.in.idNum, QString(),
                     false);
        file = QStringLiteral("SOA_Summarized_Columns_NoHMO.rpt");
    }
    m_state.reportFile = templatePath(file);
    composeRemark(call);
    // XAN and TIRANO get the short list whatever the kind or visit, and skip the discharge notice.
    // Only the admission full lists read the notice.
    if (xanOrTirano()) {
        m_sink.LoadReport(m_state.reportFile, parameterList(ParameterList::Short, call));
    } else if (m_visit) {
        // A visit has no discharge notice.
        m_sink.LoadReport(m_state.reportFile,
                          parameterList(kind == Tabular::Plain ? ParameterList::VisitColumns
                                                               : ParameterList::VisitColumnsHMO,
                                        call));
    } else {
        readDischargeNotice(call);
        // Format3 returned earlier, so the last branch here is reached only by Package.
        const ParameterList list = kind == Tabular::Plain ? ParameterList::Tabular
                                   : kind == Tabular::HMO ? ParameterList::TabularHMO
                                                          : ParameterList::TabularPackage;
        m_sink.LoadReport(m_state.reportFile, parameterList(list, call));
    }
    const QVariantList id{call.in.idNum};
    // QEN's partition charges go on every kind except an admission's HMO tabular statement.
    if ((kind != Tabular::HMO || m_visit) && app::isClient("QEN"))
        m_sink.LoadSubreport(QStringLiteral("PartitionCharges"), id);
    // Only the plain tabular statement carries the client-specific summaries.
    if (kind == Tabular::Plain)
        loadClientSummaries(id);
    m_sink.LoadSubreport(QStringLiteral("ReportFooter"), id);
    show(kSummarized);
}

void Statements::PrintSOADepartmental() {
    printBlock(Block::Departmental);
}
void Statements::PrintSOADepartmentalMultiple() {
    printBlock(Block::Multiple);
}
void Statements::PrintSOAPackageFormat2() {
    printBlock(Block::Package2);
}
void Statements::PrintSOAPackageFormat1Block() {
    printBlock(Block::Package1Block);
}

// Departmental and package block statements, and the departmental statement for several accounts.
// All of them use the Ver2 work data, and both package kinds pass the package flag.
void Statements::printBlock(Block kind) {
    CallValues call = startCall();
    const bool package = kind == Block::Package2 || kind == Block::Package1Block;
    // The statement for several accounts is addressed to the account chosen in the list and
    // ends at its share.
    loadWorkData(QStringLiteral("BILLING..sp_PARS_LoadSOA_Ver2"), call.in.idNum,
                 kind == Block::Multiple ? call.in.selectedAccount.trimmed() : QString(), package);
    // Departmental and Package2 share the plain block template. They differ only in the parameter
    // and subreport lists.
    const QString file =
        kind == Block::Multiple        ? QStringLiteral("StatementOfAccountSummarized_Multiple.rpt")
        : kind == Block::Package1Block ? QStringLiteral("SOA_Summarized_Block_package.rpt")
                                       : QStringLiteral("SOA_Summarized_Block.rpt");
    m_state.reportFile = templatePath(file);
    composeRemark(call);
    // Package1Block falls to the package list together with Package2.
    const ParameterList list = kind == Block::Departmental ? ParameterList::Departmental
                               : kind == Block::Multiple   ? ParameterList::DepartmentalMultiple
                                                           : ParameterList::DepartmentalPackage;
    m_sink.LoadReport(m_state.reportFile, parameterList(list, call));
    if (kind == Block::Multiple) {
        m_sink.LoadSubreport(QStringLiteral("HospitalBill"),
                             subreportList(SubreportList::MultipleHospitalBill, call));
        m_sink.LoadSubreport(QStringLiteral("MedicalFee"),
                             subreportList(SubreportList::MultipleMedicalFee, call));
    } else {
        // The single-account block statements give the bill and doctors' fee subreports the same
        // list.
        const QVariantList block =
            subreportList(package ? SubreportList::BlockPackage : SubreportList::Block, call);
        m_sink.LoadSubreport(QStringLiteral("HospitalBill"), block);
        m_sink.LoadSubreport(QStringLiteral("MedicalFee"), block);
    }
    m_sink.LoadSubreport(QStringLiteral("ReportFooter"), {call.in.idNum});
    // VENTA alone adds its room summary after the footer.
    if (app::isClient("VENTA"))
        m_sink.LoadSubreport(QStringLiteral("RoomSummary"), {call.in.idNum});
    show(kSummarized);
}

void Statements::PrintSOATabularMultiple() {
    printGuarantors(false);
}
void Statements::PrintSOAMultipleCompany() {
    printGuarantors(true);
}

// Tabular-multiple and multiple-company statements, sharing one template. GUTE looks up the bill's
// discount name. An admission's multiple-company statement loads the work data with no account;
// every other case uses the chosen account as typed.
void Statements::printGuarantors(bool multipleCompany) {
    CallValues call = startCall();
    if (app::isClient("PRV"))
        call.letterhead = askLetterhead();
    if (app::isClient("GUTE")) {
        const db::Recordset discount = app::session().call(
            QStringLiteral("Billing..sp_Billing_GetDiscountName"), {call.in.idNum});
        if (!discount.eof())
            call.discountName = discount.text("Description");
    }
    loadWorkData(QStringLiteral("BILLING..sp_PARS_LoadSOA"), call.in.idNum,
                 multipleCompany && !m_visit ? QString() : call.in.selectedAccount, false);
    m_state.reportFile = templatePath(QStringLiteral("SOA_Summarized_Columns_Multiple.rpt"));
    composeRemark(call);
    // Every client prints a visit's full list.
    const bool shortList =
        m_visit ? false : multipleCompany ? xanOrTirano() : app::isClient("TIRANO");
    if (m_visit) {
        // A visit's shares come from its master row. The later payers' amounts are appended, and
        // the wide list used, only when a master row exists and a later slot holds an account.
        const std::optional<MasterRow> master = readMasterRow(call.in.idNum);
        call.masterPrimaryCompany = master ? master->primaryCompany : QString();
        call.shares =
            multipleCompanyAmounts(master, call.in.accountNames, call.in.keptSlotAmount[3],
                                   call.in.slotAccount, call.in.slotAmount, call.in.accountList);
        const bool wide = master && hasLaterPayers(call.in);
        if (wide)
            call.shares += laterPayerAmounts(call.in);
        m_sink.LoadReport(m_state.reportFile,
                          parameterList(wide ? ParameterList::VisitMultipleCompanyWide
                                             : ParameterList::VisitMultipleCompany,
                                        call));
    } else if (shortList) {
        m_sink.LoadReport(m_state.reportFile, parameterList(ParameterList::Short, call));
    } else if (multipleCompany) {
        // More than six shares means the layout has payers past kSlotOrder's six, so the wide list
        // takes them.
        call.shares = multipleCompanyShares(call.in);
        m_sink.LoadReport(m_state.reportFile,
                          parameterList(call.shares.size() > 6 ? ParameterList::MultipleCompanyWide
                                                               : ParameterList::MultipleCompany,
                                        call));
    } else {
        // No row comes back when the bill has no HMO charges or their sum is not above 0, so the
        // own account keeps its share in that case.
        const db::Recordset hmo = app::session().query(
            QStringLiteral(
                "SELECT SUM(COALESCE(Amount, 0)) AS Amount FROM Billing..tbBillHMOCharges "
                "WHERE IDNum = ? GROUP BY IDNum HAVING SUM(Amount) > 0"),
            {call.in.idNum});
        call.shares = tabularShares(call.in, hmo.eof() ? 0.0 : hmo.number("Amount"));
        const bool wide = hasLaterSlots(call.in);
        if (wide)
            call.shares += tabularLaterShares(call.in);
        m_sink.LoadReport(m_state.reportFile,
                          parameterList(wide ? ParameterList::TabularMultipleWide
                                             : ParameterList::TabularMultiple,
                                        call));
    }
    const QVariantList id{call.in.idNum};
    // Client summaries go on tabular-multiple and visit statements, never on an admission's
    // multiple-company statement or on a short list.
    if ((!multipleCompany || m_visit) && !shortList)
        loadClientSummaries(id);
    m_sink.LoadSubreport(QStringLiteral("ReportFooter"), id);
    show(kSummarized);
}

// Prints the tabular statement for the bill's second HMO. When there is no second HMO, or no
// tabular work data, it returns without loading or showing anything.
void Statements::PrintSOATabularHMO2() {
    CallValues call = startCall();
    const db::Recordset second =
        app::session().call(QStringLiteral("Billing..Billing_GetHMO2"), {call.in.idNum});
    if (second.eof())
        return;
    // Without the tabular work data there is no template of its own to print: end as when
    // there is no second HMO.
    if (!app::gHMOTabular)
        return;
    call.hmo2Company = second.text("Company");
    // A visit uses its own account's work data and the visit parameter list, without reading the
    // discharge notice.
    if (m_visit) {
        // A visit's work data is its own account's; the remark prints empty.
        loadWorkData(QStringLiteral("BILLING..sp_PARS_LoadSOA"), call.in.idNum, QString(), false);
        m_state.reportFile = templatePath(QStringLiteral("SOA_Summarized_Columns_HMO2.rpt"));
        m_state.packageName = workspace::GetPackageName(call.in.idNumText);
        m_state.remark.clear();
        m_sink.LoadReport(m_state.reportFile, parameterList(ParameterList::VisitSecondHMO, call));
        m_sink.LoadSubreport(QStringLiteral("ReportFooter"), {call.in.idNum});
        show(kSummarized);
        return;
    }
    // An admission loads the work data for the second HMO's account, so its template shows that
    // account's share.
    call.hmo2Account = second.text("AccountNum");
    loadWorkData(QStringLiteral("BILLING..sp_PARS_LoadSOA"), call.in.idNum, call.hmo2Account,
                 false);
    m_state.reportFile = templatePath(QStringLiteral("SOA_Summarized_Columns_HMO2.rpt"));
    m_state.packageName = workspace::GetPackageName(call.in.idNumText);
    // The remark here is the typed remark trimmed, not composed: XAN and TIRANO get no package
    // name joined to it.
    m_state.remark = call.in.remark.trimmed();
    readDischargeNotice(call);
    m_sink.LoadReport(m_state.reportFile, parameterList(ParameterList::TabularHMO2, call));
    m_sink.LoadSubreport(QStringLiteral("ReportFooter"), {call.in.idNum});
    show(kSummarized);
}

// Addresses the statement to the slot's account, taken from the slot's account text and trimmed.
void Statements::PrintSOAPerAccount(int slot) {
    printPerAccount(slot, {[](const StatementInputs& in, int printed) {
                               return in.slotAccount[printed].trimmed();
                           },
                           ParameterList::PerAccount, SubreportList::PerAccountMedicalFee});
}

// A one-account statement in the multiple template, twinned by printer, with the Ver2 work data of
// the account that kind.account yields for the slot.
void Statements::printPerAccount(int slot, const PerAccountKind& kind) {
    CallValues call = startCall();
    call.slot = slot;
    // Its own lines, ending at the printed account's share; not the work data of the
    // statement printed before. A slot without an account has nobody to address.
    const QString account = kind.account(call.in, slot);
    // A blank account stops before any work data or template is loaded, so nothing is printed.
    if (account.isEmpty()) {
        ui::message(app::applicationTitle(), QStringLiteral("No account in this slot."));
        return;
    }
    loadWorkData(QStringLiteral("BILLING..sp_PARS_LoadSOA_Ver2"), call.in.idNum, account, false);
    m_sink.LoadReport(
        templatePath(printerTwin(app::gPrinterName,
                                 QStringLiteral("StatementOfAccountSummarized_Multiple.rpt"))),
        parameterList(kind.list, call));
    m_sink.LoadSubreport(QStringLiteral("HospitalBill"), {call.in.idNum});
    m_sink.LoadSubreport(QStringLiteral("MedicalFee"), subreportList(kind.medicalFee, call));
    m_sink.LoadSubreport(QStringLiteral("ReportFooter"), {call.in.idNum});
    // The primary slot is captioned as slot 3, whatever its own number.
    show(perSlotCaption(slot == call.in.primarySlot ? 3 : slot));
}

// One launcher per patient report: template, caption, two flags that printPatientReport reads for
// the busy pointer and modality, and the parameter list. std::map::at throws std::out_of_range for
// a report without an entry.
const PatientReportLauncher& patientReport(PatientReport report) {
    using L = ParameterList;
    static const std::map<PatientReport, PatientReportLauncher> launchers{
        {PatientReport::RoomHistory,
         {"HistoryOfRoomAccomodation.rpt", "History Of Room Accomodation", true, true,
          L::AdmissionAndName}},
        {PatientReport::ConfinementBalances,
         {"ConfinementBalances.rpt", "Confinement Balances", true, true, L::ConfinementBalances}},
        {PatientReport::PendingRequests,
         {"ListOfPendingRequest.RPT", "List Of Pending Requests", true, true, L::PendingRequests}},
        {PatientReport::Medicines,
         {"StatementOfAccountPatientsLedgerCSOnly.rpt", "Patient's List of Medicines", true, true,
          L::Medicines}},
        {PatientReport::RequestsOrders,
         {"ListofRequestOrders.rpt", "List of Requests / Orders", false, true,
          L::AdmissionAsShown}},
        {PatientReport::OldAccounts,
         {"PatientsOldAccounts.rpt", "Patient's Old Accounts", true, true, L::OldAccounts}},
        {PatientReport::CloseOpenHistory,
         {"CloseOpenHistory.rpt", "Close / Open Account History", true, false,
          L::AdmissionAndName}},
        {PatientReport::CashBasisHistory,
         {"CashBasisHistory.rpt", "Cash Basis History", true, false, L::AdmissionAndName}},
        {PatientReport::ClosedBills,
         {"AdmissionsWithClosedBills.RPT", "List of Admissions With Closed Bills", true, true,
          L::HospitalAddress}},
        {PatientReport::CashBasisNotice,
         {"CashBasisNotice.rpt", "CASH BASIS NOTICE", true, true, L::CashBasisNotice}},
        {PatientReport::WelcomeLetter,
         {"WelcomeLetter.rpt", "WELCOME LETTER", true, true, L::WelcomeLetter}},
        {PatientReport::SeniorCitizen,
         {"SCDiscountDetailed.rpt", "Senior Citizen Discount Details", false, false,
          L::SeniorCitizen}}};
    return launchers.at(report);
}

// The parameter list follows both the kind and visit. The template follows the kind only. The
// caller's directPrint is always passed through.
void Statements::printDepartmentLedger(DepartmentLedger kind, bool directPrint) {
    const CallValues call = startCall();
    const bool noCancellation = kind == DepartmentLedger::NoCancellation;
    const ParameterList list =
        noCancellation
            ? (m_visit ? ParameterList::VisitNoCancellation : ParameterList::LedgerNoCancellation)
            : (m_visit ? ParameterList::VisitExecutivePlan : ParameterList::LedgerExecutivePlan);
    m_sink.LoadReport(
        templatePath(
            noCancellation
                ? QStringLiteral("StatementOfAccountPatientsLedgerByDepartmentNoCredit.rpt")
                : QStringLiteral("StatementOfAccountPatientsLedgerByDepartmentPackage.rpt")),
        parameterList(list, call));
    // TOXA and QEN add the bill and doctors' fee subreports only to the statement without
    // cancellations.
    if (noCancellation && (app::isClient("TOXA") || app::isClient("QEN"))) {
        m_sink.LoadSubreport(QStringLiteral("HospitalBill"), {call.in.idNum});
        m_sink.LoadSubreport(QStringLiteral("MedicalFee"), {call.in.idNum});
    }
    // Only admissions show the group tree.
    m_sink.ShowReport(!m_visit,
                      m_visit ? QStringLiteral("Statement of Account")
                              : QStringLiteral("Statement of Account By Department"),
                      directPrint, true);
}

// A visit picks the HP template only when the printer name is exactly "hp LaserJet 1320". An
// admission lets departmentTemplate choose, and sends the period only when that template takes it.
void Statements::printDepartmentStatement(const QString& revenueId, const QString& revenue) {
    CallValues call = startCall();
    call.revenueId = revenueId;
    if (m_visit) {
        m_sink.LoadReport(templatePath(app::gPrinterName == u"hp LaserJet 1320"
                                           ? QStringLiteral("HP_SOA_ByDepartment_Specific.rpt")
                                           : QStringLiteral(
                                                 "StatementOfAccountPatientsLedgerByDepartment_Specific.rpt")),
                          parameterList(ParameterList::VisitDepartment, call));
        // The revenue name is appended after a space, e.g. "Statement of Account By Department "
        // followed by the revenue.
        show(QStringLiteral("Statement of Account By Department ") + revenue);
        return;
    }
    const DepartmentTemplate chosen = departmentTemplate(app::gPrinterName);
    m_sink.LoadReport(templatePath(chosen.file),
                      parameterList(chosen.withPeriod ? ParameterList::LedgerDepartment
                                                      : ParameterList::LedgerDepartmentHP,
                                    call));
    show(QStringLiteral("Statement of Account By Department ") + revenue);
}

// Both kinds share one parameter list and the bill and doctors' fee subreports. Only the kind, the
// visit flag and the caption differ.
void Statements::printOriginalLedger(OriginalLedger kind, const QString& letterhead,
                                     bool directPrint) {
    CallValues call = startCall();
    call.letterhead = letterhead;
    const bool byDate = kind == OriginalLedger::ByDate;
    m_sink.LoadReport(templatePath(byDate ? QStringLiteral("StatementOfAccountPatientsLedger.rpt")
                                          : QStringLiteral("SOA_Departmental.rpt")),
                      parameterList(ParameterList::LedgerOriginal, call));
    m_sink.LoadSubreport(QStringLiteral("HospitalBill"), {call.in.idNum});
    m_sink.LoadSubreport(QStringLiteral("MedicalFee"), {call.in.idNum});
    // Only the admission by-department statement honours directPrint. By date is always previewed
    // without the group tree, and the visit's departmental statement is previewed with it.
    if (byDate)
        show(QStringLiteral("Patient's Statement of Account"));
    else if (m_visit)
        m_sink.ShowReport(true, QStringLiteral("Patient's Statement of Account"), false, true);
    else
        m_sink.ShowReport(true, QStringLiteral("Statement of Account By Department"), directPrint,
                          true);
}

// The same template serves both cases. Only the caption depends on visit.
void Statements::printAccountViewing() {
    const CallValues call = startCall();
    m_sink.LoadReport(templatePath(QStringLiteral("AccountViewing.rpt")),
                      parameterList(ParameterList::AccountViewing, call));
    show(m_visit ? QStringLiteral("Patient's Statement of Account")
                 : QStringLiteral("Statement of Account By Encoder"));
}

// Fills its work data through the session directly, passing only the ID, not through loadWorkData.
void Statements::printPackageDeal() {
    CallValues call = startCall();
    app::session().call(QStringLiteral("BILLING..sp_PARS_LoadSOA_PackagePHIC"), {call.in.idNum});
    m_sink.LoadReport(templatePath(QStringLiteral("SOAPackageDeal.rpt")),
                      parameterList(ParameterList::PackageDeal, call));
    for (const char* name : {"HospitalBill", "MedicalFee", "ReportFooter"})
        m_sink.LoadSubreport(QString::fromLatin1(name), {call.in.idNum});
    show(QStringLiteral("Statement of Accounts - Package Deal"));
}

// The busy pointer covers only the template load and is released before the modal viewer opens.
// The optional lets it end before the scope does.
void Statements::printPackageBreakdown() {
    std::optional<ui::BusyCursor> busy;
    busy.emplace();
    const CallValues call = startCall();
    m_sink.LoadReport(templatePath(QStringLiteral("ReportPackageBreakdownPatient.RPT")),
                      parameterList(ParameterList::AdmissionOnly, call));
    busy.reset();
    show(QStringLiteral("Package"));
}

// The account number and name come from globals, not from the screen's inputs.
void Statements::printDetailedHMO() {
    CallValues call = startCall();
    call.soaAccountNum = app::gSOAAccountNum;
    call.soaAccountName = app::gSOAAccountName;
    m_state.reportFile = templatePath(QStringLiteral("SOA_Detailed_HMO_TEMP.rpt"));
    m_sink.LoadReport(m_state.reportFile, parameterList(ParameterList::DetailedHMO, call));
    show(QStringLiteral("HMO Statement Of Accounts"));
}

// Runs any patient report from its launcher. prepare is called after the snapshot and before the
// parameter list, so fields it sets reach the template. For a modeless report the busy pointer
// lasts until this method returns, after the viewer has opened.
void Statements::printPatientReport(PatientReport report,
                                    const std::function<void(CallValues&)>& prepare) {
    const PatientReportLauncher& launcher = patientReport(report);
    std::optional<ui::BusyCursor> busy;
    if (launcher.hourglass)
        busy.emplace();
    CallValues call = startCall();
    if (prepare)
        prepare(call);
    m_sink.LoadReport(templatePath(launcher.file), parameterList(launcher.list, call));
    // A modeless viewer returns at once: the pointer comes back after it opened.
    if (launcher.modal)
        busy.reset();
    m_sink.ShowReport(false, launcher.caption, false, launcher.modal);
}

} // namespace soa
