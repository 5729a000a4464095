/*
 * Prints the PHIC, estimated-PHIC and HMO departmental statements of account. Each print starts
 * from a CallValues built by startCall and adds the remark, guarantee, member address and footer
 * flag it needs. It then runs a stored procedure that fills the admission's work data, loads a
 * template with the matching parameter list, loads the ReportFooter subreport with the admission
 * number and shows the result. m_state carries the remark and report file between calls, so a
 * remark one statement stored is reused by later PHIC and HMO prints.
 */
#include "soa/statements.h"

#include "app/application_title.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/window_opener.h"
#include "app/window_registry.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "soa/frmSOAFooter.h"
#include "soa/statement_rules.h"
#include "ui/prompts.h"

#include <QVariant>
#include <QWidget>

namespace soa {

namespace {

const QString kSummarized = QStringLiteral("Summarized Statement Of Accounts");

// Argument order is admission number, account, a flag, then the user's code; printPHICSummary
// passes an empty account with "N", printHMOLedger the partition's account with "Y".
QVariantList workDataArguments(const CallValues& call, const QString& account,
                               const QString& third) {
    return {call.in.idNum, account, third, call.user.code};
}

} // namespace

// Only client PRV is asked; every other client gets "N". The prompt defaults to No, so accepting
// the default also gives "N".
QString askFooterFlag() {
    if (!app::isClient("PRV"))
        return QStringLiteral("N");
    return ui::ask(app::applicationTitle(),
                   QStringLiteral("Do you want to include the FOOTER (Remarks) in the Print-out?"),
                   ui::Buttons::YesNo, ui::Icon::Question, ui::Answer::No) == ui::Answer::Yes
               ? QStringLiteral("Y")
               : QStringLiteral("N");
}

// For KWJ the PHIC member address comes from a procedure; a missing row falls back to the patient
// address, but a row whose MemAddress is NULL gives an empty string, not the fallback.
QString Statements::memberAddress(const CallValues& call) const {
    if (!app::isClient("KWJ"))
        return call.in.patientAddress;
    const db::Recordset row = app::session().call(
        QStringLiteral("Billing..sp_Billing_GetPHICMemAddress"), {call.in.idNum});
    if (row.eof())
        return call.in.patientAddress;
    return row.isNull(QStringLiteral("MemAddress")) ? QString() : row.text("MemAddress");
}

// startCall must run first because memberAddress reads call.in; a remark kept in m_state wins over
// the workspace's, and the footer prompt is asked last.
CallValues Statements::startPHICCall() {
    CallValues call = startCall();
    call.remark = m_state.remark.isEmpty() ? call.in.remark : m_state.remark;
    call.guarantee = guaranteeText(call.in.creditLimit);
    call.memberAddress = memberAddress(call);
    call.footerFlag = askFooterFlag();
    return call;
}

void Statements::PrintPHICSummary() {
    printPHICSummary(false, false, startPHICCall());
}

// visit picks loadWorkData over a direct procedure call, split picks the split procedure and
// template, and together they pick one of four lists; visit=false with split=true gives
// PHICSummarySplit with SOA_Summarized_Columns_PHIC_New_Split.rpt.
void Statements::printPHICSummary(bool visit, bool split, const CallValues& call) {
    QString procedure = QStringLiteral("BILLING..sp_PARS_LoadSOA_PHIC_SPLIT");
    // Without the split, NIKO uses its own PHIC procedure and other clients the general
    // sp_PARS_LoadSOA.
    if (!split)
        procedure = app::isClient("NIKO") ? QStringLiteral("BILLING..sp_PARS_LoadSOA_PHIC")
                                          : QStringLiteral("BILLING..sp_PARS_LoadSOA");
    if (visit)
        loadWorkData(procedure, call.in.idNum, QString(), false);
    else
        app::session().call(procedure, workDataArguments(call, QString(), QStringLiteral("N")));
    const ParameterList list = visit ? (split ? ParameterList::VisitPHICSplit
                                              : ParameterList::VisitPHICSummary)
                                     : (split ? ParameterList::PHICSummarySplit
                                              : ParameterList::PHICSummary);
    m_sink.LoadReport(templatePath(split ? QStringLiteral("SOA_Summarized_Columns_PHIC_New_Split.rpt")
                                         : QStringLiteral("SOA_Summarized_Columns_PHIC.rpt")),
                      parameterList(list, call));
    m_sink.LoadSubreport(QStringLiteral("ReportFooter"), {call.in.idNum});
    show(kSummarized);
}

void Statements::PrintPHICSummarySplit(QWidget* dialogParent) {
    // With the BIR print sequence active, showSOAFooter runs first with the admission text and
    // both bills read from m_inputs, before startPHICCall builds the call.
    if (app::gActivateBIRPrintSequence == 1) {
        const StatementInputs in = m_inputs();
        showSOAFooter(in.idNumText, in.profFee, in.totalHospBill, dialogParent);
    }
    printPHICSummary(false, true, startPHICCall());
}

// Opens frmPHICSOAOptions modeless instead of printing, passing the call's values as named
// properties; discharge date and time fall back to the billing ones, and both bills go through r2.
void Statements::openPHICOptions(QWidget* parent) {
    const CallValues call = startPHICCall();
    const QString accounts = accountsText(call.in.slotCompany);
    const StatementInputs& in = call.in;
    const app::WindowProperties properties{
        {"IDNum", in.idNumText},
        {"HospitalAddress", call.hospital.companyAddress},
        {"PatientName", in.patientName},
        {"MemAddress", call.memberAddress},
        {"AccountTag", in.accountTag},
        {"Accounts", accounts},
        {"HospNum", in.hospNum},
        {"AdmDate", in.admDate},
        {"dcrDate", withBillingFallback(in.dcrDate, in.billingDate)},
        {"Room", in.room},
        {"RoomRate", in.roomRate},
        {"AdmTime", in.admTime},
        {"DcrTime", withBillingFallback(in.dcrTime, in.billingTime)},
        {"integer1", 0},
        {"EmpName", call.user.name},
        {"AccountTag1", in.accountTag},
        {"Age", in.age},
        {"No", QStringLiteral("N")},
        {"Doctor1", in.attendingDr},
        {"Guarantee", call.guarantee},
        {"Remarks", call.remark},
        {"EmpCode", call.user.code},
        {"HospitalTIN", call.hospital.tinNo},
        {"HospitalTelNo", call.hospital.contactNo},
        {"PatientClass", in.patientClass},
        {"ShowFooter", call.footerFlag},
        {"HospBill", r2(in.totalHospBill)},
        {"PFBill", r2(in.profFee)}};
    app::openWindow(QStringLiteral("frmPHICSOAOptions"), parent, properties,
                    app::Showing::Modeless);
}

// Unlike the PHIC calls, the remark is recomputed from the client code, workspace remark and
// package name, then stored in m_state so later statements that prefer m_state.remark pick it up.
void Statements::PrintSOAEstimatedPHIC(const QString& firstGuarantor) {
    CallValues call = startCall();
    call.firstGuarantor = firstGuarantor;
    call.guarantee = guaranteeText(call.in.creditLimit);
    // The package name stays as the last summarized statement found it.
    m_state.remark = statementRemark(app::gClientCode, call.in.remark, m_state.packageName);
    call.remark = m_state.remark;
    // Six arguments here, the account empty and two extra trailing flags, rather than the four of
    // workDataArguments.
    app::session().call(QStringLiteral("BILLING..sp_PARS_LoadSOA"),
                        {call.in.idNum, QString(), QStringLiteral("N"), call.user.code,
                         QStringLiteral("N"), QStringLiteral("Y")});
    m_state.reportFile = templatePath(QStringLiteral("SOA_Summarized_Columns.rpt"));
    // XAN and TIRANO take the short list with the guarantee and skip the discharge notice; other
    // clients read the notice into the call before their list is built.
    if (app::isClient("XAN") || app::isClient("TIRANO")) {
        m_sink.LoadReport(m_state.reportFile, parameterList(ParameterList::ShortGuarantee, call));
    } else {
        readDischargeNotice(call);
        m_sink.LoadReport(m_state.reportFile, parameterList(ParameterList::EstimatedPHIC, call));
    }
    m_sink.LoadSubreport(QStringLiteral("ReportFooter"), {call.in.idNum});
    show(kSummarized);
}

void Statements::PrintHMODepartmental() {
    CallValues call = startCall();
    call.remark = m_state.remark.isEmpty() ? call.in.remark : m_state.remark;
    // The departmental amounts replace the default six zero shares before the list is built.
    call.shares = hmoDepartmentalAmounts(call.in);
    printHMOLedger(call, ParameterList::HMODepartmental);
}

void Statements::printHMOLedger(CallValues& call, ParameterList list) {
    // The account is read from the global at print time, so whatever the partition dialog last
    // stored there decides which allocation rows load.
    call.soaAccountNum = app::gSOAAccountNum;
    // The shares of the account the partition chose, from its allocation rows.
    app::session().call(QStringLiteral("BILLING..sp_PARS_LoadSOA"),
                        workDataArguments(call, call.soaAccountNum, QStringLiteral("Y")));
    m_sink.LoadReport(templatePath(QStringLiteral("SOA_Summarized_Columns_HMO.rpt")),
                      parameterList(list, call));
    const QVariantList id{call.in.idNum};
    // Client summaries and the footer subreport both take only the admission number.
    loadClientSummaries(id);
    m_sink.LoadSubreport(QStringLiteral("ReportFooter"), id);
    show(QStringLiteral("Statement Of Account Patients Ledger"));
}

} // namespace soa
