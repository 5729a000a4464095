/*
 * Reads and saves the per-admission footer lines of the statement of account and records a print.
 * LoadFooter maps one procedure row into a FooterRecord. SaveFooterLines writes only lines whose
 * trimmed text differs from the remembered copy, and deletes the footer row when every line is
 * blank, all in one transaction. PrintView may ask whether the print is final, then numbers and
 * logs it, sets the BIR print sequence and saves the footer lines inside a print transaction.
 */
#include "soa/soa_footer.h"

#include "app/patients.h"
#include "app/program_state.h"
#include "app/session.h"
#include "base/numbers.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "ui/prompts.h"
#include "workspace/guarantor_slots.h"

namespace soa {

namespace {

// Takes the logged-in user object's code and falls back to the global employee code when there is
// no such object.
QString employeeCode() {
    return app::gCurrentUser ? app::gCurrentUser->employeecode() : app::gEmployeeCode;
}

} // namespace

// No row gives nullopt; otherwise columns Footer1, UserName1, UserID1 and onward fill the
// zero-based arrays up to kFooterLines and kFooterUsers.
std::optional<FooterRecord> LoadFooter(const QString& admissionNumber) {
    const db::Recordset row =
        app::session().call(QStringLiteral("Billing..sp_PARS_LoadSOAFooter"), {admissionNumber});
    if (row.eof())
        return std::nullopt;
    FooterRecord record;
    for (int n = 1; n <= kFooterLines; ++n)
        record.lines[n - 1] = row.text(QStringLiteral("Footer%1").arg(n));
    for (int n = 1; n <= kFooterUsers; ++n) {
        record.userNames[n - 1] = row.text(QStringLiteral("UserName%1").arg(n));
        record.userIds[n - 1] = row.text(QStringLiteral("UserID%1").arg(n));
    }
    return record;
}

// Returns one-based line numbers; " a" against "a" differs only in spaces, so that line is not
// reported.
QVector<int> changedLines(const FooterTexts& texts, const FooterTexts& remembered) {
    QVector<int> changed;
    for (int n = 1; n <= kFooterLines; ++n)
        if (texts[n - 1].trimmed() != remembered[n - 1].trimmed())
            changed << n;
    return changed;
}

void SaveFooterLines(const QString& admissionNumber, const FooterTexts& texts,
                     const FooterTexts& remembered) {
    db::Connection& c = app::session();
    auto tx = c.transaction();
    // Each changed line is sent trimmed, with its one-based number as text.
    for (const int n : changedLines(texts, remembered))
        c.call(QStringLiteral("Billing..sp_PARS_UpdateFooterNew"),
               {admissionNumber, texts[n - 1].trimmed(), employeeCode(), QString::number(n)});
    // When every line is blank, the row is deleted after the updates and inside the same
    // transaction, so both commit together.
    const bool allBlank = std::all_of(texts.begin(), texts.end(),
                                      [](const QString& t) { return t.trimmed().isEmpty(); });
    if (allBlank)
        c.execute(QStringLiteral("DELETE FROM Billing..tbBillFooter WHERE IDNum = ?"),
                  {admissionNumber});
    tx.commit();
}

void SaveBillingNum(const QString& admissionNumber, const QString& flag) {
    app::session().call(QStringLiteral("BILLING..sp_Billing_GenerateSoaNumber"),
                        {admissionNumber, flag});
}

QString openBillingDate(const QString& admissionNumber) {
    const workspace::WorkspaceKind kind{
        app::gActivatePartitionV2 == 1 ? workspace::Generation::Second
                                       : workspace::Generation::First,
        base::isNumeric(admissionNumber) ? workspace::PatientKind::InPatient
                                         : workspace::PatientKind::OutPatient};
    return workspace::openSlots(kind).billingDate();
}

void PrintView(const FooterInputs& inputs, const FooterTexts& texts,
               const FooterTexts& remembered) {
    const bool sequence = app::gActivateBIRPrintSequence == 1;
    std::optional<bool> final;
    // The final-or-temporary question is asked only when the open slots report a billing date and
    // the BIR sequence is active.
    if (!openBillingDate(inputs.admissionNumber).isEmpty() && sequence)
        final =
            ui::ask(QStringLiteral("Verification!"),
                    QStringLiteral("Are You Sure You Want To Print Final Statement Of Account?"),
                    ui::Buttons::YesNo, ui::Icon::Information) == ui::Answer::Yes;
    db::Connection& c = app::session();
    auto tx = c.transaction(db::Writing::Print);
    // When no question was asked, numbering and logging are skipped; a No answer still numbers the
    // SOA with "N" and logs a temporary print.
    if (final) {
        SaveBillingNum(inputs.admissionNumber, *final ? QStringLiteral("Y") : QStringLiteral("N"));
        app::gPatients.Update_LogFile(
            employeeCode(), (*final ? QStringLiteral(" Print Final SOA for Patient: ")
                                    : QStringLiteral(" Print Temporary SOA for Patient: ")) +
                                inputs.admissionNumber + QLatin1Char(';'));
    }
    // Runs only with the sequence active, passing both charge totals and the user's code.
    if (sequence)
        c.call(
            QStringLiteral("BILLING..Billing_SetBillingPrintSequence"),
            {inputs.admissionNumber, inputs.hospitalCharges, inputs.doctorCharges, employeeCode()});
    // The footer lines are saved inside the print transaction, and SaveFooterLines opens its own
    // transaction within it.
    SaveFooterLines(inputs.admissionNumber, texts, remembered);
    tx.commit();
}

} // namespace soa
