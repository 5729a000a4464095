#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTextEdit;

namespace inpatient {

// Page 3 "HBPS": the hospital bill processing sheet, its notice and billed-up-to data.
class HBPSPage : public QWidget {
    Q_OBJECT
public:
    explicit HBPSPage(QWidget* parent = nullptr);

    QPushButton* cmdPrint;
    QPushButton* cmdRevoke;
    QPushButton* cmdCancelHBPS;
    QPushButton* cmdUpdateBilled;
    QLabel* lblBilledUpTo;
    QTextEdit* txtRemarks;
};

} // namespace inpatient
