#pragma once

#include "base/money.h"

#include <QDate>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace db {
class Connection;
}

namespace ui {
class TallyGrid;
}

namespace outpatient {

// A discount revenue code in billing use.
bool IsDiscountRevenue(db::Connection& c, const QString& revenueId);
// The visit may still get a discount: its company is not of class "Y" (or it has none), or it
// is and the visit started 1 to 9 days before `today`.
bool IsDiscountRange(db::Connection& c, const QString& idNum, const QDate& today);

// The visit's Discount Computation page: one discount type granted department by department.
// The grid holds the departments of the last Compute; the clerk may lower any DISCOUNT cell;
// a save replaces the visit's details and posts their total on the bill, all in one go.
class VisitDiscountPage : public QWidget {
    Q_OBJECT
public:
    VisitDiscountPage(QWidget* parent = nullptr);

    // What the page works on; `leave` returns the workspace to its first page.
    void setVisit(const QString& admissionNumber, const QString& hospNum);
    std::function<void()> leave;

    // Page switching: the discount types again, nothing chosen.
    void LoadDiscountTypes();

    void InitializeSeniorDiscountGrid();
    void LoadSeniorDiscount(const QString& code, double rate);
    base::Money GetSeniorDiscountOnRecord();
    void ResetDiscountType();
    void ResetDiscountComputation();
    // The rate arrows' rewrite of every DISCOUNT cell as gross times `rate`.
    void ApplyDiscountRate(double rate);

    // A typed DISCOUNT of the row; true when the cell took it.
    bool EnterDiscount(int row, const QString& typed);
    // The rate box's check on leaving it; false keeps the focus there.
    bool ValidateRate();
    void ValidateSeniorCitizenID();

    void cmdGo_Click();
    void cmdCompute_Click();
    void cmdRate_Click(int step);
    // Save, and Print when `print`; refused until a Compute.
    void cmdSave_Click(bool print);
    void cmdCancel_Click();
    void chkSeniorCitizen_Click();

    double totalDiscount() const { return m_totalDiscount; }
    QString discountCode() const { return m_discountCode; }
    QString controlNumber() const { return m_controlNumber; }

    QComboBox* cmbDiscount;
    QPushButton* cmdGo;
    QPushButton* cmdCompute;
    QGroupBox* fmeRate;
    QLineEdit* txtRate;
    QToolButton* cmdRateUp;
    QToolButton* cmdRateDown;
    QLabel* lblDiscount;
    QLineEdit* txtTotalSenior;
    ui::TallyGrid* grdSeniorDiscount;
    QCheckBox* chkSeniorCitizen;
    QLineEdit* txtSeniorCitizenID;
    QPushButton* cmdSave;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The details and both lines in one transaction; the total the details grant.
    base::Money SaveDiscount();
    void setSaveEnabled(bool on);

    QString m_admissionNumber;
    QString m_hospNum;
    double m_totalDiscount = 0;
    double m_discountRate = 0;
    QString m_controlNumber;
    QString m_discountCode;
    QString m_discountName;
};

} // namespace outpatient
