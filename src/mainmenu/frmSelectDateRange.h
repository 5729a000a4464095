#pragma once

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;

namespace mainmenu {

// "Select Date Range": a start and an end date handed back as "MM/dd/yyyy" texts after
// "View Report"; both "" after Cancel or the close box.
class frmSelectDateRange : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString StartDate READ StartDate)
    Q_PROPERTY(QString EndDate READ EndDate)
public:
    explicit frmSelectDateRange(QWidget* parent = nullptr);

    QString StartDate() const { return m_startDate; }
    QString EndDate() const { return m_endDate; }

    QLabel* Label1;
    QDateEdit* dtpStartDate;
    QLabel* Label2;
    QDateEdit* dtpEndDate;
    QPushButton* cmdView;
    QPushButton* cmdCancel;

    void cmdView_Click();
    void cmdCancel_Click();
    // The close box and Esc cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();

    bool m_loaded = false;
    QString m_startDate;
    QString m_endDate;
};

} // namespace mainmenu
