#pragma once

#include "soa/statements.h"

#include <QDialog>
#include <array>

class QDateEdit;
class QLabel;
class QPushButton;

namespace mainmenu {

// The one-date report dialog: its title is the report's name, its one date cannot pass the
// server's today. Five daily lists it prints itself; for any other name it hands the date back
// in ReportDate ("" when cancelled). One is open at a time: opening another closes it.
class frmReportDate : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString ReportType READ ReportType WRITE setReportType)
    Q_PROPERTY(QString ReportDate READ ReportDate)
public:
    explicit frmReportDate(QWidget* parent = nullptr, soa::ReportSink& sink = soa::serviceSink());
    ~frmReportDate() override;

    QString ReportType() const { return m_reportType; }
    void setReportType(const QString& reportType) { m_reportType = reportType; }
    QString ReportDate() const { return m_reportDate; }

    std::array<QLabel*, 2> Label2;
    QLabel* Label1;
    QDateEdit* dtpReportDate;
    std::array<QPushButton*, 2> cmdOptions;

    void cmdOptions_Click(int index);
    // Esc cancels.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();

    soa::ReportSink& m_sink;
    bool m_loaded = false;
    QString m_reportType;
    QString m_reportDate;
};

} // namespace mainmenu
