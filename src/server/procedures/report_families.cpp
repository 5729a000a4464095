// The row sources of the main menu's reports, one routine per family of data; a report that
// needs a fixed filter is the same routine registered under a second name with that setting.
#include "base/convert.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/bill_figures.h"
#include "server/procedures/procedures.h"
#include "server/procedures/report_dates.h"

#include <QMap>
#include <algorithm>

namespace server {

namespace {

// The patient's name as "Last, First Middle", read from the tbMaster row aliased m, so every query
// that uses it must join that alias. Missing parts become empty, so a patient with no master row
// reads as "," once trimmed.
const char* const kName = "TRIM(COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || "
                          "' ' || COALESCE(m.MiddleName, ''))";

// ---- Open admissions: one row per admission with its bill's figures.

enum class Admissions {
    ClosedBills,    // not discharged, bill closed
    DischargedOpen, // discharged, bill still open
    Census,         // not discharged, by room
    Balance10000,   // not discharged, 10,000.00 and more to pay
    OpenAccounts,   // bill open, with charges
    CashBasis,      // not discharged, on cash basis; "2" narrows by code or station
};

// Builds one WHERE clause for the kind and uses it twice, for the bill figures of the matching
// admissions and for the rows themselves, so both see the same admissions with the same binds in
// the same order. Each row keeps the query's columns and gains Charges (charges plus fees),
// Deductions, Payments (payments plus doctor payments) and Balance.
db::Recordset admissions(db::Connection& c, const QVariantList& args, Admissions kind) {
    QString where;
    switch (kind) {
    case Admissions::ClosedBills:
        where = "p.DcrDate IS NULL AND p.BillingDate IS NOT NULL";
        break;
    case Admissions::DischargedOpen:
        where = "p.DcrDate IS NOT NULL AND p.BillingDate IS NULL";
        break;
    case Admissions::Census:
    case Admissions::Balance10000:
        where = "p.DcrDate IS NULL";
        break;
    case Admissions::OpenAccounts:
        where = "p.BillingDate IS NULL";
        break;
    case Admissions::CashBasis:
        where = "p.DcrDate IS NULL AND COALESCE(p.CashBasis, 0) = 1";
        break;
    }
    QVariantList binds;
    // Only CashBasis with the first argument "2" narrows further: the second argument is a revenue
    // code the bill must have a line of, the third a nurse station; either one left blank adds no
    // condition.
    if (kind == Admissions::CashBasis && args.value(0).toString() == QLatin1String("2")) {
        const QString code = args.value(1).toString().trimmed();
        const QString station = args.value(2).toString().trimmed();
        if (!code.isEmpty()) {
            where += " AND EXISTS (SELECT 1 FROM Billing..tbBillDailyBill l "
                     "WHERE l.IDNum = p.IDNum AND l.RevenueID = ?)";
            binds << code;
        }
        if (!station.isEmpty()) {
            // Rooms name their station by code or by the station's name.
            where += " AND EXISTS (SELECT 1 FROM Build_File..tbcoRoom r "
                     "WHERE r.RoomID = p.RoomID AND (r.NurseStation = ? OR r.NurseStation = "
                     "(SELECT s.Station FROM Build_File..tbcoStation s WHERE s.StationID = ?)))";
            // The station fills both placeholders, matched once as the room's station value and
            // once as a station ID whose name is that value.
            binds << station << station;
        }
    }
    // Figures are read for all the matching admissions at once and keyed by IDNum; a row whose
    // trimmed IDNum has no entry gets default-constructed figures.
    const QHash<QString, bill::Figures> figures = bill::figuresOf(
        c, QStringLiteral("SELECT p.IDNum FROM Patient_Data..tbPatient p WHERE ") + where, binds);
    // Census lists by room; the others order by column position, PatientName then IDNum.
    const QString order =
        kind == Admissions::Census ? QStringLiteral("p.RoomID, p.IDNum") : QStringLiteral("2, 1");
    db::Recordset rows =
        c.query(QStringLiteral(
                    "SELECT p.IDNum, %1 AS PatientName, COALESCE(p.RoomID, '') AS RoomID, "
                    "COALESCE(p.AccountNum, '') AS AccountNum, COALESCE(k.Company, '') AS Company, "
                    "p.AdmDate, p.DcrDate, p.BillingDate, COALESCE(p.CashBasis, 0) AS CashBasis "
                    "FROM Patient_Data..tbPatient p "
                    "LEFT JOIN Patient_Data..tbMaster m ON m.HospNum = p.HospNum "
                    "LEFT JOIN Build_File..tbcoCompany k ON k.AccountNum = p.AccountNum "
                    "WHERE %2 ORDER BY %3")
                    .arg(QLatin1String(kName), where, order),
                binds);
    QStringList columns = rows.columns();
    columns << "Charges"
            << "Deductions"
            << "Payments"
            << "Balance";
    db::Recordset result(columns, {});
    for (; !rows.eof(); rows.next()) {
        const bill::Figures f = figures.value(rows.text("IDNum").trimmed());
        // These two filters depend on figures computed outside SQL, so they run here: Balance10000
        // drops rows whose balance is below Money::fromUnits(100000000), and OpenAccounts drops
        // bills whose charges are zero, fees aside.
        if (kind == Admissions::Balance10000 && f.balance() < base::Money::fromUnits(100000000))
            continue;
        if (kind == Admissions::OpenAccounts && f.charges.isZero())
            continue;
        QVector<QVariant> row;
        // The query's own columns are copied in order so the four appended values line up with the
        // column list built above.
        for (int i = 0; i < rows.columns().size(); ++i)
            row << rows.field(i);
        row << QVariant::fromValue(f.charges + f.fees) << QVariant::fromValue(f.deductions())
            << QVariant::fromValue(f.payments + f.doctorPayments)
            << QVariant::fromValue(f.balance());
        result.addRow(row);
    }
    return result;
}

// (Company, CompanyAddress, UserName) every payment of the admissions not discharged, beside
// the running bill of its admission.
db::Recordset depositPayments(db::Connection& c, const QVariantList&) {
    // The census gives each admission not yet discharged with its running figures, in room order;
    // the payments are then read for the same admissions and grouped by IDNum.
    db::Recordset open = admissions(c, {}, Admissions::Census);
    QHash<QString, QList<QVariantList>> paid;
    for (db::Recordset r = bill::admissionPayments(
             c, QStringLiteral("SELECT IDNum FROM Patient_Data..tbPatient WHERE DcrDate IS NULL"),
             {});
         !r.eof(); r.next())
        paid[r.text("IDNum")].append({r.field("RefNum"), r.field("TransDate"), r.field("Amount")});
    db::Recordset result(
        {"IDNum", "PatientName", "RoomID", "RefNum", "TransDate", "Amount", "Charges", "Balance"},
        {});
    // One output row per payment, each repeating its admission's Charges and Balance; an admission
    // with no payments yields no row.
    for (; !open.eof(); open.next()) {
        for (const QVariantList& payment : paid.value(open.text("IDNum").trimmed()))
            result.addRow({open.field("IDNum"), open.field("PatientName"), open.field("RoomID"),
                           payment[0], payment[1], payment[2], open.field("Charges"),
                           open.field("Balance")});
    }
    return result;
}

// (Status) the nurses' discharge notices of the admissions, "" every status.
db::Recordset dischargeNotices(db::Connection& c, const QVariantList& args) {
    // The status is bound twice: an empty one satisfies the first test and lists every notice. A
    // notice whose admission is missing from tbPatient is dropped by the inner join; RecordStatus
    // "P" reads BILL PROCESSED, anything else PENDING.
    return c.query(
        QStringLiteral(
            "SELECT n.IDNum, %1 AS PatientName, COALESCE(p.RoomID, '') AS RoomID, "
            "n.NoticeDate, CASE COALESCE(n.RecordStatus, '') WHEN 'P' THEN 'BILL PROCESSED' "
            "ELSE 'PENDING' END AS RecordStatus, COALESCE(n.Status, '') AS Status, n.BillUpTo, "
            "p.BillingDate, p.DcrDate FROM Station..tbNurseDischargeNotice n "
            "JOIN Patient_Data..tbPatient p ON p.IDNum = n.IDNum "
            "LEFT JOIN Patient_Data..tbMaster m ON m.HospNum = p.HospNum "
            "WHERE ? = '' OR n.Status = ? ORDER BY n.NoticeDate, n.IDNum")
            .arg(QLatin1String(kName)),
        {args.value(0).toString(), args.value(0).toString()});
}

// ---- Today's visits (the server's date), with their bills' figures.

enum class Visits {
    All,
    WithBills, // those with posted lines
    ByBalance, // all, those fully paid first, each group by company and name as the rest
};

// Today comes from the database server's clock, not the caller's, and spans "yyyy-MM-dd" to
// "yyyy-MM-dd 23:59:59", bound once for the figures and once for the rows.
db::Recordset todaysVisits(db::Connection& c, Visits kind) {
    const QString today = base::sqlDate(c.serverNow().date());
    QString where = QStringLiteral("v.AdmDate >= ? AND v.AdmDate <= ?");
    // WithBills keeps only visits that have at least one line in the out-patient ledger.
    if (kind == Visits::WithBills)
        where += QStringLiteral(" AND EXISTS (SELECT 1 FROM Billing..tbBillOPDailyOut l "
                                "WHERE l.IDNum = v.IDNum)");
    const QVariantList binds{today, today + QStringLiteral(" 23:59:59")};
    const QHash<QString, bill::Figures> figures = bill::figuresOf(
        c, QStringLiteral("SELECT v.IDNum FROM Patient_Data..tbOutPatient v WHERE ") + where,
        binds);
    // A visit without a company, or with an empty one, is grouped under PERSONAL; ORDER BY 4, 2, 1
    // sorts by Company, PatientName, then IDNum.
    db::Recordset rows =
        c.query(QStringLiteral(
                    "SELECT v.IDNum, %1 AS PatientName, COALESCE(v.AccountNum, '') AS AccountNum, "
                    "COALESCE(NULLIF(k.Company, ''), 'PERSONAL') AS Company, v.AdmDate, v.DcrDate "
                    "FROM Patient_Data..tbOutPatient v "
                    "LEFT JOIN Patient_Data..tbMaster m ON m.HospNum = v.HospNum "
                    "LEFT JOIN Build_File..tbcoCompany k ON k.AccountNum = v.AccountNum "
                    "WHERE %2 ORDER BY 4, 2, 1")
                    .arg(QLatin1String(kName), where),
                binds);
    QStringList columns = rows.columns();
    columns << "Charges"
            << "Payments"
            << "Balance"
            << "BalanceGroup";
    // By balance: the fully paid, then those with a balance.
    QList<QVariantList> first, last;
    for (; !rows.eof(); rows.next()) {
        const bill::Figures f = figures.value(rows.text("IDNum").trimmed());
        QVariantList row;
        for (int i = 0; i < rows.columns().size(); ++i)
            row << rows.field(i);
        // Only an exactly zero balance counts as fully paid; a credit, that is a negative balance,
        // falls in WITH BALANCE.
        const bool fullyPaid = f.balance().isZero();
        row << QVariant::fromValue(f.charges + f.fees)
            << QVariant::fromValue(f.payments + f.doctorPayments)
            << QVariant::fromValue(f.balance())
            << (fullyPaid ? QStringLiteral("FULLY PAID") : QStringLiteral("WITH BALANCE"));
        (kind == Visits::ByBalance && !fullyPaid ? last : first).append(row);
    }
    db::Recordset result(columns, {});
    // Each group keeps the query's company and name order, as the concatenation does not re-sort.
    for (const QVariantList& row : first + last)
        result.addRow(row);
    return result;
}

// ---- Posted lines of a period, of both ledgers.

const QString kLedgerColumns = QStringLiteral(
    "x.LineID, x.IDNum, x.HospNum, x.RevenueID, x.ItemID, x.RefNum, x.TransDate, x.Quantity, "
    "x.Amount, x.DrCr, x.RequestDocID, x.DoctorsFee, x.UserID");

enum class Lines {
    Income,     // every line but payments, refunds and redemptions
    DoctorFees, // doctors' fees
    Charges,    // hospital charges but refunds and redemptions (business volume)
    Discounts,  // hospital discounts
};
// Which column names a line's doctor: None leaves it empty, Fee takes the fee line's ItemID,
// Attending the admission's or visit's AttendingDr1, Requesting the line's RequestDocID.
enum class DoctorOf { None, Fee, Attending, Requesting };
// How postedLines groups its rows: None lists each line, Revenue groups per revenue code, Doctor
// per doctor, and the last three per doctor and revenue code, per doctor and item, or per doctor
// and patient type.
enum class Summary { None, Revenue, Doctor, DoctorRevenue, DoctorItem, DoctorKind };
// What the third argument selects: the patient kind ("I" or "O"; anything else both), or the
// discount type ("[ALL]" every type).
enum class Third { Kind, DiscountType };

// A report's fixed configuration; registerReportFamilies builds one for each registered name, and
// every call under that name reuses it.
struct LinesSetting {
    Lines lines = Lines::Income;
    DoctorOf doctor = DoctorOf::None;
    Summary summary = Summary::None;
    Third third = Third::Kind;
    // "I", "O" or "C" (patients without a guarantor account) whatever the arguments say.
    QString fixedKind = {};
    bool byDischarge = false; // the period is the patient's discharge, not the posting
    // Used only by the Doctor summary, as a HAVING on each doctor's summed Amount; zero adds no
    // condition.
    qint64 minimumAmount = 0; // per doctor, in whole pesos
};

// A line a refund voucher posted (under the voucher's number): money given back, neither
// income nor business. Asked of each line as a count through the vouchers' index by bill and
// number as compared here (ixRefundVoucherNumber): the server would make an EXISTS a join and,
// as its estimates go, hash every voucher ever written for a day's lines.
const QString kVoucherLine =
    QStringLiteral("((SELECT COUNT(*) FROM Billing..tbBillRefundVoucher v WHERE v.IDNum = B.IDNum "
                   "AND UPPER(TRIM(v.VoucherNum)) = UPPER(TRIM(B.RefNum))) > 0)");

// (StartDate, EndDate[, selection]) the lines of both ledgers, or their sums.
db::Recordset postedLines(db::Connection& c, const QVariantList& args, const LinesSetting& s) {
    // Picks the report's lines: income leaves out payments, refunds, redemptions and lines posted
    // under a refund voucher's number; charges are hospital charges without redemptions or voucher
    // lines.
    QString filter;
    switch (s.lines) {
    case Lines::Income:
        filter =
            QStringLiteral("NOT %1 AND NOT %2 AND NOT %3 AND NOT %4")
                .arg(bill::paymentLine(), bill::refundLine(), bill::redemptionLine(), kVoucherLine);
        break;
    case Lines::DoctorFees:
        filter = bill::doctorFeeLine();
        break;
    case Lines::Charges:
        filter = QStringLiteral("%1 AND NOT %2 AND NOT %3")
                     .arg(bill::hospitalChargeLine(), bill::redemptionLine(), kVoucherLine);
        break;
    case Lines::Discounts:
        filter = bill::hospitalDiscountLine();
        break;
    }
    // The doctor expression fills %3 three times, for DoctorID, for the DoctorName fallback and
    // for the join to tbCoDoctor, so all three follow the same column.
    QString doctor = QStringLiteral("''");
    if (s.doctor == DoctorOf::Fee)
        doctor = QStringLiteral("B.ItemID");
    else if (s.doctor == DoctorOf::Attending)
        doctor = QStringLiteral("B.AttendingDr1");
    else if (s.doctor == DoctorOf::Requesting)
        doctor = QStringLiteral("B.RequestDocID");
    // By discharge, the period tests the DcrDate of the joined admission or visit; a line whose
    // patient has no discharge date matches no period.
    const QString when =
        s.byDischarge ? QStringLiteral("B.DcrDate") : QStringLiteral("B.TransDate");
    const QString third = args.value(2).toString().trimmed();
    // The third argument serves as the patient kind or as the discount type, never both; the
    // unused one stays empty, and a fixed kind overrides whatever was passed.
    QString kind = s.third == Third::Kind ? third : QString();
    if (!s.fixedKind.isEmpty())
        kind = s.fixedKind;
    const QString type = s.third == Third::DiscountType ? third : QString();
    // Both ledgers are read as one union, the in-patient ledger marked "I" and the out-patient
    // ledger "O", each with its patient's attending doctor, account and discharge date. Discount
    // lines have their Amount's sign reversed. DoctorName is "DR. First Last" when the doctor row
    // has both names, else the raw code, else "(NONE)". Kind "" lists both ledgers, "I" or "O" one
    // of them, and "C" both but only patients whose account is empty or their own HospNum; type ""
    // or "[ALL]" keeps every revenue code.
    const QString lines =
        QStringLiteral(
            "SELECT B.Kind, B.IDNum, %1 AS PatientName, B.TransDate, B.RevenueID, "
            "COALESCE(NULLIF(R.Description, ''), R.ItemName, B.RevenueID) AS Department, "
            "COALESCE(B.ItemID, '') AS ItemID, TRIM(B.RevenueID || ' ' || COALESCE(B.ItemID, '')) "
            "AS Charge, COALESCE(B.RefNum, '') AS RefNum, B.Quantity, "
            "CASE WHEN %2 THEN -B.Amount ELSE B.Amount END AS Amount, "
            "COALESCE(B.DoctorsFee, 0) AS DoctorsShare, COALESCE(B.UserID, '') AS UserID, "
            "COALESCE(%3, '') AS DoctorID, "
            "COALESCE('DR. ' || D.FirstName || ' ' || D.LastName, NULLIF(%3, ''), '(NONE)') "
            "AS DoctorName, CASE B.Kind WHEN 'I' THEN 'IN-PATIENT' ELSE 'OUT-PATIENT' END "
            "AS PatientType, B.DcrDate "
            "FROM (SELECT 'I' AS Kind, %6, a.AttendingDr1, a.AccountNum, a.DcrDate "
            "FROM Billing..tbBillDailyBill x "
            "LEFT JOIN Patient_Data..tbPatient a ON a.IDNum = x.IDNum "
            "UNION ALL SELECT 'O', %6, a.AttendingDr1, a.AccountNum, a.DcrDate "
            "FROM Billing..tbBillOPDailyOut x "
            "LEFT JOIN Patient_Data..tbOutPatient a ON a.IDNum = x.IDNum) B "
            "LEFT JOIN Build_File..tbCoRevenueCode R ON R.RevenueID = B.RevenueID "
            "LEFT JOIN Patient_Data..tbMaster m ON m.HospNum = B.HospNum "
            "LEFT JOIN Build_File..tbCoDoctor D ON D.DoctorID = %3 "
            "WHERE %4 >= ? AND %4 <= ? AND %5 "
            "AND (? NOT IN ('I', 'O', 'C') OR B.Kind = ? OR "
            "(? = 'C' AND COALESCE(B.AccountNum, '') IN ('', B.HospNum))) "
            "AND (? IN ('', '[ALL]') OR B.RevenueID = ?)")
            .arg(QLatin1String(kName),
                 s.lines == Lines::Discounts ? QStringLiteral("1 = 1") : QStringLiteral("1 = 0"),
                 doctor,
                 when, filter, kLedgerColumns);
    // Only the Doctor summary appends this; a minimum of 190000, for example, keeps the doctors
    // whose summed Amount is at least 190000.
    const QString having = s.minimumAmount > 0
                               ? QStringLiteral(" HAVING SUM(Amount) >= %1").arg(s.minimumAmount)
                               : QString();
    QString sql;
    switch (s.summary) {
    case Summary::None:
        // Ungrouped lines sort by date and line ID, preceded by DoctorName when a doctor column is
        // chosen, so each doctor's lines come together.
        sql = lines + QStringLiteral(" ORDER BY %1B.TransDate, B.LineID")
                          .arg(s.doctor == DoctorOf::None ? QString()
                                                          : QStringLiteral("DoctorName, "));
        break;
    case Summary::Revenue:
        // Each summary wraps the line query as a subquery, so its placeholders, and the bind list
        // below, stay the same for every summary.
        sql = QStringLiteral("SELECT RevenueID, Department, COUNT(*) AS Lines, SUM(Quantity) AS "
                             "Quantity, SUM(Amount) AS Amount FROM (%1) GROUP BY RevenueID, "
                             "Department ORDER BY RevenueID")
                  .arg(lines);
        break;
    case Summary::Doctor:
        // Patients counts distinct IDNums, so a bill with many lines for one doctor counts once.
        sql = QStringLiteral("SELECT DoctorID, DoctorName, COUNT(DISTINCT IDNum) AS Patients, "
                             "COUNT(*) AS Lines, SUM(Amount) AS Amount FROM (%1) "
                             "GROUP BY DoctorID, DoctorName%2 ORDER BY DoctorName")
                  .arg(lines, having);
        break;
    case Summary::DoctorRevenue:
    case Summary::DoctorItem:
    case Summary::DoctorKind: {
        // The extra grouping key: revenue code and department, the same plus the item, or the
        // patient type.
        const QString key =
            s.summary == Summary::DoctorRevenue ? QStringLiteral("RevenueID, Department")
            : s.summary == Summary::DoctorItem  ? QStringLiteral("RevenueID, Department, ItemID")
                                                : QStringLiteral("PatientType");
        sql = QStringLiteral("SELECT DoctorID, DoctorName, %2, COUNT(DISTINCT IDNum) AS Patients, "
                             "COUNT(*) AS Lines, SUM(Quantity) AS Quantity, SUM(Amount) AS Amount "
                             "FROM (%1) GROUP BY DoctorID, DoctorName, %2 ORDER BY DoctorName, %2")
                  .arg(lines, key);
        break;
    }
    }
    // The binds follow the placeholders in order: the first day, the end of the last day, the kind
    // three times for its three tests, and the type twice.
    return c.query(
        sql, {reportDay(args.value(0)), reportDayEnd(args.value(1)), kind, kind, kind, type, type});
}

// ---- Bills and events of a period.

// (StartDate, EndDate) the bills closed in the period with their hospital bill and fees.
db::Recordset closedBills(db::Connection& c, const QVariantList& args, bool byAdmission) {
    // Either the billing date, for bills closed in the period, or the admission date, for
    // admissions of the period, drives the figures, the filter, the Month column and the order.
    const QString when =
        byAdmission ? QStringLiteral("p.AdmDate") : QStringLiteral("p.BillingDate");
    const QVariantList period{reportDay(args.value(0)), reportDayEnd(args.value(1))};
    const QHash<QString, bill::Figures> figures = bill::figuresOf(
        c,
        QStringLiteral("SELECT p.IDNum FROM Patient_Data..tbPatient p WHERE %1 >= ? AND %1 <= ?")
            .arg(when),
        period);
    // Month is the first seven characters of the chosen date, the year and month of a "yyyy-MM-dd"
    // value.
    db::Recordset rows = c.query(
        QStringLiteral("SELECT p.IDNum, %1 AS PatientName, COALESCE(p.RoomID, '') AS RoomID, "
                       "p.AdmDate, p.DcrDate, p.BillingDate, substr(%2, 1, 7) AS Month "
                       "FROM Patient_Data..tbPatient p "
                       "LEFT JOIN Patient_Data..tbMaster m ON m.HospNum = p.HospNum "
                       "WHERE %2 >= ? AND %2 <= ? ORDER BY %2, p.IDNum")
            .arg(QLatin1String(kName), when),
        period);
    QStringList columns = rows.columns();
    columns << "HospitalBill"
            << "MedicalFee"
            << "Payments"
            << "Balance";
    db::Recordset result(columns, {});
    for (; !rows.eof(); rows.next()) {
        const bill::Figures f = figures.value(rows.text("IDNum").trimmed());
        QVector<QVariant> row;
        for (int i = 0; i < rows.columns().size(); ++i)
            row << rows.field(i);
        // HospitalBill is charges less discounts, and MedicalFee is the fees; Payments here leaves
        // out doctor payments, which admissions() adds in.
        row << QVariant::fromValue(f.charges - f.discounts) << QVariant::fromValue(f.fees)
            << QVariant::fromValue(f.payments) << QVariant::fromValue(f.balance());
        result.addRow(row);
    }
    return result;
}

// The objective: a bill closed within this many hours of the nurse's discharge notice.
constexpr int kObjectiveHours = 3;

// (StartDate, EndDate) the notices of the period and how long their bills took.
db::Recordset noticeToBill(db::Connection& c, const QVariantList& args) {
    // The quality-objective row is optional; without it Form1UserID is empty.
    db::Recordset rows = c.query(
        QStringLiteral("SELECT n.IDNum, %1 AS PatientName, n.NoticeDate, p.BillingDate, "
                       "COALESCE(q.Form1UserID, '') AS Form1UserID "
                       "FROM Station..tbNurseDischargeNotice n "
                       "JOIN Patient_Data..tbPatient p ON p.IDNum = n.IDNum "
                       "LEFT JOIN Patient_Data..tbMaster m ON m.HospNum = p.HospNum "
                       "LEFT JOIN Medicare..tbQualityObjective q ON q.IDNum = n.IDNum "
                       "WHERE n.NoticeDate >= ? AND n.NoticeDate <= ? ORDER BY n.NoticeDate")
            .arg(QLatin1String(kName)),
        {reportDay(args.value(0)), reportDayEnd(args.value(1))});
    db::Recordset result(
        {"IDNum", "PatientName", "NoticeDate", "BillingDate", "Form1UserID", "Minutes", "Result"},
        {});
    for (; !rows.eof(); rows.next()) {
        // Dates are parsed from their text; if either is missing or unparsable, Minutes stays null
        // and the outcome is NOT YET BILLED.
        const auto notice = base::parseDateTime(rows.text("NoticeDate"));
        const auto billed = base::parseDateTime(rows.text("BillingDate"));
        QVariant minutes;
        QString outcome = QStringLiteral("NOT YET BILLED");
        if (notice && billed) {
            // Whole minutes, seconds truncated: a notice at 08:00:00 billed at 11:00:59 gives 180,
            // within the 180-minute objective; billed at 11:01:00 gives 181, over it. A bill dated
            // before its notice gives a negative count, which counts as within.
            const qint64 m = notice->secsTo(*billed) / 60;
            minutes = m;
            outcome = m <= kObjectiveHours * 60 ? QStringLiteral("WITHIN OBJECTIVE")
                                                : QStringLiteral("OVER OBJECTIVE");
        }
        result.addRow({rows.field("IDNum"), rows.field("PatientName"), rows.field("NoticeDate"),
                       rows.field("BillingDate"), rows.field("Form1UserID"), minutes, outcome});
    }
    return result;
}

// (StartDate, EndDate) the counts within and over the objective.
db::Recordset noticeToBillSummary(db::Connection& c, const QVariantList& args) {
    // Reuses the detail report with the same arguments, so both count the same notices.
    db::Recordset rows = noticeToBill(c, args);
    // QMap orders the outcomes by text, so NOT YET BILLED, OVER OBJECTIVE and WITHIN OBJECTIVE
    // come in that order, each only when some notice has it.
    QMap<QString, int> counts;
    for (; !rows.eof(); rows.next())
        ++counts[rows.text("Result")];
    db::Recordset result({"Result", "Patients"}, {});
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        result.addRow({it.key(), it.value()});
    return result;
}

// () the statements numbered, with their admission's balance.
db::Recordset numberedStatements(db::Connection& c, const QVariantList&) {
    // Figures are read for every numbered statement's IDNum, which may belong to an admission or
    // to a visit.
    const QHash<QString, bill::Figures> figures =
        bill::figuresOf(c, QStringLiteral("SELECT IDNum FROM Billing..tbBillSOANumber"), {});
    // Both patient tables are joined because a statement can belong to either, and the name comes
    // from whichever holds the IDNum. FinalSOA "1" or "Y" reads FINAL, anything else INITIAL.
    db::Recordset rows =
        c.query(QStringLiteral("SELECT s.SOANumber, s.IDNum, %1 AS PatientName, "
                               "CASE WHEN COALESCE(s.FinalSOA, '') IN ('1', 'Y') THEN 'FINAL' "
                               "ELSE 'INITIAL' END AS Kind, s.DateGenerated "
                               "FROM Billing..tbBillSOANumber s "
                               "LEFT JOIN Patient_Data..tbPatient p ON p.IDNum = s.IDNum "
                               "LEFT JOIN Patient_Data..tbOutPatient v ON v.IDNum = s.IDNum "
                               "LEFT JOIN Patient_Data..tbMaster m "
                               "ON m.HospNum = COALESCE(p.HospNum, v.HospNum) "
                               "ORDER BY s.SOANumber")
                    .arg(QLatin1String(kName)));
    QStringList columns = rows.columns();
    columns << "Balance";
    db::Recordset result(columns, {});
    for (; !rows.eof(); rows.next()) {
        QVector<QVariant> row;
        for (int i = 0; i < rows.columns().size(); ++i)
            row << rows.field(i);
        row << QVariant::fromValue(figures.value(rows.text("IDNum").trimmed()).balance());
        result.addRow(row);
    }
    return result;
}

// ---- Letters of authority and unused package items, as their windows keep them.

// (start, end, "I" or "O") each account's letter received in the period, by the date the
// company was informed, of in-patients or of out-patients.
db::Recordset lettersOfAuthority(db::Connection& c, const QVariantList& args) {
    // Only "O" lists visits; any other value, empty included, lists admissions, and the inner join
    // keeps only letters of that kind of bill.
    const bool visits = args.value(2).toString() == QLatin1String("O");
    return c.query(
        QStringLiteral("SELECT l.IDNum, %1 AS PatientName, COALESCE(co.Company, l.AccountNum) "
                       "AS Company, COALESCE(NULLIF(l.ApprovalNo, ''), l.ControlNum) AS "
                       "LOANumber, l.LOADateInformed AS LOADate, l.LOAAmount AS Amount "
                       "FROM Billing..tbBillLOAInfo l JOIN %2 p ON p.IDNum = l.IDNum "
                       "LEFT JOIN Patient_Data..tbMaster m ON m.HospNum = p.HospNum "
                       "LEFT JOIN Build_File..tbcoCompany co ON co.AccountNum = l.AccountNum "
                       "WHERE l.LOADateInformed >= ? AND l.LOADateInformed <= ? "
                       "ORDER BY l.LOADateInformed, l.IDNum")
            .arg(QLatin1String(kName), visits ? QStringLiteral("Patient_Data..tbOutPatient")
                                              : QStringLiteral("Patient_Data..tbPatient")),
        {reportDay(args.value(0)), reportDayEnd(args.value(1))});
}

// The admissions and visits registered in the period (its bounds twice), each with its ledger
// ("I" the admissions', "O" the visits') and the package it was given.
const QString kPeriodBills =
    QStringLiteral("SELECT p.IDNum, p.HospNum, 'I' AS Ledger, s.PackageID AS Given "
                   "FROM Patient_Data..tbPatient p "
                   "LEFT JOIN Patient_Data..tbPatient2 s ON s.IDNum = p.IDNum "
                   "WHERE p.AdmDate >= ? AND p.AdmDate <= ? UNION ALL "
                   "SELECT v.IDNum, v.HospNum, 'O', v.PackageID FROM Patient_Data..tbOutPatient v "
                   "WHERE v.AdmDate >= ? AND v.AdmDate <= ?");

// What of item I its bill E posted on the ledger L, the package save's own lines left out: the
// item, or every item of its department where the package names none.
QString postedOfItem(const char* ledger) {
    // A correlated subquery that needs the caller to name the bill E and the package item I; it
    // sums quantity only, and a blank item matches any line of the revenue code.
    return QStringLiteral("(SELECT COALESCE(SUM(L.Quantity), 0) FROM Billing..%1 L "
                          "WHERE L.IDNum = E.IDNum AND L.RevenueID = I.RevenueID AND "
                          "(TRIM(COALESCE(I.ItemID, '')) = '' OR L.ItemID = TRIM(I.ItemID)) AND "
                          "COALESCE(L.PackageFlag, '') <> 'PK' AND COALESCE(L.DrCr, '') <> 'P')")
        .arg(QLatin1String(ledger));
}

// (start, end) the items that the admissions and visits of the period left unused of their
// packages: what a bill's package save recorded, else each item of its package (the one its
// package save registered, else the one it was given) beyond the quantity posted of it, at the
// item's price for the part left. Read for all the bills at once. By bill, or by department
// (each department once, its bills in their order).
db::Recordset unusedPackageItems(db::Connection& c, const QVariantList& args, bool byDepartment) {
    // The period's bounds fill kPeriodBills twice, once for admissions and once for visits, hence
    // the four binds.
    const QString from = reportDay(args.value(0));
    const QString to = reportDayEnd(args.value(1));
    const QVariantList period{from, to, from, to};
    // Unused lines per bill, in the output's column order after IDNum and PatientName: package,
    // revenue code, department, item, quantity, amount.
    QHash<QString, QList<QVariantList>> unused;
    // Saved unused lines come first, and a bill that has any is reported from them as they stand.
    for (db::Recordset kept = c.query(
             QStringLiteral(
                 "SELECT u.IDNum, u.PackageCode, u.RevenueID, "
                 "COALESCE(r.Description, u.RevenueID) AS Department, u.ItemID, u.Qty, u.Amount "
                 "FROM Billing..tbPackage_Unused u "
                 "LEFT JOIN Build_File..tbCoRevenueCode r ON r.RevenueID = u.RevenueID "
                 "WHERE u.IDNum IN (SELECT IDNum FROM (%1) E) ORDER BY u.IDNum, u.LineID")
                 .arg(kPeriodBills),
             period);
         !kept.eof(); kept.next())
        unused[kept.text("IDNum")].append(
            {kept.field("PackageCode"), kept.field("RevenueID"), kept.field("Department"),
             kept.field("ItemID"), base::toNumber(kept.text("Qty")),
             QVariant::fromValue(base::Money::fromString(kept.text("Amount")))});
    // The bills that kept nothing, with their package's items and what was posted of each.
    for (db::Recordset item = c.query(
             QStringLiteral(
                 "SELECT E.IDNum, E.Package, I.RevenueID, COALESCE(R.Description, I.RevenueID) "
                 "AS Department, TRIM(COALESCE(I.ItemID, '')) AS ItemID, I.Qty AS Quantity, "
                 "I.Amount, CASE E.Ledger WHEN 'I' THEN %2 ELSE %3 END AS Posted "
                 "FROM (SELECT B.IDNum, B.Ledger, (SELECT K.PackageID FROM "
                 "Build_File..tbCoAdmPackage K WHERE UPPER(RTRIM(K.PackageID)) = "
                 "UPPER(RTRIM(COALESCE((SELECT NULLIF(P.PackageCode, '') FROM "
                 "Billing..tbBillPackage P WHERE P.IDNum = B.IDNum), B.Given))) LIMIT 1) "
                 "AS Package FROM (%1) B WHERE NOT EXISTS (SELECT 1 FROM Billing..tbPackage_Unused u "
                 "WHERE u.IDNum = B.IDNum)) E "
                 "JOIN Build_File..tbcoadmpackage_items I "
                 "ON UPPER(RTRIM(I.packageid)) = UPPER(RTRIM(E.Package)) "
                 "LEFT JOIN Build_File..tbCoRevenueCode R ON R.RevenueID = I.RevenueID "
                 "ORDER BY E.IDNum, I.ItemOrder")
                 .arg(kPeriodBills, postedOfItem("tbBillDailyBill"),
                      postedOfItem("tbBillOPDailyOut")),
             period);
         !item.eof(); item.next()) {
        // Each row here is an item of the resolved package of a bill with no saved lines; Posted
        // already holds what that bill's ledger, in-patient or out-patient, posted of it.
        const double quantity = base::toNumber(item.text("Quantity"));
        const double left = quantity - base::toDouble(item.field("Posted"));
        // An item with no positive quantity is skipped, which also keeps the division below from
        // dividing by zero; so is an item used up or overused.
        if (quantity <= 0 || left <= 0)
            continue;
        // The amount left is prorated: an item of quantity 10 priced 1000 with 4 posted leaves 6,
        // worth 1000 × 6 / 10 = 600.
        unused[item.text("IDNum")].append(
            {item.field("Package"), item.field("RevenueID"), item.field("Department"),
             item.field("ItemID"), left,
             QVariant::fromValue(item.money("Amount") * (left / quantity))});
    }
    // Bills come in IDNum order with their names, and each bill's unused lines follow in the order
    // gathered; a bill with none adds no row.
    QList<QVariantList> rows;
    for (db::Recordset bills =
             c.query(QStringLiteral("SELECT B.IDNum, %1 AS PatientName FROM (%2) B "
                                    "LEFT JOIN Patient_Data..tbMaster m ON m.HospNum = B.HospNum "
                                    "ORDER BY B.IDNum")
                         .arg(QLatin1String(kName), kPeriodBills),
                     period);
         !bills.eof(); bills.next())
        for (const QVariantList& line : unused.value(bills.text("IDNum")))
            rows.append(QVariantList{bills.field("IDNum"), bills.field("PatientName")} + line);
    // Department sits at index 4 of an output row, after IDNum, PatientName, Package and
    // RevenueID.
    constexpr int kDepartment = 4;
    // The stable sort groups rows by department text while keeping each department's bills in
    // IDNum order.
    if (byDepartment)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const QVariantList& a, const QVariantList& b) {
                             return base::toText(a[kDepartment]) < base::toText(b[kDepartment]);
                         });
    db::Recordset result({"IDNum", "PatientName", "Package", "RevenueID", "Department", "ItemID",
                          "Quantity", "Amount"},
                         {});
    for (const QVariantList& row : rows)
        result.addRow(row);
    return result;
}

