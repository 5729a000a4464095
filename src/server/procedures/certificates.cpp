#include "base/convert.h"
#include "base/dates.h"
#include "base/money.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "db/counter.h"
#include "db/db_error.h"
#include "db/procedure_registry.h"
#include "server/procedures/procedures.h"

#include <QRegularExpression>

namespace server {

namespace {

// The four kinds share this one table and are told apart by ReportType 1 to 4. Kinds 1 and 2 store
// the patient's name as typed, while kinds 3 and 4 store an admission number and join the name.
// Saves draw numbers from one shared counter, searches and sheets read them back, and the two
// patient pickers list undischarged admissions for the kind 3 and 4 forms.
const QString kStore = QStringLiteral("Billing..tbBillProcCert");

// An index past the end of the arguments gives a default QVariant, which is what base::toText then
// receives.
QString text(const QVariantList& a, int i) {
    return base::toText(a.value(i));
}

// An amount or rate as the store keeps it: a number rounded to the centavo. Text that is not
// a number is refused rather than stored as 0.
double amountOf(const QVariant& value, const QString& what) {
    if (!base::isNumeric(value))
        throw db::DbError(QStringLiteral("The %1 of a certificate must be a number.").arg(what));
    // Goes through base::Money, so the stored double is the amount rounded to two places rather
    // than the raw input.
    return base::Money::fromDouble(base::toDouble(value)).roundTo(2).toDouble();
}

QString dateOf(const QVariant& value) {
    // A QDateTime is taken as it is and a QDate at the start of its day; anything else is parsed
    // from its text.
    std::optional<QDateTime> date;
    if (value.typeId() == QMetaType::QDateTime)
        date = value.toDateTime();
    else if (value.typeId() == QMetaType::QDate)
        date = value.toDate().startOfDay();
    else
        date = base::parseDateTime(base::toText(value));
    if (!date || !date->isValid())
        throw db::DbError(QStringLiteral("The date of a certificate is not a date."));
    // Stored as SQL date-time text, so the searches' ORDER BY on Transdate sorts in time order.
    return base::sqlDateTime(*date);
}

// The certificate's columns of one kind, with their values in the same order.
struct Fields {
    QStringList columns;
    QVariantList values;
};

// Number "0" makes a new certificate under the next number of the one series of the four
// kinds; any other number rewrites that certificate, which must exist and be of this kind.
// Returns the number, so the caller prints the certificate it saved.
db::Recordset saveCertificate(db::Connection& c, int kind, const QString& number, Fields fields) {
    // The commit comes only after the insert or update has succeeded, so any throw on the way
    // returns without committing.
    auto tx = c.transaction();
    qint64 recordCount = 0;
    // The comparison is on the trimmed text, so " 0 " also makes a new certificate. "00" parses to
    // 0 but is not "0", so it is taken as a rewrite of certificate 0.
    if (number.trimmed() == QLatin1String("0")) {
        recordCount = db::drawCounter(c, QStringLiteral("Billing..tbBillProcCertNumber"),
                                      QStringLiteral("LastNumber"));
        // These are appended after the caller's own columns, and their values in the same order,
        // so each placeholder lines up with its value.
        fields.columns << QStringLiteral("RecordCount") << QStringLiteral("ReportType");
        fields.values << recordCount << kind;
        // One placeholder per column, so nine columns give nine "?".
        c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(kStore, fields.columns.join(QStringLiteral(", ")),
                           QStringList(fields.columns.size(), QStringLiteral("?"))
                               .join(QStringLiteral(", "))),
                  fields.values);
    } else {
        bool numeric = false;
        recordCount = number.trimmed().toLongLong(&numeric);
        QStringList assignments;
        for (const QString& column : fields.columns)
            assignments << column + QStringLiteral(" = ?");
        // The number and kind go after the SET values because the WHERE's two placeholders come
        // last in the statement.
        fields.values << recordCount << kind;
        // A number that is not numeric, or an update that touches no row, is refused. No row means
        // there is no such number or it belongs to another kind. The throw leaves the transaction
        // uncommitted.
        if (!numeric ||
            c.execute(QStringLiteral("UPDATE %1 SET %2 WHERE RecordCount = ? AND ReportType = ?")
                          .arg(kStore, assignments.join(QStringLiteral(", "))),
                      fields.values) == 0)
            throw db::DbError(
                QStringLiteral("There is no certificate %1 of this kind.").arg(number));
    }
    tx.commit();
    return db::Recordset({QStringLiteral("RecordCount")}, {{recordCount}});
}

// Procedure or package (1) and MRI procedure (2) certificates.
db::Recordset saveProcCert(db::Connection& c, const QVariantList& a) {
    // The kind is at argument 9 and the number at 8. Only kinds 1 and 2 reach the procedure save,
    // so this procedure cannot write a room or drug certificate.
    const int kind = base::toInt(a.value(9));
    if (kind != 1 && kind != 2)
        throw db::DbError(QStringLiteral("A procedure certificate is of kind 1 or 2."));
    return saveCertificate(c, kind, text(a, 8),
                           {{"LastName", "FirstName", "MiddleName", "ProcName", "Amount", "Company",
                             "Transdate", "UserID"},
                            {text(a, 0), text(a, 1), text(a, 2), text(a, 3),
                             amountOf(a.value(4), QStringLiteral("amount")), text(a, 5),
                             dateOf(a.value(6)), text(a, 7)}});
}

// Kind 3 with the number at argument 9. The confinement date at argument 1 is stored as text,
// unchecked; only the issue date at argument 7 goes through dateOf.
db::Recordset saveRoomCert(db::Connection& c, const QVariantList& a) {
    return saveCertificate(
        c, 3, text(a, 9),
        {{"IDNum", "ConfinementDate", "Room", "RoomRate", "RoomType", "UnRoom", "Company",
          "Transdate", "UserID"},
         {text(a, 0), text(a, 1), text(a, 2), amountOf(a.value(3), QStringLiteral("room rate")),
          text(a, 4), text(a, 5), text(a, 6), dateOf(a.value(7)), text(a, 8)}});
}

// Kind 4 with the number at argument 6. It has no amount, so nothing here is refused as not a
// number.
db::Recordset saveDrugCert(db::Connection& c, const QVariantList& a) {
    return saveCertificate(
        c, 4, text(a, 6),
        {{"IDNum", "ConfinementDate", "Drug", "Company", "Transdate", "UserID"},
         {text(a, 0), text(a, 1), text(a, 2), text(a, 3), dateOf(a.value(4)), text(a, 5)}});
}

// "LAST, FIRST" typed with any blanks around the comma, as the lists write names.
QString namePrefix(const QString& typed) {
    // Built once and reused. For example "DELA CRUZ ,  ANA" becomes "DELA CRUZ, ANA", which
    // matches how the name expressions join the last and first names.
    static const QRegularExpression comma(QStringLiteral("\\s*,\\s*"));
    return QString(typed).replace(comma, QStringLiteral(", "));
}

// Gives "LAST, FIRST MIDDLE". A null first or middle name leaves blanks in place, so callers trim
// the result for display.
const QString kProcName = QStringLiteral(
    "C.LastName || ', ' || COALESCE(C.FirstName, '') || ' ' || COALESCE(C.MiddleName, '')");
const QString kPatientName = QStringLiteral(
    "M.LastName || ', ' || COALESCE(M.FirstName, '') || ' ' || COALESCE(M.MiddleName, '')");

// Every column of every kind, the patient's name joined from the admission's master for the
// admitted patients' kinds (their saves never send it).
QString selectCertificates(bool patientKind) {
    // The name expression depends on the kind. kPatientName refers to the alias M, so the joins
    // are added whenever it is used.
    QString sql =
        QStringLiteral("SELECT C.RecordCount AS RecordCount, C.ReportType AS ReportType, "
                       "C.LastName AS LastName, C.FirstName AS FirstName, "
                       "C.MiddleName AS MiddleName, C.ProcName AS ProcName, C.Amount AS Amount, "
                       "C.Company AS Company, C.Transdate AS TransDate, C.UserID AS UserId, "
                       "C.IDNum AS IDNum, %1 AS PxName, C.ConfinementDate AS ConfinementDate, "
                       "C.Room AS Room, C.RoomRate AS RoomRate, C.RoomType AS RoomType, "
                       "C.UnRoom AS UnRoom, C.Drug AS Drug FROM Billing..tbBillProcCert C ")
            .arg(patientKind ? kPatientName : kProcName);
    if (patientKind)
        sql += QStringLiteral("LEFT JOIN Patient_Data..tbPatient P ON P.IDNum = C.IDNum "
                              "LEFT JOIN Patient_Data..tbMaster M ON M.HospNum = P.HospNum ");
    return sql;
}

// Room (3) and drug (4) certificates are the kinds keyed by an admission number.
bool isPatientKind(int kind) {
    return kind == 3 || kind == 4;
}

// The certificates of one kind, newest first. '' lists them all; otherwise the number
// exactly, a name prefix ("LAST" or "LAST, FIRST") and, for the admitted patients' kinds, an
// admission-number prefix.
db::Recordset searchCertificates(db::Connection& c, const QVariantList& a) {
    const QString key = text(a, 0).trimmed();
    const int kind = base::toInt(a.value(1));
    const bool patientKind = isPatientKind(kind);
    // The kind is the first bound value because its placeholder comes first in the statement.
    QString sql = selectCertificates(patientKind) + QStringLiteral("WHERE C.ReportType = ? ");
    QVariantList params{kind};
    if (!key.isEmpty()) {
        const QString name = patientKind ? kPatientName : kProcName;
        const QString prefix = namePrefix(key);
        // The parameters must follow the placeholder order. For "dela cruz ,ana" the prefix is
        // "dela cruz, ana", 14 characters, so the first 14 characters of the name are compared
        // without regard to case.
        QStringList any{QStringLiteral("CAST(C.RecordCount AS TEXT) = ?"),
                        QStringLiteral("substr(%1, 1, ?) = ? COLLATE NOCASE").arg(name)};
        params << key << prefix.size() << prefix;
        // Only patient kinds store an IDNum, so only they add the admission-number prefix test,
        // which uses the raw key rather than the name-normalised one.
        if (patientKind) {
            any << QStringLiteral("substr(C.IDNum, 1, ?) = ? COLLATE NOCASE");
            params << key.size() << key;
        }
        sql += QStringLiteral("AND (%1) ").arg(any.join(QStringLiteral(" OR ")));
    }
    // Certificates issued at the same time fall back to the higher number first.
    sql += QStringLiteral("ORDER BY C.Transdate DESC, C.RecordCount DESC");
    return c.query(sql, params);
}

// Admitted patients not yet discharged, by admission number; '' lists them all, else an
// admission-number or name prefix. The confinement date is the admission's day as text.
db::Recordset admittedPatients(db::Connection& c, const QVariantList& a, bool withRoom) {
    const QString key = text(a, 0).trimmed();
    // DcrDate IS NULL keeps only patients not yet discharged. The name is joined the same way the
    // patient-kind certificates join it.
    QString sql = QStringLiteral("SELECT P.IDNum AS IDNum, %1 AS PxName, P.AdmDate AS AdmDate, "
                                 "P.RoomID AS RoomID, R.RoomRate AS RoomRate, "
                                 "R.RoomClassID AS RoomClass FROM Patient_Data..tbPatient P "
                                 "LEFT JOIN Patient_Data..tbMaster M ON M.HospNum = P.HospNum "
                                 "LEFT JOIN Build_File..tbcoRoom R ON R.RoomID = P.RoomID "
                                 "WHERE P.DcrDate IS NULL ")
                      .arg(kPatientName);
    QVariantList params;
    if (!key.isEmpty()) {
        const QString prefix = namePrefix(key);
        sql += QStringLiteral("AND (substr(P.IDNum, 1, ?) = ? COLLATE NOCASE OR "
                              "substr(%1, 1, ?) = ? COLLATE NOCASE) ")
                   .arg(kPatientName);
        // Four values in placeholder order: the raw key's length and the key for the admission
        // number, then the normalised prefix's length and the prefix for the name.
        params << key.size() << key << prefix.size() << prefix;
    }
    sql += QStringLiteral("ORDER BY P.IDNum");
    db::Recordset rows = c.query(sql, params);

    QStringList columns{"IDNum", "PxName", "ConfinementDate"};
    if (withRoom)
        columns << QStringLiteral("RoomID") << QStringLiteral("RoomRate")
                << QStringLiteral("RoomClass");
    db::Recordset result(columns, {});
    for (; !rows.eof(); rows.next()) {
        // An AdmDate that does not parse leaves the confinement date empty instead of failing the
        // list.
        const auto admitted = base::parseDateTime(rows.text("AdmDate"));
        QVector<QVariant> row{rows.field("IDNum"), rows.field("PxName"),
                              admitted ? base::usDate(admitted->date()) : QString()};
        if (withRoom)
            row << rows.field("RoomID") << rows.field("RoomRate") << rows.field("RoomClass");
        result.addRow(row);
    }
    return result;
}

// Indexed by kind. Index 0 is never printed because certificateSheet returns before it when the
// kind is outside 1 to 4.
const char* const kStatements[] = {
    "",
    "This is to certify that the patient named above was charged the amount stated for the "
    "procedure or package stated.",
    "This is to certify that the patient named above was charged the amount stated for the MRI "
    "procedure stated.",
    "This is to certify that the room type stated was not available during the confinement of "
    "the patient named above.",
    "This is to certify that the drug stated was not available in the hospital's pharmacy "
    "during the confinement of the patient named above.",
};

// The printed lines (Item, Detail) of the certificate of that number, none when there is no
// such certificate; the administrator's signature follows when one is named.
db::Recordset certificateSheet(db::Connection& c, const QVariantList& a) {
    db::Recordset sheet({QStringLiteral("Item"), QStringLiteral("Detail")}, {});
    bool numeric = false;
    // A number that does not parse gives an empty sheet rather than an error.
    const qint64 number = text(a, 0).trimmed().toLongLong(&numeric);
    if (!numeric)
        return sheet;
    // The kind is read before the certificate because it decides which name join the select uses.
    const int kind =
        base::toInt(c.scalar(QStringLiteral("SELECT ReportType FROM Billing..tbBillProcCert "
                                            "WHERE RecordCount = ?"),
                             {number}));
    // This check also keeps the kStatements index in range.
    if (kind < 1 || kind > 4)
        return sheet;
    db::Recordset cert =
        c.query(selectCertificates(isPatientKind(kind)) + QStringLiteral("WHERE C.RecordCount = ?"),
                {number});
    const auto line = [&](const QString& item, const QString& detail) {
        sheet.addRow({item, detail});
    };
    const auto money = [&](const char* column) {
        // A null amount prints empty; otherwise it is formatted with thousands separators, so
        // 12345.5 prints as "12,345.50".
        return cert.isNull(column) ? QString() : base::formatNumber(cert.money(column), "#,##0.00");
    };
    line(QStringLiteral("Certificate No."), cert.text("RecordCount"));
    if (isPatientKind(kind)) {
        line(QStringLiteral("Admission No."), cert.text("IDNum"));
        // Trimmed because the name expression leaves a trailing blank when the middle name is
        // empty.
        line(QStringLiteral("Patient"), cert.text("PxName").trimmed());
        line(QStringLiteral("Confinement Date"), cert.text("ConfinementDate"));
        if (kind == 3) {
            line(QStringLiteral("Room Number"), cert.text("Room"));
            line(QStringLiteral("Room Rate"), money("RoomRate"));
            line(QStringLiteral("Room Type"), cert.text("RoomType"));
            line(QStringLiteral("Unavailable Room Type"), cert.text("UnRoom"));
        } else {
            line(QStringLiteral("Unavailable Drug"), cert.text("Drug"));
        }
    } else {
        line(QStringLiteral("Patient"), cert.text("PxName").trimmed());
        line(kind == 1 ? QStringLiteral("Procedure / Package") : QStringLiteral("MRI Procedure"),
             cert.text("ProcName"));
        line(QStringLiteral("Amount"), money("Amount"));
    }
    line(QStringLiteral("Company"), cert.text("Company"));
    const auto issued = base::parseDateTime(cert.text("TransDate"));
    // Only the date part of the stored date-time prints, and an unparsable value prints empty.
    line(QStringLiteral("Date of Issuance"),
         issued ? base::formatDateTime(issued->date(), QStringLiteral("mmmm d, yyyy")) : QString());
    line(QString(), QString::fromLatin1(kStatements[kind]));
    // Argument 1 names the administrator; when it is empty the sheet ends with the statement and
    // has no signature lines.
    if (!text(a, 1).isEmpty()) {
        line(QStringLiteral("Certified by"), text(a, 1));
        line(QString(), QStringLiteral("Hospital Administrator"));
    }
    return sheet;
}

} // namespace

// Maps each stored-procedure name the clients call to the function above that answers it. The two
// patient pickers differ only in whether the room columns are added.
void registerCertificates(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Billing..sp_Billing_SaveProcCert"), saveProcCert);
    registry.add(QStringLiteral("Billing..sp_Billing_SaveRoomCert"), saveRoomCert);
    registry.add(QStringLiteral("Billing..sp_Billing_SaveDrugCert"), saveDrugCert);
    registry.add(QStringLiteral("Billing..sp_Search_PCSO_Certificate"), searchCertificates);
    registry.add(
        QStringLiteral("Billing..sp_Bill_PCSOCertRoom"),
        [](db::Connection& c, const QVariantList& a) { return admittedPatients(c, a, true); });
    registry.add(
        QStringLiteral("Billing..sp_Bill_DrugPCSOCertRoom"),
        [](db::Connection& c, const QVariantList& a) { return admittedPatients(c, a, false); });
    registry.add(QStringLiteral("Billing..sp_Billing_PCSOCertificateSheet"), certificateSheet);
}

} // namespace server
