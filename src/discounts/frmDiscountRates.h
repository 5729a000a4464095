/*
 * Declares the department discount-rate dialog. It is a QDialog whose widget pointers are public
 * and created in the constructor with the dialog as parent. Private handlers serve the combo,
 * grid, inputs and buttons.
 */
#pragma once

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace lookup {
class clsHELP;
}
namespace ui {
class BoundGrid;
}

namespace discounts {

// The rates of each discount type per department: list one type's rates, add or replace a
// rate, remove one, print the list.
class frmDiscountRates : public QDialog {
    Q_OBJECT
public:
    explicit frmDiscountRates(QWidget* parent = nullptr);
    // Defined in the .cpp file, where clsHELP is a complete type, as unique_ptr needs for
    // destruction.
    ~frmDiscountRates() override;

    // Public, so a caller can refill the type list or load one type's rates directly.
    void LoadDiscountType();
    void LoadDiscountDetails(const QString& strDiscountType);

    QComboBox* cboDiscountType = nullptr;
    QLineEdit* txtRevenueID = nullptr;
    QLineEdit* txtRevenue = nullptr;
    QLineEdit* txtRate = nullptr;
    QCheckBox* chkNetPHIC = nullptr;
    QPushButton* cmdUpdate = nullptr;
    ui::BoundGrid* Grid1 = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cboDiscountType_Click();
    void Grid1_Click();
    void txtRevenueID_Enter();
    void cmdAdd_Click();
    void cmdUpdate_Click();
    void cmdRemove_Click();
    void cmdPrint_Click();

    // Null until the first Enter in the revenue code box; kept after that.
    std::unique_ptr<lookup::clsHELP> m_help;
    // Set on first show, so LoadDiscountType runs only once.
    bool m_loaded = false;
    // True while LoadDiscountDetails rebuilds the grid; Grid1_Click returns at once while it is
    // set.
    bool m_filling = false;
};

} // namespace discounts