// (notice kind: "1" request for payment, "2" to the patient, "3" to the doctor) the admissions
// still in the hospital to which a notice of that kind was printed, with the last one's date
// and the balance now.
db::Recordset patientsWithNotices(db::Connection& c, const QVariantList& args) {
    // The notice kind is the single bind of both queries.
    const QVariantList kind{base::toText(args.value(0)).trimmed()};
    const QHash<QString, bill::Figures> figures = bill::figuresOf(
        c,
        QStringLiteral("SELECT n.IDNum FROM Billing..tbPaymentRequestNoticeLog n "
                       "JOIN Patient_Data..tbPatient p ON p.IDNum = n.IDNum "
                       "WHERE n.Kind = ? AND p.DcrDate IS NULL"),
        kind);
    // GROUP BY 2, 3 and ORDER BY 2, 1 refer to column positions, the name and the room; MAX keeps
    // the latest notice of each admission.
    db::Recordset rows = c.query(
        QStringLiteral("SELECT p.IDNum, %1 AS PatientName, COALESCE(p.RoomID, '') AS RoomID, "
                       "MAX(n.NoticeDate) AS NoticeDate FROM Billing..tbPaymentRequestNoticeLog n "
                       "JOIN Patient_Data..tbPatient p ON p.IDNum = n.IDNum "
                       "LEFT JOIN Patient_Data..tbMaster m ON m.HospNum = p.HospNum "
                       "WHERE n.Kind = ? AND p.DcrDate IS NULL "
                       "GROUP BY p.IDNum, 2, 3 ORDER BY 2, 1")
            .arg(QLatin1String(kName)),
        kind);
    db::Recordset result({"IDNum", "PatientName", "RoomID", "NoticeDate", "Balance"}, {});
    for (; !rows.eof(); rows.next())
        result.addRow({rows.field("IDNum"), rows.field("PatientName"), rows.field("RoomID"),
                       rows.field("NoticeDate"),
                       QVariant::fromValue(figures.value(rows.text("IDNum").trimmed()).balance())});
    return result;
}

} // namespace

