/*
 * Reads the single hospital settings row, together with the server's current time as CurDate, into
 * the program-wide globals, and returns the MTS server name. Columns read through the required
 * helpers raise StartupError naming the column when they are NULL. Flag columns read through flag
 * and the text and number columns read straight from the row take whatever conversion the NULL
 * gives.
 */
#include "app/hospital_settings.h"

#include "app/program_state.h"
#include "app/startup_error.h"
#include "base/convert.h"
#include "base/dates.h"
#include "db/connection.h"

namespace app {

namespace {

// Fetches the column's value and refuses NULL by raising StartupError with the column's name,
// which aborts start-up.
QVariant required(const db::Recordset& row, const QString& column) {
    const QVariant value = row.field(column);
    if (value.isNull())
        throw StartupError(
            QStringLiteral("Invalid use of Null: the hospital setting %1 is empty.").arg(column));
    return value;
}

QString requiredText(const db::Recordset& row, const QString& column) {
    return base::toText(required(row, column));
}

bool requiredFlag(const db::Recordset& row, const QString& column) {
    return base::toBool(required(row, column));
}

// Has no NULL check, so a NULL optional flag becomes whatever base::toBool makes of it.
bool flag(const db::Recordset& row, const QString& column) {
    return base::toBool(row.field(column));
}

} // namespace

QString loadHospitalSettings(db::Connection& c) {
    // GetDate() adds the server's own clock to the settings row as CurDate.
    const db::Recordset row =
        c.query("SELECT *, GetDate() AS CurDate FROM Patient_Data..tbHospitalInfo LIMIT 1");
    if (row.eof())
        throw StartupError(QStringLiteral("The hospital settings row is missing."));

    gCompany = requiredText(row, "Company");
    gCompanyAddress = requiredText(row, "Address1");
    gTinNo = row.text("tinno");
    gContactNo = row.text("ContactNo");
    // CurDate has to be non-NULL, but text that does not parse leaves gServerDate empty instead of
    // failing.
    const auto serverNow = base::parseDateTime(requiredText(row, "CurDate"));
    gServerDate =
        serverNow ? base::formatDateTime(*serverNow, QStringLiteral("General Date")) : QString();
    // The MTS server name is required but is returned to the caller rather than stored in a
    // global.
    const QString mtsServerName = requiredText(row, "MTSServerName");
    gReceivablePassword = row.text("ReceivablePassword");
    gFinanceOfficer = row.text("FinanceOfficer");
    gHeadBilling = row.text("HeadBilling");
    gClientCode = row.text("ClientName");
    gAdministrator = row.text("Administrator");
    gChargeUnusedPackageItems = requiredFlag(row, "isChargeUnusedPackageItems");
    gHMOItemized = requiredFlag(row, "isHMOItemized");
    gHMOTabular = requiredFlag(row, "isHMOTabular");
    gLoyaltyCard = flag(row, "isLoyaltyCard");
    gSOAColumnar = flag(row, "isSOAColumnar");
    gAllowBillingEntryPackage = flag(row, "isAllowBillingEntryPackage");
    gReportViewerSize = requiredText(row, "ReportViewerSize");
    gAllowBillingNum = flag(row, "IsAllowBillingNum");
    gAllowPhicExpiration = flag(row, "IsAllowPhicExpiration");
    gAllowDiscountRange = flag(row, "IsAllowDiscountRange");
    gAllowSendSMS = flag(row, "IsAllowSendSMS");
    gShare2 = row.number("share2");
    gAllowDiscountPerItem = row.number("isAllowDiscountPerItem");
    return mtsServerName;
}

} // namespace app
