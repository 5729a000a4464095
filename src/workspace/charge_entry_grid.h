#pragma once

#include "base/money.h"
#include "ui/prompts.h"
#include "workspace/charge_rules.h"

#include <QString>
#include <QWidget>
#include <array>

class QLineEdit;
class QTableWidget;

namespace db {
class Recordset;
}

namespace workspace {

// What tells one workspace's entry grid from another's.
struct EntryGridSettings {
    int rowCount = 40;
    QString limitMessage = QStringLiteral("Data entry is limited to 40 items only.");
    // A visit's grid has no package and line-room columns.
    int columnCount = entryColumnCount;
    EntryRules rules = EntryRules::Admission;
    // Doc. Num looks a doctor's bill up.
    bool docNumLookup = true;
    // A doctor's code prices surgical and anesthesiology fees, and the clerk is asked about
    // the doctor's share.
    bool doctorFeeRules = true;
    QString phicRefusal =
        QStringLiteral("Cannot proceed on charging PHIC Expiration date has reached it's limit!");
    // The PHIC alert shows the stored expiry as its general date text (else "MM/dd/yyyy").
    bool phicExpiryAsStored = false;
    // Where Adjust Bill goes after a posted line is picked.
    int adjustNextColumn = colAmount;
    // Fixed prices and itemised amounts are passed over after the page's own moves too, not
    // only after a move that closed the box.
    bool skipAfterOwnMoves = false;
    // Esc closes the box and opens it again over the same cell with the cell's text.
    bool escapeReopens = false;
    // At Doc. Num a code without a WithItems value goes the itemised way (Price).
    bool docNumNoValueItemised = true;
    // The doctor's-share answer sent with a save before any doctor line was entered.
    QString doctorsShareBeforeAsking = QStringLiteral("N");
    // A Dept. Code whose WithItems is empty is locked and moved on from by its kind, like any
    // other code, instead of leaving the locks as they were.
    bool emptyWithItemsByKind = false;
};
// The out-patient's grid.
EntryGridSettings visitEntryGrid();

// What the entry grid reads from, and tells, the workspace it sits in.
class ChargeEntryHost {
public:
    virtual ~ChargeEntryHost() = default;
    virtual QString billMode() const = 0;
    virtual QString admissionNumber() const = 0;
    virtual QString roomClassId() const = 0;
    virtual base::Money anesthesiologyFee() const = 0;
    virtual base::Money surgicalFee() const = 0;
    virtual QString roomRateText() const = 0;
    virtual void enableSave() = 0;
    virtual void showGross(const QString& text) = 0;
    // A doctor's-fee line was accepted: doctors' fees may now be deleted.
    virtual void doctorLineEntered() = 0;
};

// The charge-entry grid of the patient workspaces: lines typed through one floating box laid
// over the current cell, with per-column locks, key filters and look-ups, the line amounts and
// the gross. Row 0 holds the headers; the lines are rows 1 to the last.
class ChargeEntryGrid : public QWidget {
    Q_OBJECT
public:
    ChargeEntryGrid(ChargeEntryHost& host, EntryGridSettings settings, QWidget* parent = nullptr);

    QTableWidget* grdRevenueEntry;
    QLineEdit* txtRevenueEntry;

    // Shapes the grid and resets the column tables (restoring rows Delete Row removed).
    void InitEntryGrid();
    // Empties every line; the gross follows.
    void clearLines();
    void setEntryEnabled(bool enabled);

    // Opens the box on the current cell. `fromElsewhere` is a move that closed the box first
    // (or a click, or an arrow): only then are fixed prices and itemised amounts passed over.
    void EnterCell(bool fromElsewhere = true);
    void LeaveCell();
    void MoveToNextEntryCell();
    // The program's own move, which the empty-cell rule leaves alone.
    void setCurrentCell(int row, int column);
    int currentRow() const;
    int currentColumn() const;
    int lastRow() const;

    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    // Rows 1 to the last.
    std::vector<EntryLine> lines() const;
    // True when a line holds a code the clerk typed and nobody saved.
    bool hasTypedLines() const;

    void ComputeLineAmount();
    void ComputeGrossTotal();
    // Takes the open box's text first, as its Enter would (see takeOpenCell); then refuses
    // the first line without an amount or with a negative one, with its message, and puts the
    // cursor there.
    bool ValidateEntryAmounts();
    // Takes a price, quantity or amount left typed in the open box into its line by the
    // column's own rule, without moving on: the save stores what the clerk sees. False when
    // the text is refused (told; the box keeps it, selected).
    bool takeOpenCell();
    // Removes the current line (empties it when it is the only one).
    void DeleteRow();
    // True when no line other than `row` has exactly this revenue code.
    bool IsCodeUnique(int row, const QString& code);
    // Writes the items of a package (RevenueID, ItemID, Description, Price, Quantity, DrCr)
    // into the lines from the current one down; stops at the last line with the limit message.
    void LoadPackageItems(db::Recordset& items);
    // The same for the items of the package with this code, as the package search gives them.
    void LoadPackageItems(const QString& packageCode);

    ColumnLocks EntryColumnLocked{};
    std::array<bool, entryColumnCount> EntryLookupColumn{};
    std::array<int, entryColumnCount> EntryKeyFilter{};
    QString LastDocNum;
    QString WithDoctorsShare;
    // The last expiry date a doctor's PHIC alert found, as the settings show it.
    QString strPhicExpireDate;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveOn();
    void reopenAt(int column);
    void onEnter();
    void onUserCellChange(int row, int column);
    bool skipsOnArrival() const;
    // A price in the system's amount form, wherever it came from; text that is no number stays.
    void showPrice(int row, const QVariant& price);

    // Look-ups (charge_lookup.cpp).
    void DeptCodeStep();
    void LookUpEntry(QString& searchText, bool isDoctorKind);
    bool LookUpDoctor(const QString& searchText);
    bool LookUpCharge(QString& searchText);
    void docNumEnter();
    // Each takes the box's text into its cell; false when refused.
    bool takePrice();
    bool takeQuantity();
    bool takeAmount();
    bool refuseBox(const QString& title, const QString& message, ui::Icon icon);
    void requestDocEnter();

    ChargeEntryHost& m_host;
    EntryGridSettings m_settings;
    bool m_programMove = false;
};

} // namespace workspace
