// The statements only a visit prints; members of the family in statements.cpp.
#include "app/program_state.h"
#include "app/session.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "soa/statement_rules.h"
#include "soa/statements.h"
#include "soa/visit_rules.h"

#include <QDir>

namespace soa {

std::optional<MasterRow> readMasterRow(const QString& idNum) {
    // The LEFT JOIN keeps a master row whose primary account has no company on file, and that row
    // then reads PERSONAL. NULL amounts read as 0.
    const db::Recordset row = app::session().query(
        QStringLiteral(
            "SELECT COALESCE(y.Company, 'PERSONAL') AS PrimaryCompany, "
            "COALESCE(z.PrimaryAccountAmount, 0) AS A0, COALESCE(z.Account1Amount, 0) AS A1, "
            "COALESCE(z.Account2Amount, 0) AS A2, COALESCE(z.Account3Amount, 0) AS A3, "
            "COALESCE(z.Account4Amount, 0) AS A4, COALESCE(z.Account5Amount, 0) AS A5, "
            "z.Account1, z.Account2, z.Account3, z.Account4, z.Account5 "
            "FROM Billing..tbParsMultipleCompanyMaster z "
            "LEFT JOIN Build_file..tbcoCompany y ON z.PrimaryAccount = y.accountnum "
            "WHERE z.IDNum = ?"),
        {idNum});
    if (row.eof())
        return std::nullopt;
    MasterRow master;
    master.primaryCompany = row.text("PrimaryCompany");
    // The columns A0-A5 are aliased so that a loop index can name them.
    for (int i = 0; i < 6; ++i)
        master.amounts[i] = row.number(QStringLiteral("A%1").arg(i));
    for (int i = 0; i < 5; ++i) {
        master.accounts[i] = row.text(QStringLiteral("Account%1").arg(i + 1));
        // A slot without an account is no payer's: the primary share below keeps its amount.
        if (master.accounts[i].trimmed().isEmpty())
            master.amounts[i + 1] = 0;
    }
    // The primary share is what the companies leave of the balance, as the workspace shows it.
    for (db::Recordset payers = app::session().call(
             QStringLiteral("Billing..sp_PARS_LoadMultipleCompanies_Ver2"), {idNum});
         !payers.eof(); payers.next())
        if (payers.flag("IsPrimary"))
            master.amounts[0] = payers.number("Amount");
    // After the payers loop, the primary share is the Amount of the last payer flagged IsPrimary.
    // With no such payer, the master's own primary amount stays.
    return master;
}

QString phicMemberAddress(const QString& client, const QString& idNum,
                          const QString& patientAddress) {
    if (client != u"KWJ")
        return patientAddress;
    const db::Recordset row = app::session().call(
        QStringLiteral("Billing..sp_Billing_GetPHICMemAddress"), {idNum});
    return row.eof() ? patientAddress : row.text("MemAddress");
}

// The caller has asked for the address and the footer flag already. The remark comes from the
// shared state, so it is the one an earlier statement composed.
void Statements::printVisitPHIC(bool split, const QString& memberAddress,
                                const QString& footerFlag) {
    CallValues call = startCall();
    call.memberAddress = memberAddress;
    call.footerFlag = footerFlag;
    call.remark = m_state.remark;
    printPHICSummary(true, split, call);
}

void Statements::printVisitLedger(int index, const QString& letterhead, bool directPrint) {
    runLedger(index, true, letterhead, directPrint);
}

// Work data is loaded before the template path and the remark are set. The path is kept in the
// shared state for later statements.
void Statements::PrintSOAPackageColumns() {
    CallValues call = startCall();
    loadWorkData(QStringLiteral("BILLING..sp_PARS_LoadSOA"), call.in.idNum, QString(), true);
    m_state.reportFile = templatePath(QStringLiteral("SOA_Summarized_Columns.rpt"));
    composeRemark(call);
    // The letterhead is asked before the parameter list is built from the call's values.
    if (app::isClient("PRV"))
        call.letterhead = askLetterhead();
    const bool shortList = app::isClient("XAN") || app::isClient("TIRANO");
    m_sink.LoadReport(m_state.reportFile,
                      parameterList(shortList ? ParameterList::VisitPackageColumnsShort
                                              : ParameterList::VisitPackageColumns,
                                    call));
    // Subreports are loaded only after LoadReport, with the footer always last before the viewer
    // opens.
    if (app::isClient("QEN"))
        m_sink.LoadSubreport(QStringLiteral("PartitionCharges"), {call.in.idNum});
    m_sink.LoadSubreport(QStringLiteral("ReportFooter"), {call.in.idNum});
    show(QStringLiteral("Summarized Statement Of Accounts"));
}

void Statements::PrintSOAPatientsLedgerHMO() {
    CallValues call = startCall();
    // The remark is the one kept in the shared state, not a freshly composed one.
    call.remark = m_state.remark;
    printHMOLedger(call, ParameterList::VisitPatientsLedger);
}

void Statements::PrintSOAPerSlot(int slot) {
    printPerAccount(slot,
                    {[](const StatementInputs& in, int printed) { return in.keptSlotAccount[printed]; },
                     ParameterList::VisitPerSlot, SubreportList::VisitPerSlotMedicalFee});
}

void Statements::printVisitDetailedHMO() {
    CallValues call = startCall();
    // The account number and name are read from the program-wide values, not from the inputs.
    call.soaAccountNum = app::gSOAAccountNum;
    call.soaAccountName = app::gSOAAccountName;
    // The shares are zeroed for the account the chooser shows. Without a master row all six are 0.
    call.shares = hmoStatementAmounts(readMasterRow(call.in.idNum), call.in.primaryCompany,
                                      call.in.accountNames, call.in.accountList);
    m_sink.LoadReport(templatePath(QStringLiteral("SOA_Detailed_HMO_TEMP.rpt")),
                      parameterList(ParameterList::VisitDetailedHMO, call));
    show(QStringLiteral("HMO Statement Of Accounts"));
}

} // namespace soa
