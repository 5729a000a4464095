#pragma once

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db {
class Recordset;
}
namespace ui {
class BoundGrid;
}

namespace discounts {

// A discount typed per charge line of the admission open in the in-patient workspace: a type
// and a level from the server's lists, percentage or amount, one discount per line; Save
// stores every line at once.
class frmComputeDiscount : public QDialog {
    Q_OBJECT
public:
    explicit frmComputeDiscount(QWidget* parent = nullptr);

    void PutTextBox(int row, int column);
    void Set_GridDetails(const db::Recordset& lines);
    void Set_Grid(const db::Recordset& list);
    void Recompute_Totals();

    std::array<QLineEdit*, 4> txtDiscountType{};
    QRadioButton* optPercentage = nullptr;
    QRadioButton* optAmount = nullptr;
    ui::BoundGrid* grdDetails = nullptr;
    QLineEdit* txtEntry = nullptr;
    ui::BoundGrid* grdHelpFile = nullptr;
    QLineEdit* txtTotalCharges = nullptr;
    QLineEdit* txtTotalDiscount = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void txtDiscountType_Enter(int index);
    void showListUnder(QLineEdit* box, const db::Recordset& list);
    void placeList();
    void grdHelpFile_Click();
    void grdDetails_Click();
    void txtEntry_Enter();
    void placeEntry();
    bool Validate_Discount();
    void cmdSave_Click();
    // A message of the window's own: the window coming back active after it is not an
    // activation from another window.
    void tell(const QString& title, const QString& text, int icon);
    // Writes the discount left typed in the open cell into it, as Enter does; false when it is
    // no amount (told; the box keeps it).
    bool takeOpenEntry();

    int intListMode = 0;
    int intEditRow = 0;
    int intEditCol = 0;
    QLineEdit* m_listUnder = nullptr;
    bool m_loaded = false;
    bool m_inPrompt = false;
    bool m_leftForPrompt = false;
};

} // namespace discounts
