#pragma once

#include "app/user_logs.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace app {

// "User Logs Viewer": the session log by date range, by user or by admission number, the
// details of one login, and the printed list. Shown modally; the caller deletes it afterwards.
class frmUserLogs : public QDialog {
    Q_OBJECT
public:
    explicit frmUserLogs(QWidget* parent = nullptr);

    QLineEdit* txtStartDate;
    QLineEdit* txtEndDate;
    QRadioButton* cmdUserID;
    QRadioButton* cmdIDnum;
    QLineEdit* txtSearch;
    QPushButton* cmdSearch;
    // Columns as the list always had them: 0 hidden, 1 employee ID, 2 name, 3 login date,
    // 4 logout date and 5 remarks hidden.
    QTableWidget* gridLog;
    QLineEdit* txtUserID;
    QLineEdit* txtName;
    QLineEdit* txtLogin;
    QLineEdit* txtLogout;
    QPlainTextEdit* txtActivities;
    QPushButton* cmdClear;
    QPushButton* cmdClose;
    QPushButton* cmdPrint;
    QGroupBox* frPrint;
    QRadioButton* optAll;
    QRadioButton* optUser;
    QRadioButton* optSelect;
    QPushButton* cmdPrint1;
    QPushButton* cmdCancel;

    void Search_Log();
    void Search_Log_IDNum();
    void Clear_Fields();

    void Form_Load();
    // Lists every login of the range in the date boxes, then puts both boxes back to today.
    // Runs when the window first shows and whenever it is active again after the report viewer.
    void Form_Activate();
    void cmdSearch_Click();
    void cmdClose_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();
    void cmdPrint1_Click();
    void gridLog_Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowLogDetails();
    // Fills the list when the search finds rows; false (and the list unchanged) when not.
    bool listLogs(const QVariantList& arguments);
    void searchBy(QVariantList (*arguments)(const QString&, const QString&, const QString&));
    // The date of the box, or "Invalid date!" with the focus in the box.
    bool dateIsReadable(QLineEdit* box);
    void printUserLogs(userlogs::PrintChoice choice);
    void refuseToPrint(const QString& text);
    bool txtSearch_KeyPress(int key);
    void txtSearch_GotFocus();
    void dateBox_Validate(QLineEdit* box);
    void setDatesToToday();
    QString startDate() const;
    QString endDate() const;

    bool m_loaded = false;
};

} // namespace app
