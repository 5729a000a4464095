/*
 * Saves one discount of a bill inside a single transaction. SaveDiscount opens the transaction on
 * the session connection, and DiscountSaver runs the steps in order. A new control number is drawn
 * first and becomes the reference of the new lines. The stored details are rewritten from the
 * rows, posting doctors' fee lines as it goes. Then any earlier discount is reversed, the VAT line
 * is posted, and the hospital part is posted either as one line or split by problem code. The
 * outcome gives the control number and whether the hospital or doctors' part is nonzero.
 */
#include "discounts/discount_save.h"

#include "app/number_series.h"
#include "app/session.h"
#include "db/connection.h"
#include "discounts/discount_rules.h"

namespace discounts {

namespace {

const QString kPost = QStringLiteral("Billing..sp_PARS_SaveCharges_Discount");

// The grid shows its amounts grouped; the save sends them plain ("0.00"), a blank as blank.
QString sent(const QString& cell) {
    return cell.trimmed().isEmpty() ? QString() : format2(NumericAmount(cell));
}

class DiscountSaver {
public:
    DiscountSaver(db::Connection& c, const DiscountSave& save) : m_c(c), m_s(save) {}

    SaveOutcome run() {
        SaveOutcome outcome;
        // Drawn before any write, so the details and postings all share it.
        m_controlNum = controlNumber(app::GetNewControlNum());
        outcome.controlNum = m_controlNum;
        SaveDiscountDetails();
        const Money totalDiscount = PostDiscountCharges();
        // Worked: a discount of 500 with a doctors' part of 500 leaves a hospital part of 0, yet
        // saved is true from the doctors' part.
        outcome.saved = !totalDiscount.isZero() || !m_s.profDiscount.isZero();
        return outcome;
    }

private:
    // Separate claims apply only to CF and PW when activatePHICSOA is 1.
    bool separateClaims() const { return isSeniorType(m_s.discType) && m_s.activatePHICSOA == 1; }

    // The thirteen texts of a posting.
    QVariantList posting(const QString& reference, const QString& revenue, const QString& item,
                         const QString& quantity, const QString& amount,
                         const QString& kind) const {
        // Patient kind comes first. The two trailing slots are always sent empty.
        return {patientKind(m_s.idNum),
                m_s.idNum,
                m_s.hospNum,
                reference,
                revenue,
                item,
                quantity,
                amount,
                m_s.employeeCode,
                m_s.roomNo,
                kind,
                QString(),
                QString()};
    }

    void SaveDiscountDetails() {
        // Runs before any row is written, inside the same transaction.
        m_c.call(QStringLiteral("Billing..sp_BILLING_DeleteExistingDiscountDetails"),
                 {m_s.idNum, m_s.discType});
        for (const QStringList& row : m_s.rows) {
            const QString revenue = row.value(colRevenue).trimmed();
            const QString description = row.value(colDescription).trimmed();
            const QString discount = sent(row.value(colDiscount));
            // The problem code travels only when activatePHICSOA is 1 and is empty otherwise.
            const QString problem = m_s.activatePHICSOA == 1 ? row.value(colProblem) : QString();
            if (isStoredLine(row))
                storeLine(row, revenue, description, discount, problem);
            // Doctors' fee lines with a nonzero discount are posted as "FD" with kind "P" whether
            // or not they are stored. Their total is later taken out of the hospital part.
            if (!NumericAmount(discount).isZero() && revenue == QLatin1String("MD"))
                m_c.call(kPost, posting(m_controlNum, QStringLiteral("FD"), row.value(colItem),
                                        QStringLiteral("1"), discount, QStringLiteral("P")));
        }
        // In per-item mode, one per-revenue call follows all the rows.
        if (m_s.perItem)
            m_c.call(QStringLiteral("Billing..sp_Billing_SaveDiscountPerRevenue"),
                     {m_s.idNum, m_controlNum, m_s.discType, m_s.account});
    }

    void storeLine(const QStringList& row, const QString& revenue, const QString& description,
                   const QString& discount, const QString& problem) {
        if (m_s.perItem) {
            m_c.call(QStringLiteral("Billing..sp_Billing_SaveDiscountedItems"),
                     {m_s.idNum, m_s.discType, row.value(colItem), sent(row.value(colGross)),
                      discount, row.value(colLocation), revenue, m_controlNum,
                      row.value(colProblem) == QLatin1String("1") ? QStringLiteral("True")
                                                                  : QStringLiteral("False")});
            return;
        }
        QVariantList args{m_s.idNum,
                          m_s.discType,
                          description,
                          discount,
                          sent(row.value(colGross)),
                          m_controlNum,
                          sent(row.value(colPHIC)),
                          revenue,
                          m_s.account,
                          m_s.subType};
        if (!separateClaims()) {
            m_c.call(QStringLiteral("Billing..sp_BILLING_SaveDiscountDetails_New"), args);
            return;
        }
        // With separate claims, a coded line's reference becomes the control number + "PP" + code,
        // for example D123PP5. The code is also appended as the last argument.
        if (!problem.isEmpty())
            args[5] = m_controlNum + QStringLiteral("PP") + problem;
        args << problem;
        m_c.call(QStringLiteral("Billing..sp_BILLING_SaveDiscountDetails_New_PPCODE"), args);
    }

