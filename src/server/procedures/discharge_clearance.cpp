/*
 * Serves the discharge-notice procedures: listing notices for the status board or a search,
 * loading one admission's notice, setting or withdrawing each department's clearance date, testing
 * whether every date is set, and stamping the billing sheet's printing. The single kClearDates
 * array drives the per-patient column list, the argument count and positions of
 * sp_BILLING_ClearNotices, the all-cleared test and the automatic clearing, so its order fixes
 * which state argument belongs to which department. Each procedure that writes first calls
 * requireNotice, and every stamp it writes takes its time from the server's clock through now().
 */
#include "base/dates.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/procedure_registry.h"
#include "server/procedures/procedures.h"

namespace server {

namespace {

// The 26 clearance dates of a discharge notice, in the order of the clearing window's boxes
// (and of sp_BILLING_ClearNotices' states).
const char* const kClearDates[] = {
    "XRClearDate",  "USClearDate", "CTClearDate", "PAClearDate",     "PTClearDate", "LBClearDate",
    "CSClearDate",  "DTClearDate", "NUClearDate", "CancerClearDate", "ORClearDate", "HSClearDate",
    "NICClearDate", "DRClearDate", "AUClearDate", "DIClearDate",     "PHClearDate", "ICClearDate",
    "ERClearDate",  "ELClearDate", "MMClearDate", "EYClearDate",     "RTClearDate", "CCUClearDate",
    "LRClearDate",  "CEClearDate"};
// Derived from the array, so it is 26 and sp_BILLING_ClearNotices expects 29 arguments; adding a
// date column to the array changes both.
constexpr int kClearDateCount = int(sizeof(kClearDates) / sizeof(kClearDates[0]));

// Those the status board shows.
const char* const kBoardDates[] = {
    "XRClearDate", "USClearDate",     "CTClearDate", "PTClearDate", "LBClearDate", "CSClearDate",
    "PHClearDate", "ORClearDate",     "HSClearDate", "DRClearDate", "ERClearDate", "DIClearDate",
    "PAClearDate", "CancerClearDate", "ELClearDate", "MMClearDate", "EYClearDate", "NUClearDate",
    "RTClearDate", "CCUClearDate",    "LRClearDate", "DTClearDate"};

// Prefixes and joins the first count names, e.g. prefix "N." gives "N.XRClearDate, N.USClearDate,
// ..."; count must not exceed the array's length.
QString columnList(const char* const* names, int count, const QString& prefix) {
    QStringList columns;
    for (int i = 0; i < count; ++i)
        columns << prefix + QString::fromLatin1(names[i]);
    return columns.join(QStringLiteral(", "));
}

// Only the first and middle names are wrapped in COALESCE, so a patient missing either still gets
// a name from the others.
const QString kPatientName = QStringLiteral(
    "M.LastName || ', ' || COALESCE(M.FirstName, '') || ' ' || COALESCE(M.MiddleName, '')");

// Notices whose admission number or patient name starts with the text ('' finds all).
QString matching() {
    // Holds five placeholders that matchArgs fills with the same text in order; the number prefix
    // is compared as given, the name prefix in upper case on both sides, so "12" finds IDNum
    // "12034" and "dela" finds "DELA CRUZ, ...".
    return QStringLiteral("(? = '' OR substr(N.IDNum, 1, length(?)) = ? OR "
                          "upper(substr(%1, 1, length(?))) = upper(?))")
        .arg(kPatientName);
}

// One value for each placeholder of matching(); the two must keep the same count.
QVariantList matchArgs(const QVariant& text) {
    const QString t = text.toString();
    return {t, t, t, t, t};
}

// Stamps use the database server's time as SQL date text, so they do not depend on the caller's
// clock.
QString now(db::Connection& c) {
    return base::sqlDateTime(c.serverNow());
}

bool noticeExists(db::Connection& c, const QVariant& idNum) {
    return !c.query("SELECT 1 FROM Station..tbNurseDischargeNotice WHERE IDNum = ?", {idNum}).eof();
}

// An UPDATE on a missing notice would change no row without error; this turns that case into a
// DbError naming the admission.
void requireNotice(db::Connection& c, const QVariant& idNum) {
    if (!noticeExists(c, idNum))
        throw db::DbError(
            QStringLiteral("Admission %1 has no discharge notice.").arg(idNum.toString()));
}

} // namespace

void registerDischargeClearance(db::ProcedureRegistry& registry) {
    // (search text) a row per discharge notice of an admission not yet discharged: IDNum,
    // PatientName, RoomID, NoticeDate, Status and the board's 22 clearance dates.
    registry.add(
        QStringLiteral("Billing..sp_Billing_LoadDischargeNotices"),
        [](db::Connection& c, const QVariantList& a) {
            // The inner join on tbPatient drops notices without an admission row and DcrDate IS
            // NULL drops discharged ones; the left join on tbMaster keeps notices whose patient
            // has no master record.
            return c.query(
                QStringLiteral("SELECT N.IDNum, %1 AS PatientName, P.RoomID, N.NoticeDate, "
                               "N.Status, %2 FROM Station..tbNurseDischargeNotice N "
                               "JOIN Patient_Data..tbPatient P ON P.IDNum = N.IDNum "
                               "LEFT JOIN Patient_Data..tbMaster M ON M.HospNum = P.HospNum "
                               "WHERE P.DcrDate IS NULL AND %3 ORDER BY N.IDNum")
                    .arg(kPatientName,
                         columnList(kBoardDates, int(std::size(kBoardDates)), QStringLiteral("N.")),
                         matching()),
                matchArgs(a.value(0)));
        });
    // (IDNum) the admission's notice: IDNum, PatientName and its 26 clearance dates.
    registry.add(
        QStringLiteral("Billing..sp_BILLING_LoadDischargeNoticePerPatient"),
        [](db::Connection& c, const QVariantList& a) {
            // Left joins here, so the notice row comes back even when the admission or patient
            // record is missing.
            return c.query(
                QStringLiteral("SELECT N.IDNum, %1 AS PatientName, %2 "
                               "FROM Station..tbNurseDischargeNotice N "
                               "LEFT JOIN Patient_Data..tbPatient P ON P.IDNum = N.IDNum "
                               "LEFT JOIN Patient_Data..tbMaster M ON M.HospNum = P.HospNum "
                               "WHERE N.IDNum = ?")
                    .arg(kPatientName,
                         columnList(kClearDates, kClearDateCount, QStringLiteral("N."))),
                {a.value(0)});
        });
    // (IDNum, clerk, 26 states, all-cleared flag) a state 1 dates a department not yet
    // cleared now and keeps an earlier date; 0 takes the clearance back.
    registry.add(QStringLiteral("Billing..sp_BILLING_ClearNotices"), [](db::Connection& c,
                                                                        const QVariantList& a) {
        // Expects IDNum, clerk, then 26 states at positions 2 to 27 and the all-cleared flag at
        // position 28.
        if (a.size() != kClearDateCount + 3)
            throw db::DbError(QStringLiteral("sp_BILLING_ClearNotices takes %1 arguments.")
                                  .arg(kClearDateCount + 3));
        requireNotice(c, a.value(0));
        const QString at = now(c);
        QStringList sets;
        QVariantList values;
        for (int i = 0; i < kClearDateCount; ++i) {
            const QString column = QString::fromLatin1(kClearDates[i]);
            // A nonzero state uses COALESCE so a department already dated keeps its first date,
            // e.g. an XR date set yesterday stays; only an empty date gets the current time, while
            // a zero state clears the date.
            if (a.value(i + 2).toInt() != 0) {
                sets << QStringLiteral("%1 = COALESCE(%1, ?)")
                            .arg(column);
                // One value for each COALESCE placeholder, in the same order as the SET list.
                values << at;
            } else {
                sets << column + QStringLiteral(" = NULL");
            }
        }
        sets << QStringLiteral("AllCleared = ?") << QStringLiteral("ClearedBy = ?");
        // Values follow the SET placeholders and then the WHERE one: flag, clerk, IDNum;
        // AllCleared is stored as the caller gives it, not computed from the dates.
        values << a.value(kClearDateCount + 2).toInt() << a.value(1) << a.value(0);
        c.execute(QStringLiteral("UPDATE Station..tbNurseDischargeNotice SET %1 "
                                 "WHERE IDNum = ?")
                      .arg(sets.join(QStringLiteral(", "))),
                  values);
        return db::Recordset();
    });
    // (search text) the notices waiting for billing: sheet not printed, admission not billed.
    registry.add(
        QStringLiteral("Billing..sp_BILLING_SearchDischargeNotices"),
        [](db::Connection& c, const QVariantList& a) {
            // COALESCE keeps notices with no RecordStatus; only status 'P' and admissions with a
            // billing date are left out.
            return c.query(
                QStringLiteral("SELECT N.IDNum, %1 AS PatientName, N.NoticeDate, P.RoomID, "
                               "N.FinalDiagnosis, N.Procedures, N.nurse, N.RecordStatus, "
                               "N.OrderedDate, N.Remarks, N.BillUpTo "
                               "FROM Station..tbNurseDischargeNotice N "
                               "JOIN Patient_Data..tbPatient P ON P.IDNum = N.IDNum "
                               "LEFT JOIN Patient_Data..tbMaster M ON M.HospNum = P.HospNum "
                               "WHERE COALESCE(N.RecordStatus, '') <> 'P' "
                               "AND P.BillingDate IS NULL AND %2 "
                               "ORDER BY N.NoticeDate, N.IDNum")
                    .arg(kPatientName, matching()),
                matchArgs(a.value(0)));
        });
    // (IDNum) one row IsCleared: "1" when the admission's notice has all 26 dates, else "0".
    registry.add(QStringLiteral("Billing.dbo.fn_IsPatientCleared"), [](db::Connection& c,
                                                                       const QVariantList& a) {
        // Builds 26 "IS NOT NULL" tests joined by AND; an admission without a notice also yields
        // '0'.
        QStringList cleared;
        for (const char* column : kClearDates)
            cleared << QStringLiteral("%1 IS NOT NULL").arg(QString::fromLatin1(column));
        return c.query(QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM "
                                      "Station..tbNurseDischargeNotice WHERE "
                                      "IDNum = ? AND %1) THEN '1' ELSE '0' END "
                                      "AS IsCleared")
                           .arg(cleared.join(QStringLiteral(" AND "))),
                       {a.value(0)});
    });
    // (IDNum, clerk) stamps when and by whom the bill processing sheet printed.
    registry.add(QStringLiteral("Billing..sp_Billing_UpdatePrintingDate"),
                 [](db::Connection& c, const QVariantList& a) {
                     // Each call overwrites any earlier print date and clerk.
                     requireNotice(c, a.value(0));
                     c.execute("UPDATE Station..tbNurseDischargeNotice SET HBPSPrintDate = ?, "
                               "HBPSPrintedBy = ? WHERE IDNum = ?",
                               {now(c), a.value(1), a.value(0)});
                     return db::Recordset();
                 });
    // (IDNum, clerk) dates every department that has not cleared the notice yet.
    registry.add(QStringLiteral("Billing..sp_BILLING_AutoClearNotices"),
                 [](db::Connection& c, const QVariantList& a) {
                     requireNotice(c, a.value(0));
                     QStringList sets;
                     QVariantList values;
                     const QString at = now(c);
                     for (const char* name : kClearDates) {
                         // Only dates still empty receive the current time; departments already
                         // cleared keep their dates.
                         sets << QStringLiteral("%1 = COALESCE(%1, ?)")
                                     .arg(QString::fromLatin1(name));
                         values << at;
                     }
                     // AllCleared is set to 1 unconditionally, while ClearedBy keeps an earlier
                     // clerk and takes this one only when none is recorded.
                     sets << QStringLiteral("AllCleared = 1");
                     sets << QStringLiteral("ClearedBy = COALESCE(ClearedBy, ?)");
                     // Values are the 26 timestamps, then the clerk, then IDNum for the WHERE
                     // clause.
                     values << a.value(1) << a.value(0);
                     c.execute(QStringLiteral("UPDATE Station..tbNurseDischargeNotice SET %1 "
                                              "WHERE IDNum = ?")
                                   .arg(sets.join(QStringLiteral(", "))),
                               values);
                     return db::Recordset();
                 });
}

} // namespace server
