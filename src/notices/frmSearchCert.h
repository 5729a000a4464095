#pragma once

#include "notices/certificate_rules.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ui {
class TallyGrid;
}

namespace notices {

// The saved procedure or MRI certificates of one kind, narrowed as the clerk types: a
// double-click hands one back and closes, Print reprints the current one. The outputs stay
// empty unless a certificate is chosen.
class frmSearchCert : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int ReportType READ ReportType WRITE setReportType)
public:
    explicit frmSearchCert(QWidget* parent = nullptr);

    int ReportType() const { return m_reportType; }
    void setReportType(int kind) { m_reportType = kind; }
    QString LastName() const { return m_pick.lastName; }
    QString FirstName() const { return m_pick.firstName; }
    QString MiddleName() const { return m_pick.middleName; }
    QString Procedure() const { return m_pick.procedure; }
    QString Amount() const { return m_pick.amount; }
    QString Company() const { return m_pick.company; }
    QDateTime TransDate() const { return m_pick.transDate; }
    QString RecordCount() const { return m_pick.recordCount; }
    const ProcedurePick& pick() const { return m_pick; }

    void LoadCertificate(const QString& text);
    void Initialize();

    QLineEdit* txtSearch;
    QToolButton* cmdSearch;
    QGroupBox* fraCertificates;
    ui::TallyGrid* grdCertificate;
    QPushButton* cmdPrint;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void SelectCertificate();
    void cmdPrint_Click();

    int m_reportType = kProcedureCertificate;
    ProcedurePick m_pick;
    bool m_loaded = false;
};

} // namespace notices
