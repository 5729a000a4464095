#pragma once

#include "workspace/charge_entry_grid.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace workspace {
struct AdmissionState;
}

namespace inpatient {

// What the Transaction Entry page reads from, and asks of, the workspace window around it.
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
    virtual workspace::AdmissionState& entryState() = 0;
    virtual QString headerText(HeaderBox box) const = 0;
    virtual void SelectPage(int page) = 0;
    // Action-bar buttons 0 (Update Bill) and 1 (Adjust Bill).
    virtual void setBillButtonsEnabled(bool updateBill, bool adjustBill) = 0;
};

// Page 2 "Transaction Entry": the entry grid, its gross, the save and the side buttons.
class TransactionEntryPage : public QWidget, private workspace::ChargeEntryHost {
    Q_OBJECT
public:
    TransactionEntryPage(TransactionEntryWindow& window, QWidget* parent = nullptr);

    // Runs each time the page becomes the current one.
    void OpenPage();

    void cmdUpdateBill_Click();
    void cmdCancel_Click();
    void cmdDeleteRow_Click();
    void cmdDiscount_Click();
    void cmdDeleteDoctor_Click();
    void cmdSpecialProcedure_Click();
    void cmdRedeem_Click();

    workspace::ChargeEntryGrid* grid;
    QLabel* lblMode; // Label1(1)
    QLabel* lblHourlyRate;
    QLineEdit* txtGross;
    QPushButton* cmdUpdateBill;
    QPushButton* cmdCancel;
    QPushButton* cmdDeleteRow;
    QPushButton* cmdDiscount;
    QPushButton* cmdDeleteDoctor;
    QPushButton* cmdSpecialProcedure;
    QPushButton* cmdRedeem;

private:
    // workspace::ChargeEntryHost
    QString billMode() const override;
    QString admissionNumber() const override;
    QString roomClassId() const override;
    base::Money anesthesiologyFee() const override;
    base::Money surgicalFee() const override;
    QString roomRateText() const override;
    void enableSave() override;
    void showGross(const QString& text) override;
    void doctorLineEntered() override;

    void showHourlyRate();
    bool autoDiscountFound();

    TransactionEntryWindow& m_window;
};

} // namespace inpatient
