/*
 * Declares the RUV dialog. Its six string properties are only stored in the m_ fields until
 * Form_Load copies them into the read-only boxes on the first show; the admission number also
 * chooses which OR lines load. The widget pointers stay null until the constructor builds the
 * controls, and they are owned as the dialog's children.
 */
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class ctlGrid;
}

namespace phic {

// The operating-room charges of one admission priced from their relative unit values: the
// clerk removes lines and writes the fees of the others back onto the admission's charges.
// Callers set the six properties and show it.
class frmRUVComputation : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)
    Q_PROPERTY(QString IDNum READ IDNum WRITE setIDNum)
    Q_PROPERTY(QString LastName READ LastName WRITE setLastName)
    Q_PROPERTY(QString FirstName READ FirstName WRITE setFirstName)
    Q_PROPERTY(QString MiddleName READ MiddleName WRITE setMiddleName)
    Q_PROPERTY(QString Room READ Room WRITE setRoom)
public:
    explicit frmRUVComputation(QWidget* parent = nullptr);

    QString HospNum() const { return m_hospNum; }
    void setHospNum(const QString& value) { m_hospNum = value; }
    QString IDNum() const { return m_idNum; }
    void setIDNum(const QString& value) { m_idNum = value; }
    QString LastName() const { return m_lastName; }
    void setLastName(const QString& value) { m_lastName = value; }
    QString FirstName() const { return m_firstName; }
    void setFirstName(const QString& value) { m_firstName = value; }
    QString MiddleName() const { return m_middleName; }
    void setMiddleName(const QString& value) { m_middleName = value; }
    QString Room() const { return m_room; }
    void setRoom(const QString& value) { m_room = value; }

    // Empties the six patient boxes; the properties keep their values.
    void ClearAll();
    void InitializeGrid();
    // Reloads the grid from the stored procedure, dropping any deleted or changed rows.
    void LoadORCharges(const QString& idNum);
    // Public so that it can also update one line outside the dialog's save.
    void ProcessTransaction(const QString& strIDNum, const QString& strRefNum,
                            const QString& strItemID, double dblRate, const QString& strDoctorID,
                            double dblDoctorsFee);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void ComputeRUVTotals();
    void cmdRemove_Click();
    void cmdSave_Click();

    // The property values, kept apart from the boxes so they can be set before the controls are
    // filled.
    QString m_hospNum, m_idNum, m_lastName, m_firstName, m_middleName, m_room;
    // Set on the first show so Form_Load runs only once.
    bool m_loaded = false;

    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtIDNum = nullptr;
    QLineEdit* txtLastName = nullptr;
    QLineEdit* txtFirstName = nullptr;
    QLineEdit* txtMiddleName = nullptr;
    QLineEdit* txtRoom = nullptr;
    // Row 0 holds the headings, and each later row holds one OR line in the kCols columns.
    ui::ctlGrid* grdCharges = nullptr;
    // Hold the formatted OR fee and doctor's fee totals; the OR fee text also decides whether Save
    // has anything to write.
    QLabel* lblTotalRate = nullptr;
    QLabel* lblDoctorRate = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdRemove = nullptr;
};

} // namespace phic
