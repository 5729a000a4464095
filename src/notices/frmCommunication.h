#pragma once

#include "app/polls.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace ui {
class BoundGrid;
}

namespace notices {

// Billing's list of the discharge orders the stations sent: prints a cleared patient's bill
// processing sheet, marking it printed and clearing what is left in one transaction.
class frmCommunication : public QDialog {
    Q_OBJECT
public:
    explicit frmCommunication(QWidget* parent = nullptr);

    void LoadBillingNotices(const QString& text);
    void cmdPrint_Click();

    QLabel* lblTitle;
    QLabel* lblSTitle;
    QLineEdit* txtSearch;
    QGroupBox* fraDispWinFrame;
    ui::BoundGrid* grdDispWindow;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;
    QTimer* Timer1;

    // A tick refills quietly, asked off the screen's thread: a failure waits for the next one.
    void Timer1_Timer();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void printIfEnabled();
    void showNotices(const db::Recordset& notices);

    bool m_loaded = false;
    // Stopped before the list its answers fill, a child of the window, is gone.
    app::PollThread m_polls;
};

} // namespace notices
