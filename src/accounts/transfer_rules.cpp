/*
 * Rules and database calls for splitting an in-patient bill among several accounts, one slot per
 * account. The primary slot takes whatever the other slots, and the companies not shown, leave of
 * the bill. TransferState holds each slot as text boxes. recomputePrimary re-derives the primary
 * after an edit, the check functions return a Refusal instead of raising, and moveRow shifts
 * professional fee rows between slots while keeping the fee and total boxes in step. placeRows
 * fills the slots from loaded rows, and validatePartition must pass before savePartition.
 * sentSlots, partitionArguments and feeCallArguments turn the slots into positional procedure
 * arguments, which are all sent in one transaction.
 */
#include "accounts/transfer_rules.h"

#include "app/session.h"
#include "app/text_helpers.h"
#include "base/numbers.h"
#include "base/typed_amount.h"
#include "db/connection.h"
#include "ui/cell_values.h"

namespace accounts {

using base::Money;

workspace::WorkspaceKind transferKind(workspace::Generation generation) {
    // The generation varies; the patient kind is always in-patient.
    return {generation, workspace::PatientKind::InPatient};
}

Money editorAmount(const QString& text) {
    if (const auto value = base::parseNumber(text))
        return Money::fromDouble(*value);
    // Text that base::parseNumber rejects is not refused here; base::leadingNumber supplies a
    // value instead, so the editor's arithmetic always has a number to work with.
    return Money::fromDouble(base::leadingNumber(text));
}

double sentAmount(const QString& text) {
    const auto value = base::parseNumber(text);
    // Text that will not parse sends 0; otherwise the value is rounded half away from zero to two
    // places, so 1.2349 sends 1.23.
    if (!value)
        return 0;
    return Money::fromDouble(*value).roundHalfAwayFromZero(2).toDouble();
}

QString plainNumber(const Money& value) {
    return base::generalNumber(value.toDouble());
}

QString groupedNumber(const Money& value) {
    return ui::shownText(QVariant::fromValue(value), ui::Shown::Amount);
}

void recomputePrimary(TransferState& state, bool atOpening) {
    // Worked example: bill hospital 10,000 and fees 2,000, with one other slot holding hospital
    // 3,000, fee 500 and total 3,500. The primary gets hospital 7,000, fee 1,500 and total 8,500.
    Money hospital = editorAmount(state.billHospital);
    Money fees = editorAmount(state.billFees);
    Money total = hospital + fees;
    const auto takeOff = [&](const TransferSlot& company) {
        hospital -= editorAmount(company.hospital);
        fees -= editorAmount(company.fee);
        total -= editorAmount(company.total);
    };
    for (int s : state.layout().others)
        takeOff(state.slotAt(s));
    // Companies that are kept but not shown still own their part of the bill, so their boxes are
    // subtracted as well.
    for (const TransferSlot& company : state.unshown)
        takeOff(company);
    TransferSlot& primary = state.slot(state.primary());
    // At opening the loaded slot totals stand as saved; after an edit the total is the shares.
    primary.total = groupedNumber(atOpening ? total : hospital + fees);
    primary.hospital = groupedNumber(hospital);
    primary.fee = groupedNumber(fees);
}

namespace {

Refusal amountRefused(const QString& applicationTitle) {
    return {applicationTitle, base::amountRefusedMessage(), ui::Icon::Critical};
}

Refusal aboveTheBill(const QString& applicationTitle) {
    return {applicationTitle,
            QStringLiteral("You are not allowed to allocate amount greater than the total bill"),
            ui::Icon::Information};
}

} // namespace

std::optional<Refusal> hospitalShareLeft(TransferState& state, int slot,
                                         const QString& applicationTitle) {
    TransferSlot& s = state.slot(slot);
    // A blank share is left blank. A typed share must parse and be zero or more, and is then
    // rewritten through groupedNumber.
    if (!s.hospital.trimmed().isEmpty()) {
        const std::optional<Money> share = base::parseAmount(s.hospital);
        // On refusal the box keeps its text, and neither the slot total nor the primary is
        // recomputed.
        if (!share || *share < Money())
            return amountRefused(applicationTitle);
        s.hospital = groupedNumber(*share);
    }
    // The primary's total comes from recomputePrimary, so only the other slots take hospital plus
    // fee as their total.
    if (slot != state.primary())
        s.total = groupedNumber(editorAmount(s.hospital) + editorAmount(s.fee));
    // With atOpening false, the primary's total becomes its hospital share plus its fee share.
    recomputePrimary(state, false);
    return std::nullopt;
}

std::optional<Refusal> slotTotalLeft(const TransferState& state, int slot,
                                     const QString& applicationTitle) {
    const QString text = state.slotAt(slot).total;
    // A blank total passes; a typed total must parse and may not exceed bill hospital plus fees.
    // Nothing in the state is changed.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<Money> total = base::parseAmount(text);
    if (!total)
        return amountRefused(applicationTitle);
    if (*total > editorAmount(state.billHospital) + editorAmount(state.billFees))
        return aboveTheBill(applicationTitle);
    return std::nullopt;
}

bool clearDuplicates(TransferState& state) {
    const QVector<int> others = state.layout().others;
    // The primary comes first, so it is never the slot that gets cleared; of two slots with equal
    // accounts, the later one in this order loses its account and company.
    QVector<int> order{state.primary()};
    order += others;
    bool found = false;
    // Every pair, the primary's first, then slot 0's, then the rest, in index order.
    for (int i = 0; i < order.size(); ++i)
        for (int j = i + 1; j < order.size(); ++j) {
            const QString a = state.slotAt(order[i]).account;
            TransferSlot& later = state.slot(order[j]);
            // Blank accounts never count as duplicates, and a slot cleared by an earlier pair
            // reads as blank afterwards, so it matches nothing.
            if (!a.isEmpty() && !later.account.isEmpty() && a == later.account) {
                later.account.clear();
                later.company.clear();
                found = true;
            }
        }
    // A company not shown stays as stored: a slot naming it again is cleared.
    for (int s : others) {
        TransferSlot& shown = state.slot(s);
        for (const TransferSlot& kept : state.unshown)
            if (!shown.account.isEmpty() && shown.account == kept.account) {
                shown.account.clear();
                shown.company.clear();
                found = true;
            }
    }
    // True means at least one slot was cleared; only the other slots are compared with the kept
    // companies, not the primary.
    return found;
}

std::optional<Refusal> validatePartition(const TransferState& state,
                                         const QString& applicationTitle) {
    const Refusal blank{QStringLiteral("Important!"),
                        QStringLiteral("You cannot save blank account. Please check your entry "
                                       "before proceeding!"),
                        ui::Icon::Critical};
    const auto layout = state.layout();
    const auto orders = state.orders();
    const bool first = state.kind.generation == workspace::Generation::First;
    // The checks run in a fixed order and the first failure is returned. For a first-generation
    // editor, the first other slot must name an account.
    if (first && state.slotAt(layout.others.value(0)).account.isEmpty())
        return blank;
    if (state.slotAt(layout.primary).account.isEmpty())
        return Refusal{applicationTitle,
                       QStringLiteral("Please enter the primary account of the patient!"),
                       ui::Icon::Critical};
    // This list is indexed by the tab that orders.tabOf reports; tab 0 gets a capitalised
    // "Partition".
    static const char* ordinals[] = {"1st", "2nd", "3rd", "4th", "5th",
                                     "6th", "7th", "8th", "9th", "10th"};
    for (int s : orders.checkOrder) {
        const TransferSlot slot = state.slotAt(s);
        // A slot without an account may not carry doctor fees. The slots are visited in
        // orders.checkOrder, so the reported tab is the first such slot in that order.
        if (slot.account.isEmpty() && editorAmount(slot.fee) > Money()) {
            const int tab = orders.tabOf(s);
            return Refusal{QStringLiteral("Important"),
                           QStringLiteral("Please remove doctor(s) on %1 %2.")
                               .arg(QLatin1String(ordinals[tab]),
                                    tab == 0 ? QStringLiteral("Partition")
                                             : QStringLiteral("partition")),
                           ui::Icon::Critical};
        }
    }
    for (int s : layout.others) {
        const TransferSlot slot = state.slotAt(s);
        // An other slot with no account must also have zero hospital and total shares.
        if (slot.account.isEmpty() &&
            (!editorAmount(slot.hospital).isZero() || !editorAmount(slot.total).isZero()))
            return blank;
    }
    // The shares typed for the other accounts are amounts, whichever box was left last.
    for (int s : layout.others) {
        const TransferSlot slot = state.slotAt(s);
        for (const QString* typed : {&slot.hospital, &slot.total})
            if (!base::parseAmount(*typed, {.blankIsZero = true}))
                return amountRefused(applicationTitle);
    }
    for (int s : layout.all()) {
        const TransferSlot slot = state.slotAt(s);
        // A negative hospital, fee or total box in any slot is refused with the above-the-bill
        // message.
        if (editorAmount(slot.hospital) < Money() || editorAmount(slot.fee) < Money() ||
            editorAmount(slot.total) < Money())
            return aboveTheBill(applicationTitle);
    }
    // Both sides are rounded to cents before an exact comparison. A bill of 10,000 + 2,000 =
    // 12,000.00 passes with totals of 8,500 and 3,500, and fails if one of them is 3,499.99.
    const Money bill = (editorAmount(state.billHospital) + editorAmount(state.billFees))
                           .roundHalfAwayFromZero(2);
    Money partitioned;
    for (int s : layout.all())
        partitioned += Money::fromDouble(sentAmount(state.slotAt(s).total));
    // The kept companies' totals count toward the partition as saved.
    for (const TransferSlot& company : state.unshown)
        partitioned += Money::fromDouble(sentAmount(company.total));
    if (partitioned != bill)
        return Refusal{applicationTitle,
                       QStringLiteral("Partitioned amounts is not equal to total bill!"),
                       ui::Icon::Information};
    return std::nullopt;
}

QString partitionProcedure(const TransferState& state) {
    // A first-generation editor that keeps companies it does not show also switches to the
    // ten-account procedure, matching the eleven slots sentSlots builds in that case.
    const bool tenAccounts =
        state.kind.generation == workspace::Generation::Second || !state.unshown.isEmpty();
    return tenAccounts ? QStringLiteral("Billing..sp_PARS_MultipleCompany_Ver2")
                       : QStringLiteral("Billing..sp_PARS_MultipleCompany");
}

namespace {

constexpr int kTenAccounts = 10;

// The slots the partition call sends, in its order: the editor's, or for a first-generation
// editor keeping companies it does not show, the primary and then the ten-account editor's
// slots, each company in the slot it is stored in.
QVector<TransferSlot> sentSlots(const TransferState& state) {
    QVector<TransferSlot> sent;
    // Without kept companies, the editor's slots are sent in orders().callOrder.
    if (state.unshown.isEmpty()) {
        for (int s : state.orders().callOrder)
            sent << state.slotAt(s);
        return sent;
    }
    // Entry 0 is the primary and entries 1 to 10 are the stored slots; any entry no company fills
    // is sent as an empty default slot.
    sent.resize(1 + kTenAccounts);
    sent[0] = state.slotAt(state.primary());
    const auto place = [&sent](int tenAccountSlot, const TransferSlot& company) {
        // A stored index outside 0 to 9, including -1 for none, places nothing.
        if (tenAccountSlot >= 0 && tenAccountSlot < kTenAccounts)
            sent[1 + tenAccountSlot] = company;
    };
    for (auto kept = state.unshown.cbegin(); kept != state.unshown.cend(); ++kept)
        place(kept.key(), kept.value());
    // Shown slots are placed after the kept companies, so a shown slot with the same stored index
    // replaces the kept one.
    for (int s : state.layout().others)
        place(state.storedSlot.value(s, -1), state.slotAt(s));
    return sent;
}

} // namespace

QVariantList partitionArguments(const TransferState& state, const QString& employee) {
    const QVector<TransferSlot> sent = sentSlots(state);
    // Positional layout: the bill id, every slot's account, every total, the employee, every
    // hospital share, then every fee. With eleven slots that comes to 1 + 11 + 11 + 1 + 11 + 11 =
    // 46 arguments.
    QVariantList args{state.idNum};
    for (const TransferSlot& slot : sent)
        args << slot.account;
    for (const TransferSlot& slot : sent)
        args << sentAmount(slot.total);
    args << employee;
    for (const TransferSlot& slot : sent)
        args << sentAmount(slot.hospital);
    for (const TransferSlot& slot : sent)
        args << sentAmount(slot.fee);
    return args;
}

QVector<QVariantList> feeCallArguments(const TransferState& state, const QString& employee) {
    QVector<TransferSlot> companies;
    // The shown slots come in orders().feeOrder, followed by the kept companies, so the kept
    // companies' fee rows are sent as well.
    for (int s : state.orders().feeOrder)
        companies << state.slotAt(s);
    for (const TransferSlot& kept : state.unshown)
        companies << kept;
    QVector<QVariantList> calls;
    const QString primary = state.slotAt(state.primary()).account;
    // Each fee row with a non-blank code produces one call, naming the row's slot account and the
    // primary account; the code is sent trimmed.
    for (const TransferSlot& slot : companies)
        for (const FeeRow& row : slot.fees)
            if (!row.code.trimmed().isEmpty())
                calls.push_back({state.idNum, row.code.trimmed(), slot.account, primary,
                                 app::ToDouble(row.amount), employee});
    return calls;
}

QString unshownCompaniesNote(const TransferState& state) {
    // The note is empty when no company is kept.
    if (state.unshown.isEmpty())
        return {};
    QStringList kept;
    for (const TransferSlot& company : state.unshown)
        kept << QStringLiteral("%1 (%2)").arg(company.company.trimmed().isEmpty()
                                                  ? company.account.trimmed()
                                                  : company.company.trimmed(),
                                              groupedNumber(editorAmount(company.total)));
    const int shown = int(state.layout().others.size());
    return QStringLiteral("This bill is split among %1 companies; the partitions here show the "
                          "first %2. %3: %4.")
        .arg(shown + kept.size())
        .arg(shown)
        .arg(kept.size() == 1
                 ? QStringLiteral("The other one is kept as it is saved")
                 : QStringLiteral("The other %1 are kept as they are saved").arg(kept.size()),
             kept.join(QStringLiteral(", ")));
}

QString recomputeProcedure(const QString& idNum) {
    // A numeric bill id goes to the in-patient recompute; any other id goes to the out-patient
    // one.
    return base::isNumeric(idNum) ? QStringLiteral("Billing..sp_Pars_RecomputeInpatient")
                                  : QStringLiteral("Billing..sp_Pars_RecomputeOutpatient");
}

QString movePrefill(const FeeRow& row) {
    // The proposed amount to move is the whole row, rounded to cents and ungrouped.
    return plainNumber(Money::fromDouble(app::ToDouble(row.amount)).roundHalfAwayFromZero(2));
}

namespace {

// Moves `amount` of `from`'s row into `to`'s list, adding to the row of the same doctor.
void moveRow(TransferState& state, int from, int row, int to, const Money& amount) {
    TransferSlot& source = state.slot(from);
    TransferSlot& target = state.slot(to);
    // The row is copied because the source row may be removed below while its amount is still
    // needed to work out the rest.
    FeeRow moved = source.fees[row];
    int at = -1;
    // The first target row with the same trimmed code receives the amount. If there is none, a row
    // with the same code, description and revenue id and a blank amount is appended first.
    for (int i = 0; i < target.fees.size(); ++i)
        if (target.fees[i].code.trimmed() == moved.code.trimmed()) {
            at = i;
            break;
        }
    if (at < 0) {
        target.fees.push_back({moved.code, moved.description, QString(), moved.revenueId});
        at = int(target.fees.size()) - 1;
    }
    target.fees[at].amount =
        plainNumber(Money::fromDouble(app::ToDouble(target.fees[at].amount)) + amount);
    // Example: moving 2,000 of a 5,000 row leaves 3,000 in the source row, while moving all 5,000
    // removes the row.
    const Money rest = Money::fromDouble(app::ToDouble(moved.amount)) - amount;
    if (rest.isZero())
        source.fees.removeAt(row);
    else
        source.fees[row].amount = plainNumber(rest);
    // The fee and total boxes move together: the target gains the amount and the source loses it.
    for (int s : {from, to}) {
        TransferSlot& slot = state.slot(s);
        const Money sign = s == to ? amount : -amount;
        slot.fee = groupedNumber(Money::fromDouble(app::ToDouble(slot.fee)) + sign);
        slot.total = groupedNumber(Money::fromDouble(app::ToDouble(slot.total)) + sign);
    }
}

} // namespace

bool addFee(TransferState& state, int slot, int row, const QString& amountText) {
    const TransferSlot primary = state.slotAt(state.primary());
    // Fees are only ever added out of the primary's rows; a bad row index changes nothing.
    if (row < 0 || row >= primary.fees.size())
        return false;
    const Money amount = Money::fromDouble(app::ToDouble(amountText));
    // The amount must be above zero and no more than the row's amount: from a 5,000 row, 6,000 or
    // 0 returns false and nothing moves.
    if (amount <= Money() || amount > Money::fromDouble(app::ToDouble(primary.fees[row].amount)))
        return false;
    moveRow(state, state.primary(), row, slot, amount);
    return true;
}

void removeFee(TransferState& state, int slot, int row) {
    const TransferSlot source = state.slotAt(slot);
    if (row < 0 || row >= source.fees.size())
        return;
    // The whole row always goes back to the primary, which merges it into its own row of the same
    // code if it has one.
    moveRow(state, slot, row, state.primary(),
            Money::fromDouble(app::ToDouble(source.fees[row].amount)));
}

namespace {

// A company's boxes as loaded: a null amount leaves the box as it was.
void loadCompany(TransferSlot& s, const LoadedRow& row) {
    s.account = row.accountNum;
    // A primary row's professional fee is never loaded into the fee box.
    if (!row.amount.isNull())
        s.total = groupedNumber(Money::fromVariant(row.amount));
    if (!row.profFee.isNull() && !row.isPrimary)
        s.fee = groupedNumber(Money::fromVariant(row.profFee));
    if (!row.hospBill.isNull())
        s.hospital = groupedNumber(Money::fromVariant(row.hospBill));
    s.company = row.company.toString();
}

// The ten-account editor's slot of a row: its index; -1 without one.
int storedIndex(const LoadedRow& row) {
    bool ok = false;
    // The text is trimmed before parsing, so " 3 " gives 3, and blank or non-numeric text gives
    // -1.
    const int k = row.accountIndex.toString().trimmed().toInt(&ok);
    return ok ? k : -1;
}

} // namespace

void placeRows(TransferState& state, const QVector<LoadedRow>& rows) {
    const bool second = state.kind.generation == workspace::Generation::Second;
    const auto layout = state.layout();
    // Second-generation rows without a stored index take these slots in turn. Slot 3 is never
    // given by count, and the tenth non-primary row and any later ones get no slot.
    static const QVector<int> counterSlots{0, 1, 2, 4, 5, 6, 7, 8, 9};
    int next = 0;
    for (const LoadedRow& row : rows) {
        int slot = -1;
        if (row.isPrimary) {
            // A first-generation editor ignores the saved primary row.
            if (!second)
                continue;
            slot = layout.primary;
        } else if (!second) {
            // A slot row without an account is no company: the primary keeps its amount.
            if (row.accountNum.trimmed().isEmpty())
                continue;
            // Only the ten-account editor's slot rows come past the master's five.
            const int index = storedIndex(row);
            // Once the shown slots are full, further rows are set aside under their stored index
            // in the map of companies not shown.
            if (next >= layout.others.size()) {
                loadCompany(state.unshown[index], row);
                continue;
            }
            slot = layout.others[next++];
            // The stored index is remembered for each shown slot so that sentSlots can send the
            // company back to its stored slot.
            if (index >= 0)
                state.storedSlot[slot] = index;
        } else {
            // The counter advances for every non-primary row, even one that is placed by its own
            // index.
            const int counted = next < counterSlots.size() ? counterSlots[next] : -1;
            ++next;
            const QString index = row.accountIndex.toString().trimmed();
            if (row.accountIndex.isNull() || index.isEmpty()) {
                slot = counted;
            } else {
                bool ok = false;
                const int k = index.toInt(&ok);
                // A stored index outside 0 to 9 drops the row.
                slot = ok && k >= 0 && k <= 9 ? k : -1;
            }
        }
        if (slot >= 0)
            loadCompany(state.slot(slot), row);
    }
}

QVector<FeeRow> savedFees(const QString& idNum, const QString& account) {
    QVector<FeeRow> fees;
    // Columns are read by position: code, description, amount as ungrouped text, then revenue id.
    for (db::Recordset r = app::session().call(
             QStringLiteral("Billing..sp_PARS_LoadProfessionalFees"), {idNum, account});
         !r.eof(); r.next())
        fees.push_back({r.field(0).toString(), r.field(1).toString(),
                        base::generalNumber(r.field(2).toDouble()), r.field(3).toString()});
    return fees;
}

void savePartition(const TransferState& state, const QString& employee) {
    db::Connection& c = app::session();
    // The partition, each fee row, the recompute and the multiple flag run in this order inside
    // one transaction; a call that raises stops everything before commit().
    auto tx = c.transaction();
    c.call(partitionProcedure(state), partitionArguments(state, employee));
    for (const QVariantList& call : feeCallArguments(state, employee))
        c.call(QStringLiteral("Billing..sp_PARS_UpdateAccountProfessionalFees"), call);
    c.call(recomputeProcedure(state.idNum), {state.idNum});
    c.execute("UPDATE Billing..tbparsmaster SET isMultiple = 1 WHERE IDNum = ?", {state.idNum});
    tx.commit();
}

bool mayResetPartition(const QString& employee) {
    const db::Recordset rs = app::session().query(
        "SELECT * FROM Billing..tbFinancialUserSettings WHERE UserID = ? AND FormType = ?",
        {employee, QStringLiteral("2")});
    // No settings row for the user means false; the right itself is read from the ResetPartation
    // column.
    return !rs.eof() && rs.flag(QStringLiteral("ResetPartation"));
}

bool CheckIfHasInvoiceNum(const QString& idNum) {
    // True when any ledger row of the bill has an invoice number that is neither blank nor NULL.
    return !app::session()
                .query("SELECT 1 FROM Billing..tbparsledger WHERE IDNum = ? AND "
                       "TRIM(COALESCE(InvoiceNum, '')) <> ''",
                       {idNum})
                .eof();
}

} // namespace accounts
