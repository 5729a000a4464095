#pragma once

#include "notices/certificate_rules.h"

#include <QDialog>

class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace notices {

// The procedure or package (kind 1) and MRI procedure (kind 2) certificates: typed, saved under
// the certificate series and printed at once; a saved one is called up, changed and saved again.
class frmCertificate : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int ReportType READ ReportType WRITE setReportType)
public:
    explicit frmCertificate(QWidget* parent = nullptr);

    int ReportType() const { return m_reportType; }
    void setReportType(int kind) { m_reportType = kind; }
    // Saves the certificate shown; false on any failure, without a message, the fields kept.
    bool Save_Cert();
    // A new, empty certificate dated today.
    void ClearAll();

    QLineEdit* txtLname;
    QLineEdit* txtFname;
    QLineEdit* txtMname;
    QLineEdit* txtPackageName;
    QLineEdit* txtAmount;
    QLineEdit* txtCompany;
    QDateTimeEdit* dtpDate;
    QLabel* lblRC;
    QPushButton* cmdSave;
    QPushButton* cmdSearch;
    QPushButton* cmdClose;

    // The certificate as the window holds it, and back.
    ProcedureCertificate certificate() const;
    void showCertificate(const ProcedureCertificate& cert);

private:
    void cmdSave_Click();
    void cmdSearch_Click();
    void PrintCertificate();

    int m_reportType = kProcedureCertificate;
    QString m_savedNumber; // of the last successful save
};

} // namespace notices
