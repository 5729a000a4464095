/*
 * Turns the inputs of the account report dialogs into report file names and positional parameter
 * lists, and checks the dates and amounts typed there. Dates go to the reports as MM/dd/yyyy text.
 * Amount text goes through base::parseAmount, and text that does not parse counts as zero when it
 * is formatted or sent to a report.
 */
#include "accounts/account_report_rules.h"

#include "base/numbers.h"
#include "base/typed_amount.h"

namespace accounts {

// A period passes only if both dates are valid, the end is not after today and the start is not
// after the end. A one-day period with start equal to end passes.
bool isValidReportPeriod(const QDate& start, const QDate& end, const QDate& today) {
    return start.isValid() && end.isValid() && end <= today && start <= end;
}

QVariantList admissionsListValues(const QDate& start, const QDate& end, AdmissionsFilter filter,
                                  const QString& companyCode, const QString& classCode,
                                  const QString& companyAddress) {
    const QString format = QStringLiteral("MM/dd/yyyy");
    // Only the code that matches the filter is sent, trimmed. The other code slot gets an empty
    // string, so the list always has five values.
    return {start.toString(format), end.toString(format),
            filter == AdmissionsFilter::Company ? companyCode.trimmed() : QString(),
            filter == AdmissionsFilter::Class ? classCode.trimmed() : QString(), companyAddress};
}

bool printsAdmissionsList(const QString& reportType) {
    // The comparison ignores case, so "List of Admissions" also matches.
    return reportType.toUpper() == u"LIST OF ADMISSIONS";
}

StatusReportChoice statusReportChoice(StatusSort sort, bool cutOff) {
    static const char* const names[] = {"Balance", "Name", "AccountLimit", "Station", "Company"};
    // The enum value indexes the names table directly, so the names must follow the order of
    // StatusSort. For example, Station with a cut-off gives
    // "PatientsAccountStatusReportByStation_WithCutOff.rpt", and the flag is true.
    const int i = int(sort);
    return {QStringLiteral("PatientsAccountStatusReportBy") + QString::fromLatin1(names[i]) +
                (cutOff ? QStringLiteral("_WithCutOff") : QString()) + QStringLiteral(".rpt"),
            sort == StatusSort::Station || sort == StatusSort::Company};
}

QVariantList statusReportValues(const QString& companyAddress, const QDate& reportDate) {
    return {companyAddress, reportDate.toString(QStringLiteral("MM/dd/yyyy"))};
}

QString paymentRequestGroup(int option) {
    static const char* const codes[] = {"S1", "S2", "A", "C2", "C1"};
    // Options 0 to 4 map in order, so 3 gives "C2". Any other option gives an empty string.
    return option >= 0 && option < 5 ? QString::fromLatin1(codes[option]) : QString();
}

namespace {

base::Money requestAmount(const QString& text) {
    // Text that does not parse becomes a default Money, which is zero.
    return base::parseAmount(text).value_or(base::Money());
}

} // namespace

bool isValidRequestAmount(const QString& text) {
    const auto amount = base::parseAmount(text);
    // Text that does not parse fails, and so does a negative amount. Zero passes.
    return amount && *amount >= base::Money();
}

QString formatRequestAmount(const QString& text) {
    return base::formatNumber(requestAmount(text), QStringLiteral("#,##0.00"));
}

QVariantList paymentRequestValues(int option, const QString& amountText, const QString& company) {
    // The first value is always an empty string, and the amount goes to the report as a double.
    return {QString(), paymentRequestGroup(option), requestAmount(amountText).toDouble(), company};
}

} // namespace accounts