// Registers every report under "Billing.." plus its name; the small helpers bind a kind or a
// setting into a closure, so one routine serves several names.
void registerReportFamilies(db::ProcedureRegistry& registry) {
    const auto add = [&registry](const char* name, db::Procedure procedure) {
        registry.add(QStringLiteral("Billing..") + QLatin1String(name), std::move(procedure));
    };
    // The kind is captured by value, so each registered name keeps its own.
    const auto admissionList = [&](const char* name, Admissions kind) {
        add(name,
            [kind](db::Connection& c, const QVariantList& a) { return admissions(c, a, kind); });
    };
    admissionList("sp_Report_AdmissionsClosedBills", Admissions::ClosedBills);
    admissionList("sp_Report_DischargesOpenBills", Admissions::DischargedOpen);
    admissionList("sp_Report_Census", Admissions::Census);
    admissionList("sp_Report_Balance10000Up", Admissions::Balance10000);
    admissionList("sp_Report_OpenAccounts", Admissions::OpenAccounts);
    admissionList("sp_Report_CashBasis", Admissions::CashBasis);
    add("sp_Report_DepositPayments", depositPayments);
    add("sp_Report_DischargeNotices", dischargeNotices);
    // Today's visits take no arguments; the server's date decides the day.
    const auto visits = [&](const char* name, Visits kind) {
        add(name, [kind](db::Connection& c, const QVariantList&) { return todaysVisits(c, kind); });
    };
    visits("sp_Report_TodaysVisits", Visits::All);
    visits("sp_Report_TodaysVisitsWithBills", Visits::WithBills);
    visits("sp_Report_TodaysVisitsByBalance", Visits::ByBalance);

    // The setting is copied into the closure, and each call of that name runs postedLines with it.
    const auto lines = [&](const char* name, LinesSetting s) {
        add(name, [s](db::Connection& c, const QVariantList& a) { return postedLines(c, a, s); });
    };
    using L = LinesSetting;
    // Income reports keep Third::Kind, so the caller's third argument picks the patient kind
    // unless a fixed kind is given.
    const auto income = [](Summary summary, QString kind = {}) {
        L s;
        s.summary = summary;
        s.fixedKind = std::move(kind);
        return s;
    };
    lines("sp_Report_IncomeLines", income(Summary::None));
    lines("sp_Report_IncomePerRevenue", income(Summary::Revenue));
    lines("sp_Report_InPatientIncomePerRevenue", income(Summary::Revenue, "I"));
    // Fee reports take the doctor from the fee line's ItemID; a minimum only matters with
    // Summary::Doctor.
    const auto fees = [](Summary summary, qint64 minimum = 0) {
        L s;
        s.lines = Lines::DoctorFees;
        s.doctor = DoctorOf::Fee;
        s.summary = summary;
        s.minimumAmount = minimum;
        return s;
    };
    lines("sp_Report_FeesPerDoctor", fees(Summary::Doctor));
    // Keeps the doctors whose summed fees in the period reach 190000.
    lines("sp_Report_FeesPerDoctor190000Up", fees(Summary::Doctor, 190000));
    lines("sp_Report_FeeLines", fees(Summary::None));
    // Volume reports sum hospital charges per attending or requesting doctor.
    const auto volume = [](DoctorOf doctor, Summary summary) {
        L s;
        s.lines = Lines::Charges;
        s.doctor = doctor;
        s.summary = summary;
        return s;
    };
    lines("sp_Report_VolumeAttending", volume(DoctorOf::Attending, Summary::DoctorRevenue));
    lines("sp_Report_VolumeAttendingPerItem", volume(DoctorOf::Attending, Summary::DoctorItem));
    lines("sp_Report_VolumeAttendingPerKind", volume(DoctorOf::Attending, Summary::DoctorKind));
    lines("sp_Report_VolumeRequesting", volume(DoctorOf::Requesting, Summary::DoctorRevenue));
    lines("sp_Report_VolumeRequestingPerItem", volume(DoctorOf::Requesting, Summary::DoctorItem));
    lines("sp_Report_VolumeRequestingPerKind", volume(DoctorOf::Requesting, Summary::DoctorKind));
    // The ungrouped volume lines are listed per requesting doctor, ordered by DoctorName.
    lines("sp_Report_VolumeLines", volume(DoctorOf::Requesting, Summary::None));
    // Discount reports read the third argument as the discount type and always fix the patient
    // kind, so no argument chooses it.
    const auto discounts = [](Summary summary, QString kind, bool byDischarge = false) {
        L s;
        s.lines = Lines::Discounts;
        s.summary = summary;
        s.third = Third::DiscountType;
        s.fixedKind = std::move(kind);
        s.byDischarge = byDischarge;
        return s;
    };
    lines("sp_Report_InPatientDiscounts", discounts(Summary::None, "I"));
    lines("sp_Report_OutPatientDiscounts", discounts(Summary::None, "O"));
    lines("sp_Report_InPatientDiscountsPerType", discounts(Summary::Revenue, "I"));
    lines("sp_Report_OutPatientDiscountsPerType", discounts(Summary::Revenue, "O"));
    // "C" keeps the discounts of patients whose account is empty or their own HospNum, from either
    // ledger.
    lines("sp_Report_CashDiscountsPerType", discounts(Summary::Revenue, "C"));
    // The same in-patient discounts, with the period applied to the discharge date rather than the
    // posting date.
    lines("sp_Report_DiscountsByDischarge", discounts(Summary::None, "I", true));

    // The same routine serves both names; only the date the period applies to differs.
    add("sp_Report_ClosedBills",
        [](db::Connection& c, const QVariantList& a) { return closedBills(c, a, false); });
    add("sp_Report_AdmissionsOfPeriod",
        [](db::Connection& c, const QVariantList& a) { return closedBills(c, a, true); });
    add("sp_Report_NoticeToBill", noticeToBill);
    add("sp_Report_NoticeToBillSummary", noticeToBillSummary);
    add("sp_Report_NumberedStatements", numberedStatements);
    add("sp_Report_Notices", patientsWithNotices);
    add("sp_Report_LettersOfAuthority", lettersOfAuthority);
    // By department the rows are re-sorted; otherwise they stay in bill order.
    add("sp_Report_UnusedPackageItems",
        [](db::Connection& c, const QVariantList& a) { return unusedPackageItems(c, a, false); });
    add("sp_Report_UnusedPackageItemsByDepartment",
        [](db::Connection& c, const QVariantList& a) { return unusedPackageItems(c, a, true); });
}

} // namespace server
