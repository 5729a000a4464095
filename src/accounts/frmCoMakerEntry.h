#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace ui {
class BoundGrid;
}

namespace accounts {

// The co-maker master file: search, add, change and delete co-makers, with the patients each
// has signed for.
class frmCoMakerEntry : public QDialog {
    Q_OBJECT
public:
    explicit frmCoMakerEntry(QWidget* parent = nullptr);

    void Form_Load();
    void LoadCoMakers();
    void ShowSelectedCoMaker(int row);
    // The address pick list for the zip code; false when nothing was chosen.
    bool searchAddress();
    void cmdAddNew_Click();
    void cmdDelete_Click();
    void cmdSave_Click();
    void cmdClose_Click();

    QLineEdit* txtFileValue[13];
    QPushButton* cmdFileValue[6]; // 1 to 5
    ui::BoundGrid* mshFileValue;
    ui::BoundGrid* mshFlexPx;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ClearFields();
    void FormatGrids();
    void LoadCoMakerPatients();

    bool m_shown = false;
    bool m_reloading = false;
};

} // namespace accounts
