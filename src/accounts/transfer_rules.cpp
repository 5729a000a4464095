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
    return {generation, workspace::PatientKind::InPatient};
}

Money editorAmount(const QString& text) {
    if (const auto value = base::parseNumber(text))
        return Money::fromDouble(*value);
    return Money::fromDouble(base::leadingNumber(text));
}

double sentAmount(const QString& text) {
    const auto value = base::parseNumber(text);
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
    Money hospital = editorAmount(state.billHospital);
    Money fees = editorAmount(state.billFees);
    Money total = hospital + fees;
    for (int s : state.layout().others) {
        hospital -= editorAmount(state.slotAt(s).hospital);
        fees -= editorAmount(state.slotAt(s).fee);
        total -= editorAmount(state.slotAt(s).total);
    }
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
    if (!s.hospital.trimmed().isEmpty()) {
        const std::optional<Money> share = base::parseAmount(s.hospital);
        if (!share || *share < Money())
            return amountRefused(applicationTitle);
        s.hospital = groupedNumber(*share);
    }
    if (slot != state.primary())
        s.total = groupedNumber(editorAmount(s.hospital) + editorAmount(s.fee));
    recomputePrimary(state, false);
    return std::nullopt;
}

std::optional<Refusal> slotTotalLeft(const TransferState& state, int slot,
                                     const QString& applicationTitle) {
    const QString text = state.slotAt(slot).total;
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
    QVector<int> order{state.primary()};
    order += others;
    bool found = false;
    // Every pair, the primary's first, then slot 0's, then the rest, in index order.
    for (int i = 0; i < order.size(); ++i)
        for (int j = i + 1; j < order.size(); ++j) {
            const QString a = state.slotAt(order[i]).account;
            TransferSlot& later = state.slot(order[j]);
            if (!a.isEmpty() && !later.account.isEmpty() && a == later.account) {
                later.account.clear();
                later.company.clear();
                found = true;
            }
        }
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
    if (first && state.slotAt(layout.others.value(0)).account.isEmpty())
        return blank;
    if (state.slotAt(layout.primary).account.isEmpty())
        return Refusal{applicationTitle,
                       QStringLiteral("Please enter the primary account of the patient!"),
                       ui::Icon::Critical};
    static const char* ordinals[] = {"1st", "2nd", "3rd", "4th", "5th",
                                     "6th", "7th", "8th", "9th", "10th"};
    for (int s : orders.checkOrder) {
        const TransferSlot slot = state.slotAt(s);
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
        if (editorAmount(slot.hospital) < Money() || editorAmount(slot.fee) < Money() ||
            editorAmount(slot.total) < Money())
            return aboveTheBill(applicationTitle);
    }
    const Money bill = (editorAmount(state.billHospital) + editorAmount(state.billFees))
                           .roundHalfAwayFromZero(2);
    Money partitioned;
    for (int s : layout.all())
        partitioned += Money::fromDouble(sentAmount(state.slotAt(s).total));
    if (partitioned != bill)
        return Refusal{applicationTitle,
                       QStringLiteral("Partitioned amounts is not equal to total bill!"),
                       ui::Icon::Information};
    return std::nullopt;
}

QVariantList partitionArguments(const TransferState& state, const QString& employee) {
    const QVector<int> order = state.orders().callOrder;
    QVariantList args{state.idNum};
    for (int s : order)
        args << state.slotAt(s).account;
    for (int s : order)
        args << sentAmount(state.slotAt(s).total);
    args << employee;
    for (int s : order)
        args << sentAmount(state.slotAt(s).hospital);
    for (int s : order)
        args << sentAmount(state.slotAt(s).fee);
    return args;
}

QVector<QVariantList> feeCallArguments(const TransferState& state, const QString& employee) {
    QVector<QVariantList> calls;
    const QString primary = state.slotAt(state.primary()).account;
    for (int s : state.orders().feeOrder) {
        const TransferSlot slot = state.slotAt(s);
        for (const FeeRow& row : slot.fees)
            if (!row.code.trimmed().isEmpty())
                calls.push_back({state.idNum, row.code.trimmed(), slot.account, primary,
                                 app::ToDouble(row.amount), employee});
    }
    return calls;
}

