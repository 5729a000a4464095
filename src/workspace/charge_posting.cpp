/*
 * Posts a workspace's charge-entry lines to the billing tables. SaveTransactionEntries runs
 * postEntries under db::retrySave, and postEntries does all its work inside one transaction. For
 * each line with a revenue code it clears the code's discount details once, takes a slip reference
 * through SlipReferences and queues the line in PendingLines. In modes that do not post as
 * charges, an RV or void-code line first re-posts, negated, the matched payment lines of its
 * reference. Revenue codes may be remapped through the revenue-match table when
 * gActivateRevenueMatch is 1.
 */
#include "workspace/charge_posting.h"

#include "app/number_series.h"
#include "app/program_state.h"
#include "app/session.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "db/retry.h"

#include <QSet>

namespace workspace {

namespace {

// With revenue matching on (exactly 1), the key's MatchID is read. With matching off, or no row
// for the key, matchCode gets no mapped value.
QString revenueMatchCode(db::Connection& c, const QString& key) {
    std::optional<QVariant> mapped;
    if (app::gActivateRevenueMatch == 1) {
        const db::Recordset row = c.query(
            "SELECT MatchID FROM BILLING..tbBilling_RevenueMatch WHERE RevenueID = ?", {key});
        if (!row.eof())
            mapped = row.field(QStringLiteral("MatchID"));
    }
    return matchCode(app::gActivateRevenueMatch == 1, key, mapped);
}

// The lines of a save not yet sent, each as the texts of Billing..sp_PARS_SaveCharges: sent
// together in one statement, before anything reads the ledger and at the save's end, instead of
// one statement a line.
class PendingLines {
public:
    // The queue shares the caller's connection, so its statements run inside the caller's
    // transaction.
    explicit PendingLines(db::Connection& c) : m_c(c) {}
    // The first `count` of the texts.
    void add(QVariantList texts, int count) {
        // Texts past `count` are dropped from the end; e.g. a count of 13 keeps type through the
        // request doctor and drops the package code and doctor's share.
        while (texts.size() > count)
            texts.removeLast();
        m_lines.push_back(QVariant(texts));
    }
    // An empty queue sends nothing. The queue is cleared after each send so a later send does not
    // post the same lines again.
    void send() {
        if (m_lines.isEmpty())
            return;
        m_c.call(QStringLiteral("Billing..sp_PARS_SaveChargeLines"), m_lines);
        m_lines.clear();
    }

private:
    db::Connection& m_c;
    QVariantList m_lines;
};

// Re-posts, negated, the payment and match lines of this account under one reference.
void ReverseMatchedLines(db::Connection& c, PendingLines& pending, const PostingAccount& account,
                         const QString& refNum, const PostingSettings& settings) {
    // Without a reference there is nothing to match, so no lines are reversed.
    if (refNum.isEmpty())
        return;
    // What the save posted so far is read as posted.
    pending.send();
    const QString type = patientType(account.admissionNumber);
    // An admission (type I) reads the in-patient daily bill table; any other account reads the
    // out-patient one.
    const QString table = type == QLatin1String("I") ? QStringLiteral("billing..tbBillDailyBill")
                                                     : QStringLiteral("billing..tbBillopdailyout");
    db::Recordset lines =
        c.query(QStringLiteral("SELECT * FROM %1 WHERE IDNum = ? AND RefNum = ? AND RevenueID IN "
                               "('FP', 'WD', ?) ORDER BY LineID")
                    .arg(table),
                {account.admissionNumber, refNum, revenueMatchCode(c, QStringLiteral("RD"))});
    for (; !lines.eof(); lines.next()) {
        const auto text = [&lines](const char* name) {
            return lines.text(QString::fromLatin1(name));
        };
        // Each amount is negated and formatted to two decimals; e.g. 150.5 becomes "-150.50".
        const QString amount =
            base::formatNumber(-lines.money(QStringLiteral("Amount")), QStringLiteral("0.00"));
        // The reversal keeps the posted line's own reference, codes, room and share, and passes
        // settings.reversalArguments of the texts.
        pending.add({type,
                     account.admissionNumber,
                     account.hospNum,
                     text("RefNum"),
                     text("RevenueID"),
                     text("ItemID"),
                     text("Quantity"),
                     amount,
                     account.employeeCode,
                     text("RoomID"),
                     text("DrCr"),
                     text("ARCode"),
                     text("RequestDocID"),
                     QString(),
                     QString(),
                     text("PackageCode"),
                     QString(),
                     QString(),
                     QString(),
                     text("DoctorsShare")},
                    settings.reversalArguments);
    }
}

} // namespace

// A visit passes 13 arguments, prefixes slips with BI1, takes visit references and clears
// discounts per code rather than per slip.
PostingSettings visitPosting() {
    PostingSettings s;
    s.saveChargesArguments = 13;
    s.slipPrefix = QStringLiteral("BI1");
    s.references = EntryRules::Visit;
    s.discountsBySlip = false;
    return s;
}

// Any number that is not numeric, including an empty one, counts as a visit.
QString patientType(const QString& admissionNumber) {
    return base::isNumeric(admissionNumber) ? QStringLiteral("I") : QStringLiteral("O");
}

// Only a sequence value of exactly 1 adds a prefix; any other value returns the drawn number
// unchanged.
QString billSlipNumber(const QString& drawn, const QString& idNum, int birPrintSequence) {
    if (birPrintSequence != 1)
        return drawn;
    const bool admission = patientType(idNum) == QLatin1String("I");
    return prefixedSlip(drawn, admission ? QStringLiteral("BI2") : QStringLiteral("BI1"),
                        PrefixPlace::Before);
}

namespace {

void postEntries(db::Connection& c, const QString& mode, const PostingAccount& account,
                 const std::vector<EntryLine>& lines, const PostingSettings& settings) {
    // The transaction is committed only after the last send, so an exception anywhere leaves it
    // uncommitted.
    auto tx = c.transaction();
    const QString type = patientType(account.admissionNumber);
    const QString voidCode = revenueMatchCode(c, QStringLiteral("VR"));
    PendingLines pending(c);
    // The slip draw is passed as a callback; SlipReferences calls it when a line needs a new slip,
    // with the prefix added only under the BIR print sequence.
    SlipReferences references(
        [&c, &settings] {
            const QString slip = app::GetChargeSlipNumber(c, false);
            return app::gActivateBIRPrintSequence == 1
                       ? prefixedSlip(slip, settings.slipPrefix, settings.slipPrefixPlace)
                       : slip;
        },
        settings.references);
    QSet<QString> discountsCleared;
    for (const EntryLine& line : lines) {
        const QString& code = line[colDeptCode];
        const QString ownReference = line[colDocNum].trimmed();
        const QString amount = postedAmountText(mode, line[colAmount]);
        if (!postsAsCharges(mode) && (code == QLatin1String("RV") || code == voidCode))
            ReverseMatchedLines(c, pending, account, ownReference, settings);
        const QString room =
            lineRoom(mode, code, line[colLineRoom], account.originalRoom, account.room);
        // Lines without a revenue code are skipped, so the grid's empty rows post nothing.
        if (code.trimmed().isEmpty())
            continue;
        const QString reference = references.forLine(mode, ownReference);
        // The discounts of a code (of a slip, under PHIC statements) go once per save, however
        // many lines carry it.
        const bool bySlip = settings.discountsBySlip && app::gActivatePHICSOA == 1;
        // Under per-slip clearing the key joins code and reference, so one code on two slips
        // clears twice; otherwise each code clears once per save.
        const QString cleared = bySlip ? code + QLatin1Char('\n') + reference : code;
        if (!discountsCleared.contains(cleared)) {
            discountsCleared.insert(cleared);
            if (bySlip)
                c.call(QStringLiteral("Billing..sp_BILLING_DeleteExistingDiscountDetails_PPCODE"),
                       {account.admissionNumber, code, reference});
            else
                c.call(QStringLiteral("Billing..sp_BILLING_DeleteExistingDiscountDetails"),
                       {account.admissionNumber, code});
        }
        // Queued with only settings.saveChargesArguments of the texts, so a visit's save leaves
        // out package code and doctor's share.
        pending.add({type,
                     account.admissionNumber,
                     account.hospNum,
                     reference,
                     code,
                     line[colItemCode],
                     line[colQuantity],
                     amount,
                     account.employeeCode,
                     room,
                     line[colKind],
                     QString(),
                     line[colRequestDoc],
                     QString(),
                     QString(),
                     line[colPackage],
                     QString(),
                     QString(),
                     QString(),
                     account.withDoctorsShare},
                    settings.saveChargesArguments);
        // The doctor's VAT line, as Billing..sp_PARS_SaveDoctor_Vat posts it.
        if (code == QLatin1String("MD") && postsAsCharges(mode) && app::gActivateVatDoctor == 1)
            pending.add({type, account.admissionNumber, account.hospNum, QString(),
                         QStringLiteral("VT"), line[colItemCode], QStringLiteral("1"),
                         doctorVatText(amount), account.employeeCode, QString(),
                         QStringLiteral("P"), QString(), QString()},
                        13);
    }
    // Sends the lines still queued before the commit, so the last ones are inside the transaction.
    pending.send();
    tx.commit();
}

} // namespace

// Uses the session's connection.
void SaveTransactionEntries(const QString& mode, const PostingAccount& account,
                            const std::vector<EntryLine>& lines, const PostingSettings& settings) {
    SaveTransactionEntries(app::session(), mode, account, lines, settings);
}

void SaveTransactionEntries(db::Connection& c, const QString& mode, const PostingAccount& account,
                            const std::vector<EntryLine>& lines, const PostingSettings& settings) {
    // Each attempt builds a new queue, slip references and discount set inside postEntries, so
    // nothing queued by a failed attempt is carried over.
    db::retrySave(c, [&] { postEntries(c, mode, account, lines, settings); });
}

} // namespace workspace
