/*
 * Each look-up runs one query or procedure on the session's connection and reduces the first row
 * to text, a flag, a number or a date. When no row comes back, it answers with empty text, false
 * or nullopt. Several look-ups choose the admission or the visit table by whether the ID number is
 * numeric. The clock helpers add an offset to the session's server time and format it, and
 * `form1Notice` decides a toolbar change from the claim-form tables.
 */
#include "workspace/header_lookups.h"

#include "app/session.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "db/connection.h"

namespace workspace {

namespace {

// The SQL text is read as Latin-1, and `params` bind in order to its "?" marks.
db::Recordset query(const char* sql, const QVariantList& params = {}) {
    return app::session().query(QString::fromLatin1(sql), params);
}

} // namespace

// The doctor is a left join, so an admission with no doctor still yields a row ("DR.   "). A blank
// middle name adds no initial but keeps both spaces: "DR. ANA  REYES".
QString GetAttendingDr(const QString& idNum) {
    const db::Recordset row =
        query("SELECT 'DR. ' || COALESCE(y.FirstName, '') || ' ' || "
              "CASE WHEN TRIM(COALESCE(y.MiddleName, '')) = '' THEN '' "
              "ELSE substr(y.MiddleName, 1, 1) || '.' END || ' ' || COALESCE(y.LastName, '') "
              "AS Doctor FROM Patient_Data..tbPatient z "
              "LEFT JOIN Build_File..tbCoDoctor y ON z.AttendingDr1 = y.DoctorID "
              "WHERE z.IDNum = ?",
              {idNum});
    return row.eof() ? QString() : row.text("Doctor");
}

// A numeric ID reads the admission table and any other ID reads the visit table; the left join and
// COALESCE turn a missing package into "".
QString GetPackageName(const QString& idNum) {
    const db::Recordset row =
        query(base::isNumeric(idNum) ? "SELECT COALESCE(P.Package, '') AS Package "
                                       "FROM Patient_Data..tbPatient2 Px "
                                       "LEFT JOIN Build_File..tbCoAdmPackage P "
                                       "ON Px.PackageID = P.PackageID WHERE Px.IDNum = ?"
                                     : "SELECT COALESCE(P.Package, '') AS Package "
                                       "FROM Patient_Data..tbOutPatient Px "
                                       "LEFT JOIN Build_File..tbCoAdmPackage P "
                                       "ON Px.PackageID = P.PackageID WHERE Px.IDNum = ?",
              {idNum});
    return row.eof() ? QString() : row.text("Package");
}

// The class's description comes first and the company name second. "PERSONAL" is returned only
// when no company row has this account number.
QString GetBusinessClass(const QString& accountNum) {
    const db::Recordset row = query("SELECT COALESCE(B.Description, C.Company) AS Description "
                                    "FROM Build_File..tbcoCompany C "
                                    "LEFT JOIN Build_File..tbCoBusinessClass B ON C.Class = B.Code "
                                    "WHERE C.AccountNum = ?",
                                    {accountNum});
    return row.eof() ? QStringLiteral("PERSONAL") : row.text("Description");
}

// "CORPORATE" with "BASIC" gives "CORPORATE (Package: BASIC)"; an empty package leaves the class
// alone.
QString windowCaption(const QString& businessClass, const QString& packageName) {
    if (packageName.isEmpty())
        return businessClass;
    return businessClass + QStringLiteral(" (Package: ") + packageName + QLatin1Char(')');
}

// Only the first row of the procedure's result is read.
std::optional<QString> LoadMedicareType(const QString& idNum) {
    const db::Recordset row = app::session().call("Billing..Billing_GetMedicareType", {idNum});
    if (row.eof())
        return std::nullopt;
    return row.text("MedicareType");
}

// The table is chosen by the ID's form, as in the package look-up.
std::optional<QString> LoadIPDControlNum(const QString& idNum) {
    const db::Recordset row =
        query(base::isNumeric(idNum)
                  ? "SELECT ControlNum FROM Patient_Data..tbPatient WHERE IDNum = ?"
                  : "SELECT ControlNum FROM Patient_Data..tbOutPatient WHERE IDNum = ?",
              {idNum});
    if (row.eof())
        return std::nullopt;
    return row.text("ControlNum");
}

// A NULL mark reads as 0; only exactly 1 counts as multiple, and no row counts as false.
bool isCompanyMultiple(const QString& idNum) {
    const char* sql = base::isNumeric(idNum) ? "SELECT COALESCE(isMultiple, 0) AS isMultiple "
                                               "FROM Patient_Data..tbPatient WHERE IDNum = ?"
                                             : "SELECT COALESCE(isMultiple, 0) AS isMultiple "
                                               "FROM Patient_Data..tbOutPatient WHERE IDNum = ?";
    const db::Recordset row = query(sql, {idNum});
    return !row.eof() && row.integer("isMultiple") == 1;
}

// Only a NULL stored name falls back to `userName`; an empty stored name is returned as it is.
QString GetSOAUserName(const QString& idNum, const QString& userName) {
    const db::Recordset row =
        query(base::isNumeric(idNum)
                  ? "SELECT SOAUserName FROM Patient_Data..tbPatient WHERE IDNum = ?"
                  : "SELECT SOAUserName FROM Patient_Data..tbOutPatient WHERE IDNum = ?",
              {idNum});
    if (row.eof())
        return QString();
    return row.isNull("SOAUserName") ? userName : row.text("SOAUserName");
}

QString GetAccountNum1Company(const QString& idNum) {
    // Only a NULL first account falls back to the second; an empty one does not.
    const db::Recordset row =
        query("SELECT y.Company AS AccountNum1 FROM Patient_Data..tbPatient z "
              "LEFT JOIN Build_File..tbcoCompany y "
              "ON COALESCE(z.accountnum1, COALESCE(z.accountnumII, '')) = y.AccountNum "
              "WHERE z.IDNum = ?",
              {idNum});
    return row.eof() ? QString() : row.text("AccountNum1");
}

// The VIP flag is read from the second admission table whatever the ID's form; no row is false.
bool isVip(const QString& idNum) {
    const db::Recordset row =
        query("SELECT VIP FROM Patient_Data..tbPatient2 WHERE IDNum = ?", {idNum});
    return !row.eof() && row.flag("VIP");
}

// A NULL mark reads as 0 and is returned as 0.
std::optional<int> phicReady(const QString& idNum) {
    const db::Recordset row =
        query(base::isNumeric(idNum) ? "SELECT COALESCE(PHICReady, 0) AS PHICReady "
                                       "FROM Patient_Data..tbPatient WHERE IDNum = ?"
                                     : "SELECT COALESCE(PHICReady, 0) AS PHICReady "
                                       "FROM Patient_Data..tbOutPatient WHERE IDNum = ?",
              {idNum});
    if (row.eof())
        return std::nullopt;
    return row.integer("PHICReady");
}

// Only the admission table is read. A NULL or unparseable date becomes a null QDateTime, so the
// answer is still a value.
std::optional<QDateTime> storedBillingDate(const QString& idNum) {
    const db::Recordset row =
        query("SELECT BillingDate FROM Patient_Data..tbPatient WHERE IDNum = ?", {idNum});
    if (row.eof())
        return std::nullopt;
    return base::parseDateTime(row.text("BillingDate")).value_or(QDateTime());
}

// The server's GetDate comes back through a one-row select; text that does not parse gives
// nullopt.
std::optional<QDateTime> serverDateTime() {
    const db::Recordset row =
        query("SELECT GetDate() AS serverdate FROM Build_File..tbCoRevenueCode LIMIT 1");
    if (row.eof())
        return std::nullopt;
    return base::parseDateTime(row.text("serverdate"));
}

// QTime wraps past midnight: 23:30:00 plus 3600 seconds gives "00:30:00".
QString clockAhead(const QTime& now, int seconds) {
    return now.addSecs(seconds).toString(QStringLiteral("HH:mm:ss"));
}

QString GetClearanceTime() {
    return clockAhead(app::session().serverNow().time(), 60 * 60);
}

QString GetServerTime() {
    return clockAhead(app::session().serverNow().time(), 10 * 60);
}

// For client KWJ under the client's rule, the answer depends only on whether the quality-objective
// row has a non-empty Form1UserID (ReplaceAll, else Leave), and `toolbarEmpty` is ignored.
// Otherwise Add requires both a submitted form 1 row and an empty toolbar.
Form1Notice form1Notice(const QString& clientCode, const QString& idNum, bool toolbarEmpty,
                        bool clientRule) {
    if (clientRule && clientCode == QLatin1String("KWJ")) {
        const db::Recordset row = query("SELECT COALESCE(Form1UserID, '') AS Form1UserID "
                                        "FROM Medicare..tbQualityObjective WHERE IDNum = ?",
                                        {idNum});
        return !row.eof() && !row.text("Form1UserID").isEmpty() ? Form1Notice::ReplaceAll
                                                                : Form1Notice::Leave;
    }
    const bool submitted =
        !query("SELECT IDNum FROM Medicare..tbMedForm1 WHERE IDNum = ?", {idNum}).eof();
    return submitted && toolbarEmpty ? Form1Notice::Add : Form1Notice::Leave;
}

} // namespace workspace
