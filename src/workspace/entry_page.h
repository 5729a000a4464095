#pragma once

#include "workspace/charge_entry_grid.h"
#include "workspace/charge_posting.h"
#include "workspace/doctor_fee_deletion.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace workspace {

struct AdmissionState;

// What a Transaction Entry page reads from, and asks of, the workspace window around it.
class TransactionEntryWindow {
public:
    enum class HeaderBox {
        IDNum,
        HospNum,
        Room,
        OriginalRoom,
        RoomRate,
        BillingDate,
        LastName,
        FirstName,
        MiddleName,
        PrimaryAccount,
    };

    virtual ~TransactionEntryWindow() = default;
    virtual AdmissionState& entryState() = 0;
    virtual QString headerText(HeaderBox box) const = 0;
    virtual void SelectPage(int page) = 0;
    // Action-bar buttons 0 (Update Bill) and 1 (Adjust Bill).
    virtual void setBillButtonsEnabled(bool updateBill, bool adjustBill) = 0;
};

// What tells one workspace's entry page from another's.
struct EntryPageSettings {
    EntryGridSettings grid;
    PostingSettings posting;
    DoctorFeeDeletionSettings feeDeletion = inPatientFeeDeletion();
    QString deleteRowCaption = QStringLiteral("Delete Row");
    // The in-patient page writes its clicks to the user's log.
    bool auditRemarks = true;
};
EntryPageSettings inPatientEntryPage();
// The second-generation in-patient page.
EntryPageSettings secondInPatientEntryPage();
EntryPageSettings outPatientEntryPage();
// The second generation's visit page: fifteen lines, and a code without a WithItems locks by
// its kind.
EntryPageSettings secondOutPatientEntryPage();

// The part of a workspace's Transaction Entry page both kinds share: the entry grid, the mode
// caption, the gross, and the save, cancel, delete-row and discount commands. Each workspace
// lays the page out and adds its own buttons.
class EntryPage : public QWidget, protected ChargeEntryHost {
    Q_OBJECT
public:
    EntryPage(TransactionEntryWindow& window, const EntryPageSettings& settings,
              QWidget* parent = nullptr);

    // Empties the grid and opens the box on the first line's Dept. Code; lines typed and not
    // saved stay unless the clerk agrees to drop them.
    void beginEntry();

    // True when no typed line is left: there was none, or the clerk agreed to drop them and
    // they are gone. Cancel, Close Bill and every way out of the workspace ask here.
    bool dropTypedLines();

    void cmdUpdateBill_Click();
    void cmdCancel_Click();
    void cmdDeleteRow_Click();
    // Deletes the posted fees of the doctors on the grid's "MD" lines, once the clerk confirms.
    void cmdDeleteDoctor_Click();
    // Opens the discount window, unless an automatic discount is already there (with the
    // filter switched on). `perItemVisible` is passed on only when set.
    void openDiscountWindow(std::optional<bool> perItemVisible);

    // Wires a command that posts or deletes a line of the bill: on a closed bill it is
    // refused with closedBillMessage() and the handler does not run. Every such command of
    // every workspace goes through here.
    void connectPosting(QPushButton* command, std::function<void()> handler);
    bool billClosed() const;

    ChargeEntryGrid* grid;
    QLabel* lblMode; // Label1(1)
    QLineEdit* txtGross;
    QPushButton* cmdUpdateBill;
    QPushButton* cmdCancel;
    QPushButton* cmdDeleteRow;
    QPushButton* cmdDiscount;
    QPushButton* cmdDeleteDoctor;

protected:
    // ChargeEntryHost
    QString billMode() const override;
    QString admissionNumber() const override;
    QString roomClassId() const override;
    base::Money anesthesiologyFee() const override;
    base::Money surgicalFee() const override;
    QString roomRateText() const override;
    void enableSave() override;
    void showGross(const QString& text) override;
    void doctorLineEntered() override;

    // Written to the user's log when the page keeps remarks.
    void remark(const QString& text) const;
    bool autoDiscountFound();

    TransactionEntryWindow& m_window;
    EntryPageSettings m_settings;
};

// "The patient's account was already closed (BILLED). ..."
QString closedBillMessage();

// The discount named by the first automatic discount ("D" control number) of the bill, as
// "code-name" (empty name when the code has none); nullopt when there is none.
std::optional<QString> autoDiscountName(const QString& idNum);

} // namespace workspace
