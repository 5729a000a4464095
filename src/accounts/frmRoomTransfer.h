/*
 * Declares the room-transfer dialog: string properties that a caller sets by name before showing
 * it, the widgets it exposes, and the state one charge load leaves for the save. Form_Load uses
 * IDNum, HospNum, the three names and NewRoom. The old room and the transfer time it shows come
 * from the stored transfer. The print button depends on the save through m_saveFailed.
 */
#pragma once

#include "base/money.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class BoundGrid;
class ctlGrid;
} // namespace ui

namespace accounts {

// Re-prices an admission's clinical charges posted before its latest room transfer at the
// new room's rate, posts the differences under a debit memo, prints it, and can revoke it.
class frmRoomTransfer : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString IDNum READ IDNum WRITE setIDNum)
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)
    Q_PROPERTY(QString OldRoom READ OldRoom WRITE setOldRoom)
    Q_PROPERTY(QString NewRoom READ NewRoom WRITE setNewRoom)
    Q_PROPERTY(QString LastName READ LastName WRITE setLastName)
    Q_PROPERTY(QString FirstName READ FirstName WRITE setFirstName)
    Q_PROPERTY(QString MiddleName READ MiddleName WRITE setMiddleName)
    Q_PROPERTY(QString Transferdate READ Transferdate WRITE setTransferdate)
public:
    explicit frmRoomTransfer(QWidget* parent = nullptr);

    QString IDNum() const { return m_idNum; }
    void setIDNum(const QString& v) { m_idNum = v; }
    QString HospNum() const { return m_hospNum; }
    void setHospNum(const QString& v) { m_hospNum = v; }
    QString OldRoom() const { return m_oldRoom; }
    void setOldRoom(const QString& v) { m_oldRoom = v; }
    QString NewRoom() const { return m_newRoom; }
    void setNewRoom(const QString& v) { m_newRoom = v; }
    QString LastName() const { return m_lastName; }
    void setLastName(const QString& v) { m_lastName = v; }
    QString FirstName() const { return m_firstName; }
    void setFirstName(const QString& v) { m_firstName = v; }
    QString MiddleName() const { return m_middleName; }
    void setMiddleName(const QString& v) { m_middleName = v; }
    QString Transferdate() const { return m_transferdate; }
    void setTransferdate(const QString& v) { m_transferdate = v; }

    // Runs once, from the first show. IDNum must be set before then, since both grids load by it.
    void Form_Load();
    // Also refreshes m_totalDifference and m_anyTotal, which gate the save.
    void LoadGrdInfo(const QString& idNum);
    // Binds the trail grid to the stored rows for this admission number; the grid's columns follow
    // the result.
    void LoadTransactionTrail(const QString& idNum);
    // True when the differences were posted.
    bool cmdSave_Click();
    // Runs the save first; it prints unless that posting threw.
    void cmdPrint_Click();
    // Asks, reverses the posting for the boxes' admission number and rooms, reports the outcome,
    // then reloads both grids.
    void cmdRevoke_Click();

    QLineEdit* txtIDNum;
    QLineEdit* txtHospNum;
    QLineEdit* txtLastName;
    QLineEdit* txtFirstName;
    QLineEdit* txtMiddleName;
    QLineEdit* txtOldRoom;
    QLineEdit* txtNewRoom;
    QLabel* lblDateTransferred;
    ui::ctlGrid* grdCharges;
    QLabel* lblTotalAmountOld;
    QLabel* lblTotalAmountNew;
    QLabel* lblTotalDiff;
    ui::BoundGrid* grdTrail;
    QPushButton* cmdSave;
    QPushButton* cmdPrint;
    QPushButton* cmdRevoke;
    QPushButton* cmdCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The property values as set by the caller, kept until Form_Load copies them into the boxes.
    QString m_idNum, m_hospNum, m_oldRoom, m_newRoom, m_lastName, m_firstName, m_middleName,
        m_transferdate;
    // Set on the first show, so Form_Load never runs twice for one window.
    bool m_loaded = false;
    // Difference total from the last charge load; a zero value makes the save refuse.
    base::Money m_totalDifference;
    // False when the last load produced no total; the save refuses then as well.
    bool m_anyTotal = false;
    // True only after a save whose posting threw; cmdPrint_Click reads it.
    bool m_saveFailed = false;
};

} // namespace accounts
