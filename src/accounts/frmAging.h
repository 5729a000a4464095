#pragma once

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace accounts {

// Asks for a period and optionally one company or one business class, and prints the list of
// admissions of that period. The caller gives the title.
class frmAging : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString ReportType READ ReportType WRITE setReportType)
public:
    explicit frmAging(QWidget* parent = nullptr);

    void setReportType(const QString& reportType);
    QString ReportType() const { return m_reportType; }

    void optOption_Click(int index);
    // False when the code was refused (message shown, boxes emptied).
    bool txtAccount_Validate();
    bool txtClass_Validate();
    void optOptions_Click(int index);

    QLabel* lblTitle;
    QLabel* lblSTitle;
    QDateEdit* dtpPeriod[2];
    QRadioButton* optOption[3];
    QLineEdit* txtAccount[2];
    QPushButton* cmdFind;
    QLineEdit* txtClass[2];
    QPushButton* cmdClass;
    QPushButton* optOptions[2];

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_reportType;
};

} // namespace accounts
