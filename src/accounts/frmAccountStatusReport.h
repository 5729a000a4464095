#pragma once

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QPushButton;
class QRadioButton;

namespace accounts {

// Asks for a report date, a sort order and a cut-off, and prints the patients' account status.
class frmAccountStatusReport : public QDialog {
    Q_OBJECT
public:
    explicit frmAccountStatusReport(QWidget* parent = nullptr);

    void cmdOptions_Click(int index);

    QDateEdit* dtpReportDate;
    QCheckBox* chkCutoff;
    QRadioButton* optOptions[5];
    QPushButton* cmdOptions[2];
};

} // namespace accounts
