#pragma once

#include "app/polls.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

namespace ui {
class BoundGrid;
}

namespace notices {

// The pharmacy's notices as they come, kept current while the window is open.
class frmNoticePharmacy : public QDialog {
    Q_OBJECT
public:
    explicit frmNoticePharmacy(QWidget* parent = nullptr);

    void LoadPharmacyNotices();

    QLabel* lblTitle;
    QLabel* Image4;
    QGroupBox* fraDispWinFrame;
    ui::BoundGrid* grdDispWindow;
    QPushButton* cmdCancel;
    QTimer* Timer1;

    // A tick refills quietly, asked off the screen's thread: a failure waits for the next one.
    void Timer1_Timer();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();

    bool m_loaded = false;
    // Stopped before the list its answers fill, a child of the window, is gone.
    app::PollThread m_polls;
};

} // namespace notices
