#pragma once

#include "mainmenu/report_rules.h"
#include "soa/statements.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace mainmenu {

// "Income Report Date": the range, layout, revenue code and (for client KWJ) net or gross
// amounts of the daily revenue reports; OK prints the report it chooses. The caller sets
// PatientType (and ReportType for the accounting copies) and reads nothing back.
class frmIncomeReportDate : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString PatientType READ PatientType WRITE setPatientType)
    Q_PROPERTY(QString ReportType READ ReportType WRITE setReportType)
public:
    explicit frmIncomeReportDate(QWidget* parent = nullptr,
                                 soa::ReportSink& sink = soa::serviceSink());

    QString PatientType() const { return m_patientType; }
    void setPatientType(const QString& patientType) { m_patientType = patientType; }
    QString ReportType() const { return m_reportType; }
    void setReportType(const QString& reportType) { m_reportType = reportType; }

    std::array<QLabel*, 2> Label2;
    QLabel* Label1;
    QDateEdit* dtpReportDate;
    QLabel* Label3;
    QDateEdit* dtpEndDate;
    std::array<QGroupBox*, 3> fmeDepartment;
    // 0 "All", 1 "Specific", 2 "Summary", 3 "Detailed".
    std::array<QRadioButton*, 4> optButton;
    QRadioButton* optNet;
    QRadioButton* optGross;
    // 0 the code, 1 its description.
    std::array<QLineEdit*, 2> txtRevenue;
    std::array<QPushButton*, 1> cmdHelp;
    QCheckBox* chkWTax;
    std::array<QPushButton*, 2> cmdOptions;

    void optButton_Click(int index);
    // Checks the typed code ("..." or Enter in the code box).
    void cmdHelp_Click();
    void cmdOptions_Click(int index);
    // Esc cancels.
    void reject() override;

    // What OK would print with the dialog as it stands.
    RevenueChoice choice() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();

    soa::ReportSink& m_sink;
    bool m_loaded = false;
    QString m_patientType;
    QString m_reportType;
};

} // namespace mainmenu
