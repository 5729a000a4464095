#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace soa {

// The window that opened the claim slip: its "Send Claim Slip Notice" box is unticked when the
// notice is saved or closed.
class ClaimSlipOpener {
public:
    virtual ~ClaimSlipOpener() = default;
    virtual void untickClaimBillSlip() = 0;
};

// The notice telling an in-patient when the statement is ready for pick-up. One window at a
// time: a new opening loads the new admission into the open one, so a save never records one
// admission's notice under another.
class frmBillClaimSlip : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString IDNum READ IDNum WRITE setIDNum)
    Q_PROPERTY(QString PatientName READ PatientName WRITE setPatientName)
    Q_PROPERTY(QString RoomNo READ RoomNo WRITE setRoomNo)

public:
    // The open window, or a new one.
    static frmBillClaimSlip* sharedInstance(QWidget* parent);
    explicit frmBillClaimSlip(QWidget* parent = nullptr);
    ~frmBillClaimSlip() override;

    QString IDNum() const { return m_idNum; }
    void setIDNum(const QString& value);
    QString PatientName() const { return m_patientName; }
    void setPatientName(const QString& value);
    QString RoomNo() const { return m_roomNo; }
    void setRoomNo(const QString& value);
    // The opener is held weakly: one closed meanwhile is left alone.
    void setOpener(QObject* owner, ClaimSlipOpener* opener);

    void ClearAll();
    void SaveTransaction(const QString& admissionNumber, const QString& strBillingClerk,
                         const QString& strCallReceivedTime, const QString& strCallReceivedDate,
                         const QString& strWindow, const QString& strPickUpTime,
                         const QString& strRoomTime);
    // The opening steps for the inputs as they are now.
    void Form_Load();
    void cmdSave_Click();
    void cmdClose_Click();

    QLineEdit* txtPatientName;
    QLineEdit* txtRoomNo;
    QLineEdit* txtCallReceivedTime;
    QLineEdit* txtCallReceivedDate;
    QLineEdit* txtWindow;
    QLineEdit* txtPickupTime;
    QLineEdit* txtRoomTime;
    QLabel* lblStatus;
    QLabel* lblBillingClerk;
    QLabel* lblDateSent;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void untickOpener();

    QString m_idNum;
    QString m_patientName;
    QString m_roomNo;
    QPointer<QObject> m_openerOwner;
    ClaimSlipOpener* m_opener = nullptr;
    bool m_saved = false;
    bool m_loaded = false;
};

} // namespace soa
