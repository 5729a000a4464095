#pragma once

#include "notices/certificate_rules.h"

#include <QDialog>

class QCheckBox;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace notices {

// The room (kind 3) and drug (kind 4) certificates of an admitted patient: one shared modeless
// window. Opening it for the kind it holds brings it forward as it is; another kind empties it
// and shows that kind's fields, so a recalled certificate is never saved as the other kind.
class frmAdmCertificate : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int ReportType READ ReportType WRITE setReportType)
public:
    explicit frmAdmCertificate(QWidget* parent = nullptr);
    ~frmAdmCertificate() override;

    // The open window, brought forward, or a new one.
    static frmAdmCertificate* sharedInstance(QWidget* parent);

    int ReportType() const { return m_reportType; }
    void setReportType(int kind);
    // Saves the certificate shown; false on any failure, without a message, the fields kept.
    bool Save_Cert();
    // A new, empty certificate dated today; "Search Patient" keeps its tick.
    void ClearAll();

    QCheckBox* chkSearch;
    QLabel* lblRC;
    QLineEdit* txtIDNum;
    QPushButton* cmdSearch;
    QLineEdit* txtPxName;
    QLineEdit* txtConfinementDate;
    QLineEdit* txtRoomNumber;
    QLineEdit* txtRate;
    QLineEdit* txtRoomType;
    QLineEdit* txtUnRoom;
    QFrame* fraDrug;
    QLineEdit* txtDrug;
    QLineEdit* txtCompany;
    QLabel* lblDate;
    QDateTimeEdit* dtpDate;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

    // The drug field shows in place of the room rows.
    bool drugShown() const;

    // The certificate as the window holds it, and back.
    AdmissionCertificate certificate() const;
    void showCertificate(const AdmissionCertificate& cert);

private:
    void cmdSave_Click();
    void cmdSearch_Click();
    void PrintCertificate();

    QStackedWidget* m_roomOrDrug;
    QWidget* m_roomRows;
    int m_reportType = kRoomCertificate;
    QString m_savedNumber; // of the last successful save
};

} // namespace notices
