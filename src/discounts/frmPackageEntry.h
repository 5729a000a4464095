#pragma once

#include "discounts/package_sheet.h"

#include <QDialog>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lookup {
class clsHELP;
}
namespace ui {
class BoundGrid;
}

namespace discounts {

// One package deal applied to one visit: the package's items, the visit's charges counted in
// it and the others, moved between the two by double-clicks, and the save that posts it.
// The opening workspace sets the five properties and shows it modeless.
class frmPackageEntry : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString IDNum READ IDNum WRITE setIDNum)
    Q_PROPERTY(QString Gender READ Gender WRITE setGender)
    Q_PROPERTY(QString Room READ Room WRITE setRoom)
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)
    Q_PROPERTY(QString AccountNum READ AccountNum WRITE setAccountNum)
public:
    explicit frmPackageEntry(QWidget* parent = nullptr);
    ~frmPackageEntry() override;

    QString IDNum() const { return m_idNum; }
    // Another visit on a loaded window starts it over: one visit's package never goes to
    // another.
    void setIDNum(const QString& value);
    bool IsInPatient() const;
    QString Gender() const { return m_gender; }
    void setGender(const QString& value) { m_gender = value; }
    QString Room() const { return m_room; }
    void setRoom(const QString& value) { m_room = value; }
    QString HospNum() const { return m_hospNum; }
    void setHospNum(const QString& value) { m_hospNum = value; }
    QString AccountNum() const { return m_accountNum; }
    void setAccountNum(const QString& value) { m_accountNum = value; }

    const PackageSheet& sheet() const { return m_sheet; }

    void cmdSearch_Click();
    void Command1_Click();
    void Command2_Click();
    void cmdClearPackage_Click();
    void cmdBreakdown_Click();
    void cmdModify_Click();
    void grdPackage_DblClick(int row);
    void MSHFlexGrid1_DblClick(int row);
    void grdPackage_MouseDown(int row);
    // The in-place editor over the current Amount or Qty cell, while modification is unlocked.
    void ShowCellEditor();
    void LoadGridActual();
    // Members no command of the window calls.
    void Fill_Packages(const QString& strIDNum);
    void Load_SavedActualPackage(QString& strPatientID);
    void SavePackage_ToBillingandMaster(const QString& strHospNum, const QString& strIDNum,
                                        const QString& strRequestnum, const QString& strItemID,
                                        double dblAmount, const QString& strDoctorID,
                                        const QString& mvarUserID, const QString& strRefNum,
                                        const QString& strAccountNum, const QString& strRevenueID,
                                        const QString& strPackageID, int intQty);
    bool Valid_PreviewsRow() const { return false; }

    QLineEdit* txtPackageCode = nullptr;
    QLineEdit* txtPackageName = nullptr;
    QPushButton* cmdSearch = nullptr;
    ui::BoundGrid* grdDetails = nullptr;
    ui::BoundGrid* grdPackage = nullptr;
    ui::BoundGrid* MSHFlexGrid1 = nullptr;
    QLineEdit* txtEntry = nullptr;
    QLabel* lblActualPackage = nullptr;
    QLabel* lblPackageDeal = nullptr;
    QLabel* LblPackage = nullptr;
    QLabel* LblPackageDiff = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblNote = nullptr;
    QFrame* picBreakdown = nullptr;
    QLineEdit* txtActual = nullptr;
    QLineEdit* txtCharged = nullptr;
    QLineEdit* txtNotCharged = nullptr;
    QLineEdit* txtDiscount = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* cmdClearPackage = nullptr;
    QPushButton* cmdBreakdown = nullptr;
    QPushButton* cmdModify = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void resetSheet();
    void Load_ActualPackage(const QString& idNum);
    void render();
    void renderGrid(ui::BoundGrid* grid, const SheetGrid& rows, const QString& headingString);
    void txtEntry_KeyDown(int key);

    QString m_idNum;
    QString m_gender;
    QString m_room;
    QString m_hospNum;
    QString m_accountNum;
    QString m_loadedPackageCode;
    // The package the Package List was filled from; empty until a search finds one.
    QString m_foundPackage;
    bool m_detailsHeading = false;
    bool m_actualHeading = false;
    bool m_loaded = false;
    PackageSheet m_sheet;
    std::unique_ptr<lookup::clsHELP> m_packageHelp;
};

} // namespace discounts