QString recomputeProcedure(const QString& idNum) {
    return base::isNumeric(idNum) ? QStringLiteral("Billing..sp_Pars_RecomputeInpatient")
                                  : QStringLiteral("Billing..sp_Pars_RecomputeOutpatient");
}

QString movePrefill(const FeeRow& row) {
    return plainNumber(Money::fromDouble(app::ToDouble(row.amount)).roundHalfAwayFromZero(2));
}

namespace {

// Moves `amount` of `from`'s row into `to`'s list, adding to the row of the same doctor.
void moveRow(TransferState& state, int from, int row, int to, const Money& amount) {
    TransferSlot& source = state.slot(from);
    TransferSlot& target = state.slot(to);
    FeeRow moved = source.fees[row];
    int at = -1;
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
    const Money rest = Money::fromDouble(app::ToDouble(moved.amount)) - amount;
    if (rest.isZero())
        source.fees.removeAt(row);
    else
        source.fees[row].amount = plainNumber(rest);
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
    if (row < 0 || row >= primary.fees.size())
        return false;
    const Money amount = Money::fromDouble(app::ToDouble(amountText));
    if (amount <= Money() || amount > Money::fromDouble(app::ToDouble(primary.fees[row].amount)))
        return false;
    moveRow(state, state.primary(), row, slot, amount);
    return true;
}

void removeFee(TransferState& state, int slot, int row) {
    const TransferSlot source = state.slotAt(slot);
    if (row < 0 || row >= source.fees.size())
        return;
    moveRow(state, slot, row, state.primary(),
            Money::fromDouble(app::ToDouble(source.fees[row].amount)));
}

void placeRows(TransferState& state, const QVector<LoadedRow>& rows) {
    const bool second = state.kind.generation == workspace::Generation::Second;
    const auto layout = state.layout();
    static const QVector<int> counterSlots{0, 1, 2, 4, 5, 6, 7, 8, 9};
    int next = 0;
    for (const LoadedRow& row : rows) {
        int slot = -1;
        if (row.isPrimary) {
            if (!second)
                continue;
            slot = layout.primary;
        } else if (!second) {
            if (next < layout.others.size())
                slot = layout.others[next];
            ++next;
        } else {
            const int counted = next < counterSlots.size() ? counterSlots[next] : -1;
            ++next;
            const QString index = row.accountIndex.toString().trimmed();
            if (row.accountIndex.isNull() || index.isEmpty()) {
                slot = counted;
            } else {
                bool ok = false;
                const int k = index.toInt(&ok);
                slot = ok && k >= 0 && k <= 9 ? k : -1;
            }
        }
        if (slot < 0)
            continue;
        TransferSlot& s = state.slot(slot);
        s.account = row.accountNum;
        if (!row.amount.isNull())
            s.total = groupedNumber(Money::fromVariant(row.amount));
        if (!row.profFee.isNull() && !row.isPrimary)
            s.fee = groupedNumber(Money::fromVariant(row.profFee));
        if (!row.hospBill.isNull())
            s.hospital = groupedNumber(Money::fromVariant(row.hospBill));
        s.company = row.company.toString();
    }
}

void savePartition(const TransferState& state, const QString& employee) {
    db::Connection& c = app::session();
    auto tx = c.transaction();
    const bool second = state.kind.generation == workspace::Generation::Second;
    c.call(second ? QStringLiteral("Billing..sp_PARS_MultipleCompany_Ver2")
                  : QStringLiteral("Billing..sp_PARS_MultipleCompany"),
           partitionArguments(state, employee));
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
    return !rs.eof() && rs.flag(QStringLiteral("ResetPartation"));
}

bool CheckIfHasInvoiceNum(const QString& idNum) {
    return !app::session()
                .query("SELECT 1 FROM Billing..tbparsledger WHERE IDNum = ? AND "
                       "TRIM(COALESCE(InvoiceNum, '')) <> ''",
                       {idNum})
                .eof();
}

} // namespace accounts
