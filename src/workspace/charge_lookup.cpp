// The look-ups of the charge-entry grid: the revenue code of a line, its item (examination,
// other revenue, doctor), the doctor's bill and, in Adjust Bill, the posted line to cancel.
#include "workspace/charge_entry_grid.h"

#include "app/application_title.h"
#include "app/program_state.h"
#include "app/session.h"
#include "base/numbers.h"
#include "base/typed_amount.h"
#include "components/billing.h"
#include "components/code_search.h"
#include "components/revenue_code.h"
#include "lookup/doctor_bill.h"
#include "ui/cell_values.h"
#include "ui/prompts.h"
#include "workspace/charge_posting.h"
#include "workspace/exam_sections.h"
#include "workspace/phic_accreditation.h"

#include <QLineEdit>
#include <exception>

namespace workspace {

namespace {

// The code search's record for an examination list kind, with its name.
const components::RatedItem* examRecord(const components::clsCodeSearch& search, int kind,
                                        QString& name) {
    // Each list kind picks its own record of the code search and that record's name field. The
    // record's address is returned so the caller can read its code and room-class prices. Any
    // other kind returns null and leaves `name` as it was.
    switch (kind) {
    case 17:
        name = search.HSExamRecord.HSExam;
        return &search.HSExamRecord;
    case 18:
        name = search.LABExamRecord.LABEXAM;
        return &search.LABExamRecord;
    case 23:
        name = search.PTExamRecord.PTExam;
        return &search.PTExamRecord;
    case 27:
        name = search.UltraSoundRecord.ultraExam;
        return &search.UltraSoundRecord;
    case 29:
        name = search.XRayExamRecord.XRayExam;
        return &search.XRayExamRecord;
    case 14:
        name = search.CTExamRecord.CTExam;
        return &search.CTExamRecord;
    case 20:
        name = search.NuclearExamRecord.NuclearExam;
        return &search.NuclearExamRecord;
    case 25:
        name = search.RTSExamRecord.RTSExam;
        return &search.RTSExamRecord;
    case 12:
        name = search.AudioExamRecord.AudioExam;
        return &search.AudioExamRecord;
    default:
        return nullptr;
    }
}

// Gives columns their locks back on every way out.
class LockRestorer {
public:
    // Saves each listed column's lock state when built. The destructor writes those states back,
    // so locks changed in between are undone on every return from the scope that holds the
    // restorer, early returns included.
    LockRestorer(ColumnLocks& locks, std::initializer_list<int> columns) : m_locks(locks) {
        for (int c : columns)
            m_saved.push_back({c, locks[c]});
    }
    ~LockRestorer() {
        for (auto [column, locked] : m_saved)
            m_locks[column] = locked;
    }
    // Copying is deleted so only one object writes back a given set of saved locks.
    LockRestorer(const LockRestorer&) = delete;
    LockRestorer& operator=(const LockRestorer&) = delete;

private:
    ColumnLocks& m_locks;
    // Pairs of column index and the lock state it had when the restorer was built.
    std::vector<std::pair<int, bool>> m_saved;
};

} // namespace

// Runs on Enter at Dept. Code. It validates the typed revenue code and fills the line's hidden
// columns from the shared revenue-code object. Outside Adjust Bill it then applies the code's
// entry rule; in Adjust Bill it loads the posted line to cancel.
void ChargeEntryGrid::DeptCodeStep() {
    const int row = currentRow();
    components::RevenueCode& code = app::gBilling->clsRevenueCode;
    // An invalid code puts the cursor back on Dept. Code and reopens the box there as the
    // program's own move, with nothing written to the line.
    if (!code.ValidateBillingRevenue(txtRevenueEntry->text())) {
        setCurrentCell(row, colDeptCode);
        EnterCell(false);
        return;
    }
    // The trimmed ID is what the line stores and what is compared with "MD" below, so a padded
    // code from the table still matches.
    const QString revenueId = code.RevenueID.trimmed();
    setCell(row, colDeptCode, revenueId);
    setCell(row, colDescription, code.Revenue);
    setCell(row, colWithItems, code.WithItems);
    // The price flag starts at N; LookUpCharge sets it to Y for an other-revenue item or a zero
    // exam price.
    setCell(row, colPriceFlag, QStringLiteral("N"));
    setCell(row, colSearchInventory,
            code.SearchInventory ? QStringLiteral("Y") : QStringLiteral("N"));
    setCell(row, colLocation, code.LocationID);
    setCell(row, colKind, code.DrCr);
    setCell(row, colLedgerGroup, code.LGRP);
    setCell(row, colLineRoom, code.RoomID);
    // Emptied so no picked-rest value from an earlier pick on this row stays with the new code.
    setCell(row, colPickedRest, QString());

    // deptCodeRule weighs WithItems, the kind, the code, the client and the workspace's rules. A
    // lock the rule leaves unset keeps its current state, and the amount lock is only ever set
    // here, never cleared.
    if (m_host.billMode() != adjustBillMode()) {
        const DeptCodeRule rule =
            deptCodeRule(code.WithItems, code.DrCr, revenueId, app::gClientCode, m_settings.rules,
                         m_settings.emptyWithItemsByKind);
        if (rule.lockPrice)
            EntryColumnLocked[colPrice] = *rule.lockPrice;
        if (rule.lockItemCode)
            EntryColumnLocked[colItemCode] = *rule.lockItemCode;
        if (rule.priceFromRoomRate)
            showPrice(row, m_host.roomRateText());
        if (rule.lockAmount)
            EntryColumnLocked[colAmount] = true;
        setCurrentCell(row, rule.nextColumn);
    } else if (code.ValidatePostedTransactions(patientType(m_host.admissionNumber()), revenueId,
                                               m_host.admissionNumber())) {
        // Only reached when the code has posted transactions for this account. adjustPick derives
        // the quantity, price and amount to show from the posted ones, or a refusal. Without
        // posted transactions nothing is written and the cursor stays where it was.
        const AdjustPick pick =
            adjustPick(revenueId, code.Refnum, code.Quantity, code.Amount, m_settings.rules);
        // Both refusals return without reopening the box and without the doctor-line notice below.
        if (pick.refusal == AdjustPick::Refusal::Payment) {
            ui::message(QStringLiteral("Important!"),
                        QStringLiteral("Sorry you are not allowed to revoke payments.\nPlease "
                                       "contact Cashier Department for assistance!"),
                        ui::Icon::Critical);
            return;
        }
        if (pick.refusal == AdjustPick::Refusal::Cancellation) {
            ui::message(QStringLiteral("Important!"),
                        QStringLiteral("Sorry you are not allowed to revoke this item.\nPlease "
                                       "check reference number for proper item cancellation!"),
                        ui::Icon::Critical);
            return;
        }
        setCell(row, colItemCode, code.ItemID);
        setCell(row, colQuantity, pick.quantity);
        showPrice(row, pick.price);
        setCell(row, colAmount, pick.amount);
        setCell(row, colDocNum, code.Refnum);
        // Keeps what pickedRestCell makes of the posted quantity and amount alongside the shown
        // pick.
        setCell(row, colPickedRest, pickedRestCell(code.Quantity, code.Amount));
        setCell(row, colRequestDoc, code.RequestDocID);
        setCell(row, colLineRoom, code.RoomID);
        setCurrentCell(row, m_settings.adjustNextColumn);
    }
    // Also reached by an Adjust Bill code that has no posted transactions. Any MD code tells the
    // host a doctor's line exists, even before a doctor is picked.
    if (revenueId == QLatin1String("MD"))
        m_host.doctorLineEntered();
    // Reopens the box at whichever cell the branch above chose, or at the current one if none was
    // chosen.
    EnterCell(false);
}

// Runs on Enter at Doc. Num. A text longer than kDocNumLength is refused with a warning, and the
// box stays open with nothing changed.
void ChargeEntryGrid::docNumEnter() {
    if (!base::fitsColumn(txtRevenueEntry->text(), kDocNumLength)) {
        ui::message(app::applicationTitle(), base::tooLongMessage(QStringLiteral("Doc. Num"),
                                                                  kDocNumLength),
                    ui::Icon::Warning);
        return;
    }
    const int row = currentRow();
    const components::RevenueCode& code = app::gBilling->clsRevenueCode;
    const QString lineCode = cell(row, colDeptCode);
    // The rule weighs the shared revenue code's WithItems and ID against the line's own code from
    // its Dept. Code cell.
    const DocNumRule rule =
        docNumRule(code.WithItems, code.RevenueID.trimmed(), lineCode, m_settings.rules,
                   m_settings.docNumNoValueItemised);
    if (rule.lockPrice)
        EntryColumnLocked[colPrice] = *rule.lockPrice;
    if (rule.nextColumn)
        setCurrentCell(row, *rule.nextColumn);
    // A fee taken straight to its amount is one fee.
    if (rule.nextColumn == colAmount && cell(row, colQuantity).isEmpty())
        setCell(row, colQuantity, QStringLiteral("1"));
    // A non-MD line, or any line when the workspace has no Doc. Num look-up, stores the typed text
    // as its Doc. Num and remembers it in LastDocNum.
    if (lineCode != QLatin1String("MD") || !m_settings.docNumLookup) {
        const QString boxText = txtRevenueEntry->text();
        setCell(row, colDocNum, boxText);
        LastDocNum = boxText;
        EnterCell(false);
    } else if (!rule.nextColumn) {
        QString searchText = txtRevenueEntry->text();
        LookUpEntry(searchText, cell(row, colKind) == QLatin1String("P"));
    } else {
        EnterCell(false);
    }
}

// Searches the doctor list starting from the cell's current text. A pick replaces the Request Doc
// cell and a cancelled search leaves it, but the cursor moves on either way.
void ChargeEntryGrid::requestDocEnter() {
    const int row = currentRow();
    app::gCodeSearch->setSearchMode(true);
    if (app::gCodeSearch->SearchListing(doctorListKind, cell(row, colRequestDoc)))
        setCell(row, colRequestDoc, app::gCodeSearch->DoctorRecord.ResultCode);
    moveOn();
}

// For a doctor's kind, price and quantity are locked and amount unlocked only while this call
// runs, including the moves made inside it. The restorer puts all three locks back whichever way
// the function returns.
void ChargeEntryGrid::LookUpEntry(QString& searchText, bool isDoctorKind) {
    const int row = currentRow();
    std::optional<LockRestorer> restorer;
    if (isDoctorKind) {
        restorer.emplace(EntryColumnLocked,
                         std::initializer_list<int>{colPrice, colQuantity, colAmount});
        EntryColumnLocked[colPrice] = EntryColumnLocked[colQuantity] = true;
        EntryColumnLocked[colAmount] = false;
    }
    // At Item Code a non-doctor line goes to LookUpCharge and moves on only when an item was
    // taken; a refused look-up leaves the cursor in place.
    if (currentColumn() == colItemCode) {
        if (!isDoctorKind) {
            if (LookUpCharge(searchText))
                moveOn();
            return;
        }
        // An unpicked or unknown doctor leaves the box open at Item Code with a plain message.
        if (!LookUpDoctor(searchText)) {
            ui::message(QString(), QStringLiteral("Invalid Code"), ui::Icon::None);
            return;
        }
        // The expiry checks run only when gAllowPhicExpiration is set. The alert fills
        // strPhicExpireDate, which the message then shows; the second check refuses the doctor
        // outright.
        if (app::gAllowPhicExpiration) {
            db::Connection& c = app::session();
            const QString doctor = cell(row, colItemCode);
            if (IsPhicExpiredAlert(c, doctor, strPhicExpireDate, m_settings.phicExpiryAsStored))
                ui::message(QStringLiteral("Important!"),
                            QStringLiteral("PHIC Expiration date will expired on ") +
                                strPhicExpireDate + QLatin1Char('!'),
                            ui::Icon::Information);
            if (IsPhicExpired(c, doctor)) {
                ui::message(QStringLiteral("Warning!"), m_settings.phicRefusal, ui::Icon::Critical);
                // The refused doctor must not stay on the line, or it would be posted.
                setCell(row, colItemCode, QString());
                setCell(row, colDescription, QString());
                txtRevenueEntry->clear();
                return;
            }
        }
        // The share answer resets to N for each doctor picked. It becomes Y only when the
        // workspace has doctor-fee rules, gShare2 is nonzero and the clerk answers Yes; No is the
        // default button.
        WithDoctorsShare = QStringLiteral("N");
        if (m_settings.doctorFeeRules && app::gShare2 != 0 &&
            ui::ask(QStringLiteral("Verification"), QStringLiteral("With Doctor's share?"),
                    ui::Buttons::YesNo, ui::Icon::Question, ui::Answer::No) == ui::Answer::Yes)
            WithDoctorsShare = QStringLiteral("Y");
        moveOn();
        return;
    }
    // Past Item Code, only Doc. Num of an MD line whose doctor is already picked does a look-up;
    // anything else returns with nothing changed.
    if (currentColumn() != colDocNum || cell(row, colDeptCode) != QLatin1String("MD") ||
        cell(row, colItemCode).isEmpty())
        return;
    // A blank search text takes no bill: the box is emptied and the cursor moves on with Doc. Num
    // left as it was.
    if (searchText.trimmed().isEmpty()) {
        txtRevenueEntry->clear();
        moveOn();
        return;
    }
    lookup::clsDoctorBill bill(app::session());
    // A failed or cancelled bill search returns with the line and the box unchanged.
    if (!bill.SearchDocBill(cell(row, colItemCode), searchText, this))
        return;
    // Doc. Num takes the bill's numeric code; price and amount both show the bill's amount, the
    // amount cell in the system's amount form.
    setCell(row, colDocNum, QString::number(bill.DocCode));
    const QVariant amount = QVariant::fromValue(bill.Amount);
    showPrice(row, amount);
    setCell(row, colAmount, ui::shownText(amount, ui::Shown::Amount));
    moveOn();
}

// Returns false when the search picks nothing, with the line untouched. Otherwise the doctor's
// code and "DR. Last, First" go on the line.
bool ChargeEntryGrid::LookUpDoctor(const QString& searchText) {
    components::clsCodeSearch& search = *app::gCodeSearch;
    search.setSearchMode(true);
    if (!search.SearchListing(doctorListKind, searchText))
        return false;
    const int row = currentRow();
    const components::DoctorRecordType& doctor = search.DoctorRecord;
    setCell(row, colItemCode, doctor.ResultCode);
    setCell(row, colDescription,
            QStringLiteral("DR. ") + doctor.LastName + QStringLiteral(", ") + doctor.FirstName);
    // Without doctor-fee rules no fee is derived: price and quantity are emptied.
    if (!m_settings.doctorFeeRules) {
        setCell(row, colPrice, QString());
        setCell(row, colQuantity, QString());
        return true;
    }
    // doctorPrice weighs the doctor's code against the host's anesthesiology and surgical fees. A
    // price is written, with flag N, only when one is given.
    const DoctorPrice price =
        doctorPrice(doctor.ResultCode, m_host.anesthesiologyFee(), m_host.surgicalFee());
    if (price.price) {
        showPrice(row, *price.price);
        setCell(row, colPriceFlag, QStringLiteral("N"));
    }
    if (price.clearQuantity)
        setCell(row, colQuantity, QString());
    return true;
}

// Searches the exam list for the line's code when it has one, then the other-revenue list; an
// other-revenue pick overrides an exam pick. Returns false when nothing is taken or the item is
// already on another line.
bool ChargeEntryGrid::LookUpCharge(QString& searchText) {
    const int row = currentRow();
    const QString lineCode = cell(row, colDeptCode);
    components::clsCodeSearch& search = *app::gCodeSearch;
    bool found = false;
    // Whether any list was there to pick from.
    bool listed = false;
    QString itemCode;
    QString itemName;
    double price = 0;
    // Becomes the line's price flag Y: for an exam only when its room-class price is 0; for an
    // other-revenue item always.
    bool zeroPrice = false;
    try {
        search.setSearchMode(true);
        const int kind = examListKind(lineCode);
        // A kind of 0 means the code has no exam list, so only the other-revenue search runs.
        if (kind != 0 && search.SearchListing(kind, searchText)) {
            const components::RatedItem* exam = examRecord(search, kind, itemName);
            itemCode = exam->ResultCode;
            price = roomClassPrice(m_host.roomClassId(), *exam);
            zeroPrice = price == 0;
            found = true;
        }
        // listed records whether either search had anything to show; it decides the no-items
        // message below.
        listed = kind != 0 && !search.LastListEmpty();
        // The other-revenue search is narrowed to the line's own code before it runs.
        search.setOtherSectionID(lineCode);
        const bool otherFound = search.SearchListing(otherRevenueListKind, searchText);
        listed = listed || !search.LastListEmpty();
        if (otherFound) {
            const components::OtherRevenueRecordType& other = search.OtherRevenueRecord;
            itemCode = other.ResultCode;
            itemName = other.OtherRevenue;
            price = roomClassPrice(m_host.roomClassId(), other);
            zeroPrice = true;
            found = true;
        }
    } catch (const std::exception& error) {
        ui::message(QString(), QString::fromUtf8(error.what()), ui::Icon::Critical);
        return false;
    }
    if (!found) {
        // A code without items to pick (no list was shown) would otherwise leave the clerk
        // waiting at Item Code.
        if (!listed)
            ui::message(app::applicationTitle(),
                        QStringLiteral("There are no items to pick for ") +
                            cell(row, colDescription) + QLatin1Char('.'),
                        ui::Icon::Information);
        return false;
    }
    std::vector<EntryLine> all = lines();
    // lines() starts at grid row 1, so `row - 1` is this line's own index; e.g. grid row 3 is
    // index 2, which is left out of the duplicate check.
    if (IsDuplicateEntry(all, row - 1, lineCode, itemCode)) {
        ui::message(QStringLiteral("Warning"), QStringLiteral("Exam already selected."),
                    ui::Icon::Warning);
        // The box is closed, the item code cleared and the box reopened on the same cell, so the
        // clerk picks again there.
        LeaveCell();
        setCell(row, colItemCode, QString());
        EnterCell(false);
        return false;
    }
    setCell(row, colItemCode, itemCode);
    setCell(row, colDescription, itemName);
    showPrice(row, price);
    setCell(row, colPriceFlag, zeroPrice ? QStringLiteral("Y") : QStringLiteral("N"));
    return true;
}

} // namespace workspace
