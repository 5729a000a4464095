#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace app {
class ReportDates;
}

namespace mainmenu {

// "Enter Report Date": the From and To dates (and "with Cut-Off", "per Item" where offered)
// of a report. The caller sets the inputs, shows it modally and reads CloseForm; OK hands the
// range to the main window, or with FormType 1 to the open in-patient workspace's statement.
class frmReportDateEntry : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool CloseForm READ CloseForm WRITE setCloseForm)
    Q_PROPERTY(int FormType READ FormType WRITE setFormType)
    Q_PROPERTY(QString PerItem READ PerItem WRITE setPerItem)
    Q_PROPERTY(QString Report READ Report WRITE setReport)
    Q_PROPERTY(bool CutOffShown READ CutOffShown WRITE setCutOffShown)
    Q_PROPERTY(bool ItemDisabled READ ItemDisabled WRITE setItemDisabled)
public:
    // `mainWindow` receives the range of FormType 2 to 5; the open main window's when null.
    explicit frmReportDateEntry(QWidget* parent = nullptr, app::ReportDates* mainWindow = nullptr);

    bool CloseForm() const { return m_closeForm; }
    void setCloseForm(bool closeForm) { m_closeForm = closeForm; }
    int FormType() const { return m_formType; }
    void setFormType(int formType) { m_formType = formType; }
    // Stored and handed back; the box's choice goes to the main window.
    QString PerItem() const { return m_perItem; }
    void setPerItem(const QString& perItem) { m_perItem = perItem; }
    QString Report() const { return m_report; }
    void setReport(const QString& report) { m_report = report; }
    // Inputs of one opening: "with Cut-Off" shown, "per Item" disabled where it is offered.
    bool CutOffShown() const { return m_cutOffShown; }
    void setCutOffShown(bool shown) { m_cutOffShown = shown; }
    bool ItemDisabled() const { return m_itemDisabled; }
    void setItemDisabled(bool disabled) { m_itemDisabled = disabled; }

    QLabel* lblTitle;
    QLabel* lblSTitle;
    std::array<QLabel*, 2> Label1;
    QDateEdit* dtStartDate;
    QDateEdit* dtEndDate;
    QCheckBox* chkCutoff;
    QCheckBox* chkItem;
    std::array<QPushButton*, 2> cmdOptions;

    void cmdOptions_Click(int index);
    // Esc cancels, as the Cancel button does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();

    app::ReportDates* m_mainWindow;
    bool m_loaded = false;
    bool m_closeForm = false;
    int m_formType = 0;
    QString m_perItem;
    QString m_report;
    bool m_cutOffShown = false;
    bool m_itemDisabled = false;
};

} // namespace mainmenu
