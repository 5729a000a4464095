#pragma once

#include "base/money.h"
#include "discounts/line_discounts.h"
#include "discounts/room_discount_lookups.h"

#include <QDialog>
#include <QVariantList>
#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace ui {
class TallyGrid;
}

namespace discounts {

// The discount computation of one bill: choose a type and Go, Compute, adjust lines, Save.
// Callers set the seven properties (and, from an in-patient workspace, PerItemVisible), then
// show it modally; everything it does reaches the bill through the database.
class frmDiscountComputation : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString IDNum READ IDNum WRITE setIDNum)
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)
    Q_PROPERTY(QString RoomNo READ RoomNo WRITE setRoomNo)
    Q_PROPERTY(QString Account READ Account WRITE setAccount)
    Q_PROPERTY(QString LastName READ LastName WRITE setLastName)
    Q_PROPERTY(QString FirstName READ FirstName WRITE setFirstName)
    Q_PROPERTY(QString MiddleName READ MiddleName WRITE setMiddleName)
    Q_PROPERTY(bool PerItemVisible READ PerItemVisible WRITE setPerItemVisible)
public:
    explicit frmDiscountComputation(QWidget* parent = nullptr);
    ~frmDiscountComputation() override;

    void ResetDiscountComputation();
    // Opens the template into the report service ready for ShowReport: the hospital's name
    // without its address, the values by position. The database name has no meaning on this
    // server (templates name their tables) and is kept for callers.
    void OpenMainReportDB(const QString& strReportFileName, const QString& strDatabaseName,
                          const QVariantList& strParameters);

    QString IDNum() const { return m_idNum; }
    void setIDNum(const QString& value) { m_idNum = value; }
    QString HospNum() const { return m_hospNum; }
    void setHospNum(const QString& value) { m_hospNum = value; }
    QString RoomNo() const { return m_roomNo; }
    void setRoomNo(const QString& value) { m_roomNo = value; }
    QString Account() const { return m_account; }
    void setAccount(const QString& value) { m_account = value; }
    QString LastName() const { return m_lastName; }
    void setLastName(const QString& value) { m_lastName = value; }
    QString FirstName() const { return m_firstName; }
    void setFirstName(const QString& value) { m_firstName = value; }
    QString MiddleName() const { return m_middleName; }
    void setMiddleName(const QString& value) { m_middleName = value; }
    // The in-patient workspaces' choice of showing "Per Item"; it loads the window and wins over
    // the load's own rule.
    bool PerItemVisible() const;
    void setPerItemVisible(bool visible);

    // The room, rate and range look-ups (GetRoomRate ... GetRADays) and their state.
    RoomDiscountLookups& lookups() { return *m_lookups; }

    // Closing gives the keyboard back to the window that opened this one.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void ensureLoaded();
    void Form_Load();

    void cmdGo_Click();
    void applyVatRule();
    void LoadComputedDiscount(const QString& type);
    void cmdCompute_Click();
    void cmdSaveDiscount_Click();
    // What Save and Save/Print hand to the save.
    struct DiscountSave gatherSave() const;
    void cmdPrintDiscount_Click();
    void cmdReprintDiscount_Click();
    void cmdViewDiscount_Click();
    // The window empty for another discount, Save and Save/Print off until the next Compute.
    void resetAfterPrint();
    void cmdClear_Click();
    void cmdRate_Step(int step);
    bool txtRate_Validate();
    void chkSeniorCitizen_Click(bool ticked);
    void txtSeniorCitizenID_Validate();
    void chkPerItem_Click();
    void chkSubPerItem_Click();
    void chkDiscount_Click();
    void showGroupGrid(ui::TallyGrid* grid);
    // "Please select discount type.": the list unlocked and blank again.
    void refuseBlankType();
    void UnlockDiscountType();
    void lockDiscountType();

    // Grids (frmDiscountComputation_grid.cpp).
    void InitDiscountGrid();
    void initGroupGrid(ui::TallyGrid* grid);
    void InitSplitDiscountGrid();
    LineRun lineRun(double rate) const;
    void ComputeLineDiscounts(const QString& type, double rate);
    void StartGroupDiscounts(int group);
    void showResult(ui::TallyGrid* grid, const LineResult& result);
    QVector<QStringList> gridRows(const ui::TallyGrid* grid) const;
    void ApplyRateToLines(double rate);
    void grdSeniorDiscount_Click();
    void grdSeniorDiscount_LeaveCell();
    // False when the discount typed is refused (told; the cell keeps its discount).
    bool txtEntry_Commit();
    // Takes a discount left typed in the open cell before a save stores the lines.
    bool takeOpenEntry();
    // The tag of a box: the saved discount's reference, an editor's value before the edit.
    static void setTag(QWidget* widget, const QString& tag);
    static QString tag(const QWidget* widget);

    QString m_idNum, m_hospNum, m_roomNo, m_account, m_lastName, m_firstName, m_middleName;
    std::optional<bool> m_perItemChoice;
    bool m_loaded = false;

    QString mDiscType;
    QString mDiscName;
    double mRate = 0;
    QString mDiscSubType;
    base::Money mTotalDiscount, mTotalCharges, mTotalPHIC, mProfDiscount;
    std::unique_ptr<RoomDiscountLookups> m_lookups;

    QLineEdit* txtAccount = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtRoom = nullptr;
    QLineEdit* txtIDNum = nullptr;
    std::array<QLineEdit*, 3> txtPatientName{};
    QComboBox* cmbDiscount = nullptr;
    QPushButton* cmdGo = nullptr;
    QGroupBox* fmeRate = nullptr;
    QLineEdit* txtRate = nullptr;
    QWidget* cmdRate = nullptr;
    QToolButton* cmdRateUp = nullptr;
    QToolButton* cmdRateDown = nullptr;
    QCheckBox* chkSeniorCitizen = nullptr;
    QLineEdit* txtSeniorCitizenID = nullptr;
    QLabel* lblDiscount = nullptr;
    QLineEdit* txtTotalSenior = nullptr;
    QCheckBox* chkVat = nullptr;
    QLineEdit* txtVat = nullptr;
    QCheckBox* chkPerItem = nullptr;
    QCheckBox* chkSubPerItem = nullptr;
    QCheckBox* chkDiscount = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton* optProcedures = nullptr;
    QRadioButton* optMeds = nullptr;
    QRadioButton* optSupplies = nullptr;
    QGroupBox* frmSpecial = nullptr;
    QLabel* imgSpecial = nullptr;
    std::array<QLabel*, 3> Label3{};
    QLabel* Image2 = nullptr;
    QFrame* Shape1 = nullptr;
    ui::TallyGrid* grdSeniorDiscount = nullptr;
    ui::TallyGrid* grdSeniorDiscountCS = nullptr;
    ui::TallyGrid* grdSeniorDiscountPH = nullptr;
    ui::TallyGrid* grdSeniorDiscountProc = nullptr;
    ui::TallyGrid* grdSplitDiscount = nullptr;
    QLineEdit* txtEntry = nullptr;
    QLineEdit* txtCS = nullptr;
    QLineEdit* txtPH = nullptr;
    QLineEdit* txtProc = nullptr;
    QLineEdit* txtCharges = nullptr;
    QLineEdit* txtPHIC = nullptr;
    QLineEdit* txtDiscount = nullptr;
    QLineEdit* txtProfDiscount = nullptr;
    QLineEdit* txtDiscountCS = nullptr;
    QLineEdit* txtDiscountPH = nullptr;
    QLineEdit* txtDiscountProc = nullptr;
    QPushButton* cmdCompute = nullptr;
    QPushButton* cmdSaveDiscount = nullptr;
    QPushButton* cmdPrintDiscount = nullptr;
    QPushButton* cmdReprintDiscount = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdCancelDiscount = nullptr;
    QPushButton* cmdViewDiscount = nullptr;
};

} // namespace discounts
