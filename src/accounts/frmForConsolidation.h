#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace ui {
class BoundGrid;
}

namespace accounts {

// The admissions whose patient has a visit bill waiting to be consolidated; OK opens the
// consolidation of the chosen one. One shared modeless window.
class frmForConsolidation : public QDialog {
    Q_OBJECT
public:
    explicit frmForConsolidation(QWidget* parent = nullptr);
    ~frmForConsolidation() override;

    // The open window, brought forward and loaded again, or a new one.
    static frmForConsolidation* sharedInstance(QWidget* parent);

    void Form_Load();
    void cmdOK_Click();

    QLabel* lblTitle;
    QLabel* Label3;
    ui::BoundGrid* grdList;
    QPushButton* cmdOK;
    QPushButton* cmdOptions;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_loaded = false;
};

} // namespace accounts
