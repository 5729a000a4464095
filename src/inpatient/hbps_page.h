#pragma once

#include <QVariant>
#include <QWidget>

namespace db {
class Recordset;
}

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace inpatient {

// What the discharge order does to the page's Print and Revoke buttons.
enum class PrintRevokeButtons { Disable, Enable, Leave };

// Disabled when the order's status is empty, "R", "S" or "F" or the bill has a billing date;
// enabled on "P" (whatever the user's own Revoke setting says); left as they are otherwise,
// a NULL status included.
PrintRevokeButtons printRevokeButtons(const QVariant& recordStatus, const QString& billingDate);

// What tells the visits' page from the admissions'.
struct HBPSPageSettings {
    // The notice in captioned frames: "Notice", "Ordered", "Billed", "Medical Fees" (under
    // "Doctor' Name" and "Amount"), "Medical Diagnosis", "Operation Information", "Remarks".
    bool noticeFrames = false;
    // "Billed up to" shows the text as stored, not read as a date.
    bool billUpToAsStored = false;
};
HBPSPageSettings visitHBPSPage();

// Page 3 "HBPS": the hospital bill processing sheet, its notice and billed-up-to data.
class HBPSPage : public QWidget {
    Q_OBJECT
public:
    explicit HBPSPage(QWidget* parent = nullptr, const HBPSPageSettings& settings = {});

    // Shows the nurse's discharge order of the admission and sets Print and Revoke from it
    // and the header's billing date. Without an order both buttons are disabled and it
    // returns false.
    bool LoadDischargeOrder(const QString& admissionNumber, const QString& billingDate);
    // Fills the notice's fields from the first row of a discharge order.
    void ShowOrder(const db::Recordset& order);

    QPushButton* cmdPrint;
    QPushButton* cmdRevoke;
    QLabel* lblNoticeDate;
    QLabel* lblNoticeTime;
    QLabel* lblOrderedDate;
    QLabel* lblOrderedTime;
    QLabel* lblBilledDate;
    QLabel* lblBilledTime;
    QLabel* lblBilledUpTo;
    QTextEdit* txtRemarks;
    QLabel* lblNoticeNurse;
    QLineEdit* txtDoctorFees;
    QLineEdit* txtDiag;
    QLineEdit* txtOperation;
    QLabel* lblOperationDate;
    QPushButton* cmdCancelHBPS;
    QPushButton* cmdUpdateBilled;

private:
    void layOutForm();
    void layOutFrames();
    QLayout* buttonRow();

    HBPSPageSettings m_settings;
};

} // namespace inpatient