    // Returns the hospital part of the discount.
    Money PostDiscountCharges() {
        // An earlier discount is reversed only when the earlier senior total reads nonzero.
        if (!NumericAmount(m_s.totalSeniorText).isZero())
            ReverseEarlierDiscount();
        // The VAT line is posted with an empty reference and the discount type as its revenue.
        if (m_s.vatTicked && m_s.activateAutoVatPharmacy == 1)
            m_c.call(kPost + QStringLiteral("_Vat"),
                     posting(QString(), m_s.discType, QString(), QStringLiteral("1"),
                             plainText(NumericAmount(m_s.vatText)), QStringLiteral("C")));
        // Worked: a discount of 1,500.00 less 500.00 of doctors' fees gives a hospital part of
        // 1000.
        const Money hospital =
            NumericAmount(m_s.discountText) - NumericAmount(m_s.profDiscountText);
        // The split path posts per problem code from the rows. Otherwise a single line is posted,
        // and only for a positive hospital part.
        if (separateClaims())
            PostSeparateClaimDiscounts();
        else if (hospital > Money())
            m_c.call(kPost, posting(m_controlNum, m_s.discType, QString(), QStringLiteral("1"),
                                    plainText(hospital), QStringLiteral("C")));
        return hospital;
    }

    // Cancels what the earlier save still has on the bill, each line under its own reference,
    // code, doctor and problem code, so that the hospital's and the doctors' parts stay apart.
    void ReverseEarlierDiscount() {
        const QString reference = m_s.totalSeniorTag.trimmed();
        // Lines without a reference (the VAT line) are no earlier save's.
        if (reference.isEmpty())
            return;
        // Admissions read the daily bill table and others the OP daily table, as patientKind
        // decides.
        const QString ledger = patientKind(m_s.idNum) == QLatin1String("I")
                                   ? QStringLiteral("Billing..tbBillDailyBill")
                                   : QStringLiteral("Billing..tbBillOPDailyOut");
        db::Recordset lines = m_c.query(
            QStringLiteral("SELECT RefNum, RevenueID, COALESCE(ItemID, '') AS ItemID, "
                           "COALESCE(DrCr, '') AS DrCr, COALESCE(PPCode, '') AS PPCode, "
                           "SUM(Amount) AS Amount FROM %1 WHERE IDNum = ? AND "
                           "(RefNum = ? OR RefNum LIKE ?) AND (RevenueID = ? OR "
                           "(RevenueID = 'FD' AND DrCr = 'P')) "
                           "GROUP BY RefNum, RevenueID, COALESCE(ItemID, ''), COALESCE(DrCr, ''), "
                           "COALESCE(PPCode, '') HAVING SUM(Amount) <> 0 ORDER BY MIN(LineID)")
                .arg(ledger),
            {m_s.idNum.trimmed(), reference, reference + QStringLiteral("PP%"), m_s.discType});
        for (; !lines.eof(); lines.next()) {
            // The posting stores the amount negated: the line's own amount cancels it.
            QVariantList args =
                posting(lines.text("RefNum"), lines.text("RevenueID"), lines.text("ItemID"),
                        QStringLiteral("-1"), plainText(lines.money("Amount")), lines.text("DrCr"));
            // A line with a problem code goes to the _PPCODE variant with the code appended.
            const QString problem = lines.text("PPCode");
            if (problem.isEmpty()) {
                m_c.call(kPost, args);
                continue;
            }
            args << problem;
            m_c.call(kPost + QStringLiteral("_PPCODE"), args);
        }
    }

    void PostSeparateClaimDiscounts() {
        // Gives the admission's problem codes that allow a separate claim.
        db::Recordset rs =
            m_c.query("SELECT A.PPCode AS PPCODE FROM Station..tbPatientProblem A "
                      "LEFT JOIN Build_File..tbPatientProblem B ON B.PPCode = A.PPCode "
                      "WHERE A.IDNum = ? AND A.AllowSeparateClaim = 1",
                      {m_s.idNumText});
        QStringList codes;
        for (; !rs.eof(); rs.next())
            codes << rs.text("PPCODE");
        for (const SplitLine& line : splitLines(m_s.rows, codes)) {
            // A blank code, or one whose lines sum to zero, posts nothing.
            if (line.code.trimmed().isEmpty() || line.amount.isZero())
                continue;
            const bool main = line.code == QLatin1String("MAIN");
            QVariantList args = posting(
                main ? m_controlNum : m_controlNum + QStringLiteral("PP") + line.code, m_s.discType,
                QString(), QStringLiteral("1"), plainText(line.amount), QStringLiteral("C"));
            args << (main ? QString() : line.code);
            m_c.call(kPost + QStringLiteral("_PPCODE"), args);
        }
    }

    db::Connection& m_c;
    const DiscountSave& m_s;
    QString m_controlNum;
};

} // namespace

SaveOutcome SaveDiscount(const DiscountSave& save) {
    db::Connection& c = app::session();
    // Every call the saver makes shares this transaction. The commit is reached only when run
    // returns normally.
    auto tx = c.transaction();
    const SaveOutcome outcome = DiscountSaver(c, save).run();
    tx.commit();
    return outcome;
}

} // namespace discounts
