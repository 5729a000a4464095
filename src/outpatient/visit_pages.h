#pragma once

#include <QWidget>
#include <array>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

// The out-patient workspace's pages besides the statement of account. Their commands come
// with later work; the pages hold the controls the workspace's own steps set.
namespace outpatient {

// Page 1, the bill processing sheet.
class VisitHBPSPage : public QWidget {
    Q_OBJECT
public:
    explicit VisitHBPSPage(QWidget* parent = nullptr);
    QPushButton* cmdRevoke;
};

// Page 2, the transaction entry: the entry box, the mode caption and the page's buttons.
class VisitEntryPage : public QWidget {
    Q_OBJECT
public:
    explicit VisitEntryPage(QWidget* parent = nullptr);
    QLabel* Label1_1; // the entry mode
    QLineEdit* txtRevenueEntry;
    QWidget* grdEntry;
    QPushButton* cmdUpdateBill;
    QPushButton* cmdPackage;
    QPushButton* cmdDiscount;
    QPushButton* cmdRedeem;
    QPushButton* cmdRedeemDL;
    QPushButton* cmdRUVCompute;
};

// Page 5, the clearance: its date and time pickers.
class VisitClearancePage : public QWidget {
    Q_OBJECT
public:
    explicit VisitClearancePage(QWidget* parent = nullptr);
    QDateEdit* dtpDate;
    QTimeEdit* txtTime;
    QDateEdit* dtpRoomDate;
    QTimeEdit* dtpRoomTime;
    QTimeEdit* dtStartTime;
    QTimeEdit* dtEndTime;
};

} // namespace outpatient
