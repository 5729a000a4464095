#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

namespace accounts {

// A report period is good when it ends by today and does not start after its end.
bool isValidReportPeriod(const QDate& start, const QDate& end, const QDate& today);

enum class AdmissionsFilter { All, Company, Class };

// The values of the list of admissions: the period as "MM/dd/yyyy", the company code only
// under "Company", the class code only under "Class", the hospital's address.
QVariantList admissionsListValues(const QDate& start, const QDate& end, AdmissionsFilter filter,
                                  const QString& companyCode, const QString& classCode,
                                  const QString& companyAddress);
// Only the list of admissions prints, whatever the letter case of the title.
bool printsAdmissionsList(const QString& reportType);

enum class StatusSort { Balance, Name, AccountLimit, Station, Company };

struct StatusReportChoice {
    QString file;
    bool showGroupTree = false;
};
StatusReportChoice statusReportChoice(StatusSort sort, bool cutOff);
QVariantList statusReportValues(const QString& companyAddress, const QDate& reportDate);

// The request-for-payment groups by option index 0-4.
QString paymentRequestGroup(int option);
// Empty text and letters are no amount.
bool isValidRequestAmount(const QString& text);
QString formatRequestAmount(const QString& text);
QVariantList paymentRequestValues(int option, const QString& amountText, const QString& company);

} // namespace accounts
