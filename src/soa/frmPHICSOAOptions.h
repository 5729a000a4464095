#pragma once

#include <QDialog>
#include <QStringList>
#include <QVariantList>

class QComboBox;
class QLabel;
class QPushButton;

namespace soa {

class ReportSink;

// Prints the summarized statement with PHIC columns, whole or split among the companies. The
// workspaces set its header values (dynamic properties named as in `headerNames`, plus
// HospBill and PFBill for the footer) and show it modeless; one window at a time, a new
// opening handing the open one its new values.
class frmPHICSOAOptions : public QDialog {
    Q_OBJECT

public:
    // The program's report service unless a test records the reports.
    void setReportSink(ReportSink& sink) { m_sink = &sink; }
    static frmPHICSOAOptions* sharedInstance(QWidget* parent);
    explicit frmPHICSOAOptions(QWidget* parent = nullptr);

    // The 26 header values in the templates' order: IDNum ... ShowFooter.
    static const QStringList& headerNames();
    // The values as the templates take them: all text but integer1.
    QVariantList headerValues() const;

    // The preparing procedures: client NIKO has its own for the whole statement; the split one
    // depends on whether the bill is shared among several companies.
    static QString summaryProcedure(const QString& clientCode);
    static QString splitProcedure(bool companyMultiple);
    bool isCompanyMultiple(const QString& idNum);

    void vkPHICSummary_Click();
    void vkPHICSummarySplit_Click();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QComboBox* cboPPCode;
    QPushButton* vkPHICSummary;
    QPushButton* vkPHICSummarySplit;
    QPushButton* vkSummaryPPCode;

protected:
    bool event(QEvent* event) override;

private:
    ReportSink* m_sink;
    void print(const QString& procedure, const QString& file);
};

} // namespace soa
