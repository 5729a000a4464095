#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class BoundGrid;
}

namespace discounts {

// Every rate-entry row in a grid whose five rate columns the clerk overtypes through a box
// laid over the cell; Save writes every row back at once.
class frmDiscountRateEntry : public QDialog {
    Q_OBJECT
public:
    explicit frmDiscountRateEntry(QWidget* parent = nullptr);

    QLabel* lblTitle = nullptr;
    QLabel* lblSTitle = nullptr;
    QLabel* Label3 = nullptr;
    ui::BoundGrid* grdEntry = nullptr;
    QLineEdit* txtEntry = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

    int entryRow() const { return intEntryRow; }
    int entryCol() const { return intEntryCol; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void ShowEntryBox(int column, int row);
    void placeEntryBox();
    // The box's text into the cell it edits.
    void storeEntry();
    bool txtEntry_KeyDown(int key);
    void grdEntry_Click(int row, int column);
    void cmdSave_Click();

    int intEntryRow = 1;
    int intEntryCol = 3;
    bool m_loaded = false;
};

} // namespace discounts
