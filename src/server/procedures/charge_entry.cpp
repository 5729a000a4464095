#include "base/dates.h"
#include "base/money.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/like_pattern.h"
#include "db/procedure_registry.h"
#include "db/row_insert.h"
#include "server/procedures/procedures.h"
#include "server/procedures/revenue_search.h"

#include <algorithm>

namespace server {

namespace {

QString arg(const QVariantList& args, int position) {
    return position <= args.size() ? args[position - 1].toString() : QString();
}

// "I" posts to the in-patient daily bill, anything else to the out-patient one.
QString postingTable(const QString& patientType) {
    return patientType == QLatin1String("I") ? QStringLiteral("Billing..tbBillDailyBill")
                                             : QStringLiteral("Billing..tbBillOPDailyOut");
}

QString accountTable(const QString& patientType) {
    return patientType == QLatin1String("I") ? QStringLiteral("Patient_Data..tbPatient")
                                             : QStringLiteral("Patient_Data..tbOutPatient");
}

struct PostedLine {
    QString patientType, idNum, hospNum, refNum, revenueId, itemId, quantity, amount, userId,
        roomId, drCr, arCode, requestDocId, packageCode, doctorsShare;
    QString accountNum = {};
    // "PK" for the lines of a package save, which its reversal and searches tell apart.
    QString packageFlag = {};
};

// Inserts the posted lines in their order, stamped with the server's time, a statement for
// each run of lines of one ledger; the amount texts are read exactly.
void post(db::Connection& c, const std::vector<PostedLine>& lines) {
    for (std::size_t first = 0; first < lines.size();) {
        const QString table = postingTable(lines[first].patientType);
        QVector<QVariantList> rows;
        std::size_t next = first;
        for (; next < lines.size() && postingTable(lines[next].patientType) == table; ++next) {
            const PostedLine& line = lines[next];
            rows << QVariantList{line.idNum,
                                 line.hospNum,
                                 line.refNum,
                                 line.revenueId,
                                 line.itemId,
                                 base::leadingNumber(line.quantity),
                                 QVariant::fromValue(base::Money::fromString(line.amount)),
                                 line.roomId,
                                 line.drCr,
                                 line.arCode,
                                 line.requestDocId,
                                 line.packageCode,
                                 line.doctorsShare,
                                 line.userId,
                                 line.accountNum.isEmpty() ? QVariant() : QVariant(line.accountNum),
                                 line.packageFlag.isEmpty() ? QVariant()
                                                            : QVariant(line.packageFlag)};
        }
        db::insertRows(
            c,
            QStringLiteral("INSERT INTO %1 (IDNum, HospNum, RefNum, RevenueID, ItemID, "
                           "Quantity, Amount, RoomID, DrCr, ARCode, RequestDocID, "
                           "PackageCode, DoctorsShare, TransDate, UserID, AccountNum, "
                           "PackageFlag)")
                .arg(table),
            QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, GetDate(), ?, ?, ?)"), rows);
        first = next;
    }
}

// The line of sp_PARS_SaveCharges' texts.
PostedLine chargeLine(const QVariantList& args) {
    return {arg(args, 1),  arg(args, 2),  arg(args, 3),  arg(args, 4),  arg(args, 5),
            arg(args, 6),  arg(args, 7),  arg(args, 8),  arg(args, 9),  arg(args, 10),
            arg(args, 11), arg(args, 12), arg(args, 13), arg(args, 16), arg(args, 20),
            arg(args, 14), arg(args, 15)};
}

// The account's postings of one code, each net of its later reversals (lines of the same
// slip and item with the opposite sign, applied to the earliest posting first): a posting
// reversed in full is not offered again. Lines of negative quantity pass as they are.
db::Recordset loadPostedCharges(db::Connection& c, const QVariantList& args) {
    const QString type = arg(args, 1);
    db::Recordset found =
        c.query(QStringLiteral(
                    "SELECT B.TransDate, B.ItemID, B.Quantity, B.Amount, B.RefNum, B.RoomID, "
                    "B.RequestDocID, A.AccountNum, X.Description AS ExamName, "
                    "O.Description AS OtherName, D.LastName, D.FirstName "
                    "FROM %1 B LEFT JOIN %2 A ON A.IDNum = B.IDNum "
                    "LEFT JOIN Build_File..tbcoExamination X ON X.SectionID = B.RevenueID "
                    "AND X.ExamID = B.ItemID "
                    "LEFT JOIN Build_File..tbcoOtherRevenue O ON O.RevenueID = B.RevenueID "
                    "AND O.ItemID = B.ItemID "
                    "LEFT JOIN Build_File..tbCoDoctor D ON D.DoctorID = B.ItemID AND B.DrCr = 'P' "
                    "WHERE B.IDNum = ? AND B.RevenueID = ? ORDER BY B.LineID")
                    .arg(postingTable(type), accountTable(type)),
                {arg(args, 3), arg(args, 2)});
    struct Posting {
        QVector<QVariant> row;
        QString key;
        double quantity = 0;
        base::Money amount;
        bool netted = false; // takes reversals
        bool credit = false;
        double postedQuantity = 0;
    };
    QVector<Posting> postings;
    for (; !found.eof(); found.next()) {
        const QString key = found.text(QStringLiteral("RefNum")).trimmed().toUpper() +
                            QLatin1Char('|') + found.text(QStringLiteral("ItemID")).trimmed();
        const double quantity = found.number(QStringLiteral("Quantity"));
        const base::Money amount = found.money(QStringLiteral("Amount"));
        Posting* first = nullptr;
        for (Posting& p : postings)
            if (p.netted && p.key == key) {
                first = &p;
                break;
            }
        const bool reversal =
            first && quantity >= 0 && !amount.isZero() && (amount < base::Money()) != first->credit;
        if (reversal) {
            double quantityLeft = quantity;
            base::Money amountLeft = amount;
            for (Posting& p : postings) {
                if (!p.netted || p.key != key || p.amount.isZero())
                    continue;
                const double take = std::max(0.0, std::min(quantityLeft, p.quantity));
                p.quantity -= take;
                quantityLeft -= take;
                // A reversal that goes on to a later posting takes this one whole; else the
                // rest of its amount stays here, never more than the posting holds.
                base::Money part = quantityLeft > 0 ? p.amount : -amountLeft;
                if (p.amount < base::Money() ? part < p.amount : part > p.amount)
                    part = p.amount;
                p.amount -= part;
                amountLeft += part;
                if (quantityLeft <= 0)
                    break;
            }
            continue;
        }
        QString itemName = found.text(QStringLiteral("ExamName"));
        if (itemName.isEmpty())
            itemName = found.text(QStringLiteral("OtherName"));
        if (itemName.isEmpty() && !found.isNull(QStringLiteral("LastName")))
            itemName = QStringLiteral("DR. ") + found.text(QStringLiteral("LastName")) +
                       QStringLiteral(", ") + found.text(QStringLiteral("FirstName"));
        postings.push_back(
            {{found.field(QStringLiteral("TransDate")), found.field(QStringLiteral("ItemID")),
              itemName, QVariant(), QVariant(), found.field(QStringLiteral("RefNum")),
              found.field(QStringLiteral("RoomID")), found.field(QStringLiteral("RequestDocID")),
              found.field(QStringLiteral("AccountNum"))},
             key,
             quantity,
             amount,
             quantity >= 0,
             amount < base::Money(),
             quantity});
    }
    db::Recordset rows(
        {QStringLiteral("TransDate"), QStringLiteral("ItemID"), QStringLiteral("ItemName"),
         QStringLiteral("Quantity"), QStringLiteral("Amount"), QStringLiteral("RefNum"),
         QStringLiteral("RoomID"), QStringLiteral("RequestDocID"), QStringLiteral("AccountNum")},
        {});
    for (Posting& p : postings) {
        if (p.netted && (p.amount.isZero() || (p.postedQuantity > 0 && p.quantity <= 0)))
            continue;
        p.row[3] = qint64(base::roundHalfEven(p.quantity, 0));
        p.row[4] = p.amount.toFixed4();
        rows.addRow(p.row);
    }
    return rows;
}

void deleteDiscountDetails(db::Connection& c, const QVariantList& args, bool byReference) {
    QString sql = QStringLiteral("DELETE FROM Billing..tbBillSeniorDiscount WHERE IDNum = ?");
    QVariantList values{arg(args, 1)};
    if (args.size() >= 2) {
        sql += QStringLiteral(" AND RevenueID = ?");
        values << arg(args, 2);
    }
    if (byReference) {
        sql += QStringLiteral(" AND ControlNum = ?");
        values << arg(args, 3);
    }
    c.execute(sql, values);
}

} // namespace

void registerChargeEntry(db::ProcedureRegistry& registry) {
    // (mode, code) "1": the billing code equal to the code; "2": RecCount of the codes whose
    // code or name begins with it; "0": that list (description, code) by code.
    registry.add(QStringLiteral("BILLING..sp_BILLING_SearchRevenue"),
                 [](db::Connection& c, const QVariantList& args) {
                     return searchRevenue(c, args,
                                          {QStringLiteral("sp_BILLING_SearchRevenue"), true,
                                           QStringLiteral("ARCode, RoomID")});
                 });
    // (type, revenue code, IDNum) the account's postings of the code, in posting order.
    registry.add(QStringLiteral("BILLING..sp_PARS_LoadPostedCharges"), loadPostedCharges);
    // (20 texts: type, IDNum, HospNum, reference, revenue, item, quantity, amount, user, room,
    // DrCr, AR code, requesting doctor, account, package flag, package, -, -, -, doctor's
    // share) posts one line; shorter forms (13 to 19 texts) pass what they give the same way.
    registry.add(QStringLiteral("Billing..sp_PARS_SaveCharges"),
                 [](db::Connection& c, const QVariantList& args) {
                     post(c, {chargeLine(args)});
                     return db::Recordset();
                 });
    // (lines, each the texts of sp_PARS_SaveCharges) posts the lines in their order in one
    // statement: a grid's save, which would otherwise wait for the server once a line.
    registry.add(QStringLiteral("Billing..sp_PARS_SaveChargeLines"),
                 [](db::Connection& c, const QVariantList& args) {
                     std::vector<PostedLine> lines;
                     for (const QVariant& line : args)
                         lines.push_back(chargeLine(line.toList()));
                     post(c, lines);
                     return db::Recordset();
                 });
    // (type, IDNum, HospNum, reference, "VT", doctor, quantity, VAT, user, room, DrCr, -, -)
    // posts the doctor's VAT line.
    registry.add(QStringLiteral("Billing..sp_PARS_SaveDoctor_Vat"), [](db::Connection& c,
                                                                       const QVariantList& args) {
        post(c, {{arg(args, 1), arg(args, 2), arg(args, 3), arg(args, 4), arg(args, 5),
                  arg(args, 6), arg(args, 7), arg(args, 8), arg(args, 9), arg(args, 10),
                  arg(args, 11), arg(args, 12), QString(), QString(), QString()}});
        return db::Recordset();
    });
    // (IDNum[, discount type]) removes the admission's discount details (of that type).
    registry.add(QStringLiteral("Billing..sp_BILLING_DeleteExistingDiscountDetails"),
                 [](db::Connection& c, const QVariantList& args) {
                     deleteDiscountDetails(c, args, false);
                     return db::Recordset();
                 });
    // (IDNum, discount type, control number) the same, limited to one control number.
    registry.add(QStringLiteral("Billing..sp_BILLING_DeleteExistingDiscountDetails_PPCODE"),
                 [](db::Connection& c, const QVariantList& args) {
                     deleteDiscountDetails(c, args, true);
                     return db::Recordset();
                 });
    // (doctor ID, text) the doctor's bill items whose description holds the text:
    // Description, Amount, DoctorBillID, by description.
    registry.add(QStringLiteral("Build_File..sp_Bui_SearchDoctorBill"),
                 [](db::Connection& c, const QVariantList& args) {
                     return c.query(
                         QStringLiteral("SELECT Description, Amount, DoctorBillID "
                                        "FROM Build_File..tbCoDoctorBill WHERE DoctorID = ? "
                                        "AND COALESCE(Description, '') LIKE ? ESCAPE '\\' "
                                        "ORDER BY Description"),
                         {arg(args, 1),
                          QLatin1Char('%') + db::likeLiteral(arg(args, 2)) + QLatin1Char('%')});
                 });
}

} // namespace server
