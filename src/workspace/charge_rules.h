#pragma once

#include "base/money.h"

#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace components {
struct RatedItem;
}

// The rules of the patient workspaces' charge entry, free of widgets: how typed lines become
// amounts, prices, locks, moves and posted values.
namespace workspace {

// The columns of an entry line (column 0 is the grid's fixed column).
enum EntryColumn {
    colDeptCode = 1,
    colItemCode = 2,
    colDocNum = 3,
    colDescription = 4,
    colPrice = 5,
    colQuantity = 6,
    colAmount = 7,
    colWithItems = 8,
    colPriceFlag = 9,
    colSearchInventory = 10,
    colLocation = 11,
    colKind = 12, // DrCr: "P" doctor's fee, "C" credit
    colLedgerGroup = 13,
    colPickedRest = 14, // Adjust Bill: what is left of the picked posting
    colRequestDoc = 15,
    colPackage = 16,
    colLineRoom = 17,
};
constexpr int entryColumnCount = 18;

using EntryLine = std::array<QString, entryColumnCount>;
using ColumnLocks = std::array<bool, entryColumnCount>;

// Where a visit's entry rules part from an admission's.
enum class EntryRules { Admission, Visit };

inline const QString updateBillMode() {
    return QStringLiteral("UPDATE BILL");
}
inline const QString adjustBillMode() {
    return QStringLiteral("ADJUST BILL");
}
// The save posts as new charges only in this mode (any case); everything else is an
// adjustment, the empty mode included.
bool postsAsCharges(const QString& mode);

// The posted amount: the typed amount with two decimals, negated unless posting charges.
QString postedAmountText(const QString& mode, const QString& amountCell);

// The reference each saved line carries. One charge slip serves a save: drawn for the first
// line without a reference of its own while none is current. An admission's line with its own
// reference makes that one current for the lines after it; a visit's Update Bill lines all
// carry the save's slip (empty while none was drawn), its other lines their own reference.
class SlipReferences {
public:
    explicit SlipReferences(std::function<QString()> drawSlip,
                            EntryRules rules = EntryRules::Admission)
        : m_draw(std::move(drawSlip)), m_rules(rules) {}
    QString forLine(const QString& mode, const QString& ownReference);

private:
    std::function<QString()> m_draw;
    EntryRules m_rules;
    QString m_current;
};

// Where a slip number takes its fixed prefix ("BI2", "BI1").
enum class PrefixPlace { Before, After };
QString prefixedSlip(const QString& slip, const QString& prefix, PrefixPlace place);

// The room a line is posted to: a room adjustment outside Update Bill keeps its own room;
// every other line the original room, or the current one when no original room is set.
QString lineRoom(const QString& mode, const QString& revenueCode, const QString& ownRoom,
                 const QString& originalRoom, const QString& currentRoom);

// The VAT inside a doctor's fee, as up to 15 significant digits.
QString doctorVatText(const QString& amountText);

// A revenue-match code: the key itself unless the switch is on and the hospital mapped it to
// a code (a NULL or empty mapping counts as none).
QString matchCode(bool switchOn, const QString& key, const std::optional<QVariant>& mapped);

// Quantity (its leading number) times price, "#,##0.00".
QString lineAmountText(const QString& quantity, const QString& price);

// A line lowers the gross when it is a credit, or a doctor's fee outside ledger group "F".
bool lowersGross(const QString& kind, const QString& ledgerGroup);
// The lines' gross, "#,##0.00".
QString grossTotalText(const std::vector<EntryLine>& lines);

// Where the cursor goes from a cell: the next unlocked column on the row, else the first
// unlocked column of the next row; on the last row there is no next row.
struct NextCell {
    int row = 0;
    int column = 0;
    bool limitReached = false;
};
NextCell nextEntryCell(const ColumnLocks& locks, int row, int column, int lastRow);

// The locks every entry page starts with.
ColumnLocks initialEntryLocks(bool reqDocLocked);

// What an accepted Dept. Code does to the locks in Update Bill, and where it goes next.
struct DeptCodeRule {
    std::optional<bool> lockPrice;
    std::optional<bool> lockItemCode;
    bool lockAmount = false;
    bool priceFromRoomRate = false;
    int nextColumn = colItemCode;
};
// A visit's doctor's-fee department opens Price too, and no client prices rooms from the rate.
// An empty WithItems leaves the locks as they were unless `emptyWithItemsByKind`.
DeptCodeRule deptCodeRule(const QString& withItems, const QString& drCr, const QString& revenueId,
                          const QString& clientCode, EntryRules rules = EntryRules::Admission,
                          bool emptyWithItemsByKind = false);

// Where Enter in Doc. Num goes, from the last accepted code and the line's own code.
struct DocNumRule {
    std::optional<bool> lockPrice;
    std::optional<int> nextColumn; // none: a doctor's fee looks its bill up
};
// A visit passes Price over only for an examination without items, goes from a doctor's Doc.
// Num straight to the fee's amount, and never looks a doctor's bill up. `noValueItemised`: a code without a WithItems value goes the itemised way (Price).
DocNumRule docNumRule(const QString& withItems, const QString& revenueId, const QString& lineCode,
                      EntryRules rules = EntryRules::Admission, bool noValueItemised = true);

// The room-class rate of an item, to two decimals; 0 outside classes "A" to "H".
double roomClassPrice(const QString& roomClassId, const components::RatedItem& item);

// A posted line picked for cancellation in Adjust Bill.
struct AdjustPick {
    enum class Refusal { None, Payment, Cancellation } refusal = Refusal::None;
    QString price;
    QString quantity;
    QString amount;
};
// A visit's posted line of negative quantity may be picked too.
AdjustPick adjustPick(const QString& lineCode, const QString& refnum, qint32 quantity,
                      const base::Money& amount, EntryRules rules = EntryRules::Admission);

// What a doctor's code puts into Price and Quantity.
struct DoctorPrice {
    std::optional<QString> price; // with price flag "N"
    bool clearQuantity = false;
};
DoctorPrice doctorPrice(const QString& doctorCode, const base::Money& anesthesiologyFee,
                        const base::Money& surgicalFee);

// Another line than `skipIndex` has this code and item (exact text).
bool IsDuplicateEntry(const std::vector<EntryLine>& lines, int skipIndex, const QString& revenueId,
                      const QString& itemId);

// The first line refused before a save, with the message to show: a line without its amount
// or with a negative one.
struct AmountFault {
    int index;
    QString message;
};
std::optional<AmountFault> ValidateEntryAmounts(const std::vector<EntryLine>& lines);

// Adjust Bill may not cancel more than was posted.
bool quantityWithinPosted(const QString& typed, const QString& posted);

// The most a line's price or amount may be, either way: what the grid shows whole.
base::Money largestLineAmount();
// Whether quantity times price (as lineAmountText works it out) stays within it.
bool lineAmountFits(const QString& quantity, const QString& price);
// What the clerk is told when a line would go past it.
QString lineTooLargeMessage();

// A price or amount typed into the entry box (empty is 0); nullopt when it is no amount.
std::optional<base::Money> entryAmount(const QString& text);
// A quantity typed into the entry box: zero or more, two decimals at most.
std::optional<base::Money> entryQuantity(const QString& text);
// The characters a Doc. Num keeps as a line's reference.
constexpr int kDocNumLength = 20;

// What is left of a posting picked in Adjust Bill, as its line keeps it.
QString pickedRestCell(qint32 quantity, const base::Money& amount);
// The quantity left in such a cell; empty for a line that was not picked.
QString pickedRestQuantity(const QString& restCell);
// A cancellation's amount: quantity times price, but never more than is left of the posting,
// and all of it when the whole quantity left is cancelled, so that cancellations of a rounded
// unit price add up to what was posted.
QString cancellationAmountText(const QString& quantity, const QString& price,
                               const QString& restCell);

// The Update Bill caption of the room's hourly rate.
QString hourlyRateCaption(double rate, const QString& hours, double amount);

// A key typed into the entry box under a column's filter: 1 upper-cases letters, 2 keeps the
// keys of an amount (control characters pass). Empty when the key is dropped.
QString filterEntryKey(int filter, const QString& key);

} // namespace workspace
