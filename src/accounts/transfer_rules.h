#pragma once

#include "base/money.h"
#include "ui/prompts.h"
#include "workspace/guarantor_slots.h"

#include <QMap>
#include <QString>
#include <QVariantList>
#include <QVector>

#include <optional>

namespace accounts {

// One doctor's fee in a fee list, as the grid shows it.
struct FeeRow {
    QString code;
    QString description;
    QString amount;
    QString revenueId;
};

// The boxes of one slot: account, company name and the three amounts as typed or written.
struct TransferSlot {
    QString account;
    QString company;
    QString total;
    QString hospital;
    QString fee;
    QVector<FeeRow> fees;
};

// Everything the partition editor shows, without its widgets.
struct TransferState {
    workspace::WorkspaceKind kind{workspace::Generation::First,
                                  workspace::PatientKind::InPatient};
    QString idNum;
    QString hospNum;
    QString billHospital; // the bill's hospital part, as a plain number
    QString billFees;     // the bill's doctors' fees, as a plain number
    QMap<int, TransferSlot> slotBoxes;
    // A first-generation editor of a bill the ten-account editor split among more companies than
    // its five partition slots: the companies past them, by the ten-account slot they are stored
    // in, kept as stored (not shown, their shares off the primary's, saved again as they are);
    // and that slot of each partition slot's company.
    QMap<int, TransferSlot> unshown;
    QMap<int, int> storedSlot;

    workspace::SlotLayout layout() const { return workspace::slotLayout(kind); }
    workspace::EditorOrders orders() const { return workspace::editorOrders(kind); }
    int primary() const { return layout().primary; }
    TransferSlot& slot(int s) { return slotBoxes[s]; }
    TransferSlot slotAt(int s) const { return slotBoxes.value(s); }
};

workspace::WorkspaceKind transferKind(workspace::Generation generation);

// An amount box: numeric (grouping allowed), else the number at the start of the text, else 0.
base::Money editorAmount(const QString& text);
// The amount a save sends for a box: rounded as "0.00" rounds; text that is not numeric is 0.
double sentAmount(const QString& text);
// Without grouping or trailing zeros: "1500", "1234.5", "-2000", "0".
QString plainNumber(const base::Money& value);
// The shown form of an amount, which every box of the editor shows.
QString groupedNumber(const base::Money& value);

// The primary slot's hospital and fee shares are what the partition slotBoxes and the companies
// not shown leave of the bill; its total is what the loaded totals leave at opening, the two
// shares after an edit.
void recomputePrimary(TransferState& state, bool atOpening);
// The title, text and icon of a refusal.
struct Refusal {
    QString title;
    QString text;
    ui::Icon icon;
};

// A slot's hospital share was left: refused, with nothing changed, when it is not an amount or
// below zero (empty counts as 0); else it shows in the shown form, and a partition slot's total
// and the primary slot follow.
std::optional<Refusal> hospitalShareLeft(TransferState& state, int slot,
                                         const QString& applicationTitle);
// A slot's total box was left: refused when it holds text that is not an amount, or more than
// the bill.
std::optional<Refusal> slotTotalLeft(const TransferState& state, int slot,
                                     const QString& applicationTitle);

// The first of an account check's duplicates: the later slot of each pair is cleared, a slot
// naming a company not shown too; returns whether any was found.
bool clearDuplicates(TransferState& state);

// The save checks, first failure wins.
std::optional<Refusal> validatePartition(const TransferState& state,
                                         const QString& applicationTitle);

// The partition call and its arguments: the first generation's (26), or the ten-account
// editor's (46) in the second generation and for a first-generation editor keeping companies it
// does not show.
QString partitionProcedure(const TransferState& state);
QVariantList partitionArguments(const TransferState& state, const QString& employee);
// The fee calls: (IDNum, code, account, primary account, amount, employee), the companies not
// shown last.
QVector<QVariantList> feeCallArguments(const TransferState& state, const QString& employee);
// What the editor tells of the companies it does not show; "" when it shows them all.
QString unshownCompaniesNote(const TransferState& state);
QString recomputeProcedure(const QString& idNum);

// Moves a fee from the primary list's row (0-based) to the slot; false when the amount is
// refused (zero, negative or above the row). Amount read as ToDouble reads it.
bool addFee(TransferState& state, int slot, int row, const QString& amountText);
// Moves a slot's row whole back to the primary list.
void removeFee(TransferState& state, int slot, int row);
// The prefill of the move prompt: the row's amount to two decimals as a plain number.
QString movePrefill(const FeeRow& row);

// The saved accounts (`_Ver3` rows) placed into the slotBoxes: the first generation's in order,
// those past its five slots kept as not shown, a row without an account no company; the second
// generation's by index.
struct LoadedRow {
    bool isPrimary = false;
    QVariant accountIndex;
    QString accountNum;
    QVariant company;
    QVariant amount;
    QVariant hospBill;
    QVariant profFee;
};
void placeRows(TransferState& state, const QVector<LoadedRow>& rows);
// An account's share of each doctor's fee as saved; the primary account's what no other has.
QVector<FeeRow> savedFees(const QString& idNum, const QString& account);

// The save in one transaction; throws on any failure, leaving the earlier partition whole.
void savePartition(const TransferState& state, const QString& employee);
// Whether the user may reset partitions: settings form "2", `ResetPartation` set.
bool mayResetPartition(const QString& employee);
// Whether the bill has an invoiced receivable line.
bool CheckIfHasInvoiceNum(const QString& idNum);

} // namespace accounts
