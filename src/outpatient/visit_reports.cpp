/*
 * Collects the visit's stand-alone reports. Each print function builds a parameter list from the
 * statement inputs and the signed-in user, loads a template from the configured report folder
 * through the shared report service, and then shows it. The value-list builders take no widgets,
 * only inputs and user. Their order is positional, so a reorder changes what each template
 * parameter receives. startCalculator is the utility menu's action.
 */
#include "outpatient/visit_reports.h"

#include "app/program_state.h"
#include "app/session.h"
#include "db/connection.h"
#include "report/report_service.h"
#include "soa/statement_rules.h"
#include "ui/busy_cursor.h"
#include "ui/prompts.h"

#include <QProcess>
#include <QStandardPaths>

namespace outpatient {

namespace {

// Joins with a backslash on every platform; for example, a report folder R gives
// R\ListOfDailyCensus.RPT.
QString path(const char* file) {
    return app::gReportPath + QLatin1Char('\\') + QString::fromLatin1(file);
}

// A report of the visit: the pointer busy while it opens, back to normal before the viewer.
void show(const char* file, const QVariantList& values, const char* caption) {
    {
        const ui::BusyCursor busy;
        report::service().LoadReport(path(file), values);
    }
    report::service().ShowReport(false, QString::fromLatin1(caption), false, true);
}

} // namespace

// Six values in this order: the name as typed, the ID text, the room, the sent date exactly as
// entered, the total hospital bill and the payments.
QVariantList cashBasisNoticeValues(const soa::StatementInputs& in, const QString& sentDate) {
    return {in.nameAsTyped(), in.idNumText, in.room, sentDate, in.totalHospBill, in.amountPayments};
}

// Twenty-three values. Positions 11 and 21 are empty strings, position 14 is a 16-bit zero,
// position 18 is "N", and accountTag appears twice, as the 5th and the 16th value.
QVariantList estimatedPhicValues(const soa::StatementInputs& in, const soa::StatementUser& user) {
    return {in.idNum,       app::gCompanyAddress,
            in.patientName, in.patientAddress,
            in.accountTag,  in.company,
            in.hospNum,     in.admDate,
            in.dcrDate,     in.room,
            QString(),      in.admTime,
            in.dcrTime,     QVariant::fromValue<qint16>(0),
            user.name,      in.accountTag,
            in.age,         QStringLiteral("N"),
            in.attendingDr, soa::guaranteeText(in.creditLimit),
            QString(),      user.code,
            in.patientClass};
}

// Nineteen values, with hospital-wide values from app globals (account number, address, TIN,
// contact, account name) mixed in among the visit's own.
QVariantList hmoItemizedValues(const soa::StatementInputs& in, const soa::StatementUser& user) {
    return {in.idNum,
            app::gSOAAccountNum,
            app::gCompanyAddress,
            in.patientName,
            in.patientAddress,
            in.accountTag,
            in.company,
            in.hospNum,
            in.admDate,
            in.dcrDate,
            in.room,
            in.admTime,
            in.dcrTime,
            user.name,
            in.age,
            in.attendingDr,
            app::gTinNo,
            app::gContactNo,
            app::gSOAAccountName};
}

void printCashBasisNotice(const soa::StatementInputs& in) {
    QVariantList values;
    {
        const ui::BusyCursor busy;
        // The date prompt runs while the busy cursor is shown; cancelling yields an empty date,
        // and the report still loads with it.
        const QString sent =
            ui::input(
                QStringLiteral("Date"),
                QStringLiteral("Please enter the DATE when the Request for Payment was sent."),
                QString())
                .value_or(QString());
        values = cashBasisNoticeValues(in, sent);
        report::service().LoadReport(path("CashBasisNotice.rpt"), values);
    }
    // The viewer opens only after the busy cursor's scope has ended.
    report::service().ShowReport(false, QStringLiteral("CASH BASIS NOTICE"), false, true);
}

void printListOfDailyCensus() {
    show("ListOfDailyCensus.RPT", {app::gCompanyAddress}, "List of Daily Census");
}

void printEstimatedPhicStatement(const soa::StatementInputs& in, const soa::StatementUser& user) {
    // Fills the visit's statement data before the summarized template is loaded; the call's result
    // is not used.
    app::session().call(QStringLiteral("Billing..sp_PARS_LoadSOA"),
                        {in.idNum, QString(), QStringLiteral("N"), user.code, QStringLiteral("N"),
                         QStringLiteral("Y")});
    report::service().LoadReport(path("SOA_Summarized_Columns.rpt"), estimatedPhicValues(in, user));
    // The footer subreport receives only the ID number.
    report::service().LoadSubreport(QStringLiteral("ReportFooter"), {in.idNum});
    report::service().ShowReport(false, QStringLiteral("Summarized Statement Of Accounts"), false,
                                 true);
}

void printHmoItemized(const soa::StatementInputs& in, const soa::StatementUser& user) {
    report::service().LoadReport(path("SOA_Detailed_HMO_TEMP.rpt"), hmoItemizedValues(in, user));
    report::service().ShowReport(false, QStringLiteral("HMO Statement Of Accounts"), false, true);
}

// Tries the environment variable's program first, then five common desktop calculators in the
// listed order; the first one found on the path that starts wins. For example, with no variable
// set and only kcalc installed, gnome-calculator is skipped and kcalc starts.
void startCalculator() {
    QStringList candidates;
    const QString configured = qEnvironmentVariable("VELMAR_CALCULATOR");
    if (!configured.isEmpty())
        candidates << configured;
    candidates << QStringLiteral("gnome-calculator") << QStringLiteral("kcalc")
               << QStringLiteral("galculator") << QStringLiteral("qalculate-gtk")
               << QStringLiteral("xcalc");
    for (const QString& name : candidates) {
        const QString program = QStandardPaths::findExecutable(name);
        // A program that is found but fails to start falls through to the next candidate; the
        // message appears only when every candidate is missing or fails.
        if (!program.isEmpty() && QProcess::startDetached(program, {}))
            return;
    }
    ui::message(QStringLiteral("Calculator"),
                QStringLiteral("No calculator program was found on this workstation."),
                ui::Icon::Information);
}

} // namespace outpatient
