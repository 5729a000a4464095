#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace ui {
class BoundGrid;
}

namespace soa {

class ReportSink;

// The statement lines of one admission in a chosen order, printed straight to the printer.
class frmStatementOfAccountViewing : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString SortType READ SortType WRITE setSortType)
    Q_PROPERTY(QString AdmissionNumber READ AdmissionNumber WRITE setAdmissionNumber)

public:
    // The program's report service unless a test records the reports.
    void setReportSink(ReportSink& sink) { m_sink = &sink; }
    explicit frmStatementOfAccountViewing(QWidget* parent = nullptr);

    QString SortType() const { return m_sortType; }
    void setSortType(const QString& value) { m_sortType = value; }
    QString AdmissionNumber() const { return m_admissionNumber; }
    void setAdmissionNumber(const QString& value) { m_admissionNumber = value; }

    // " 12" for twelve rows, "" for none.
    static QString countText(int rows);

    void Form_Load();
    void cmdPrint_Click();

    ui::BoundGrid* grdLookup;
    QLabel* lblTotal;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ReportSink* m_sink;
    QString m_sortType;
    QString m_admissionNumber;
    bool m_loaded = false;
};

} // namespace soa
