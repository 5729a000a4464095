#pragma once

#include "app/main_menu.h"
#include "app/main_toolbar.h"
#include "app/notice_pulse.h"
#include "app/polls.h"
#include "app/report_dates.h"
#include "app/toolbar_commands.h"
#include "app/user_settings_controls.h"

#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QTimer;
class QToolBar;

namespace app {

class PatientList;

// The program's main window: menus, toolbar, notice buttons and polls around the MDI area
// that holds the patient list and the billing workspaces. Making it runs its load; closing it
// closes the child windows, then ends the session.
class frmMain : public QMainWindow,
                public MainWindowControls,
                public ReportDates,
                private ToolbarServices {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    QMdiArea* mdiArea;
    QToolBar* Toolbar1;
    QPushButton* cmdNotice;
    QLabel* lblCommunication;
    QPushButton* cmdCommunication;
    QLabel* lblForConsolidation;
    QPushButton* cmdConsolidate;
    QLabel* lblVIP;
    QTimer* tmrNotice;
    QTimer* tmrConsolidation;
    QTimer* Timer1;
    QTimer* Timer2;
    QTimer* tmrConsolidation1;

    // cmdNotice shows through its place on the toolbar.
    bool cmdNoticeVisible() const;

    // A menu entry by its name.
    QAction* menu(const QString& name) const { return m_menus.value(name); }

    // ReportDates: written by the report date dialogs, read by the menu commands after they
    // close.
    QDate StartDate() const override { return m_startDate; }
    void setStartDate(const QDate& date) override { m_startDate = date; }
    QDate EndDate() const override { return m_endDate; }
    void setEndDate(const QDate& date) override { m_endDate = date; }
    qint16 CutOff() const override { return m_cutOff; }
    void setCutOff(qint16 cutOff) override { m_cutOff = cutOff; }
    QString PerItem() const override { return m_perItem; }
    void setPerItem(const QString& perItem) override { m_perItem = perItem; }

    // Takes the list's selected row into gSelectedIDNum and gSelectedHospNum.
    bool GetSelectedData() override;
    // Sets Verification and Reports (menus and buttons) again as the user's rights row allows.
    void FormActivate();

    void Toolbar1_ButtonClick(const QString& key);
    void Toolbar1_ButtonMenuClick(const QString& key);
    void cmdCommunication_Click();
    void cmdConsolidate_Click();
    void cmdNotice_Click();
    // The polls: a failed one changes nothing.
    void Timer1_Timer();
    void tmrConsolidation_Timer();
    void tmrNotice_Timer();
    // The pulse of the two notice buttons.
    void Timer2_Timer();
    void tmrConsolidation1_Timer();

    // MainWindowControls
    QAction* mnuVerification() override { return menu(QStringLiteral("mnuVerification")); }
    QAction* mnuReports() override { return menu(QStringLiteral("mnuReports")); }
    QAction* mnuBuildFile() override { return menu(QStringLiteral("mnuBuildFile")); }
    QAction* toolbarButton(const QString& key) override { return m_toolbar.buttons.value(key); }
    DischargeNoticeStatusControls& dischargeNoticeStatus() override;
    void maximizeLookUp() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildNoticePanels();
    void connectMenuCommands();
    void MDIForm_Load();
    void MDIForm_Unload();
    PatientList* patientList();
    void setNoticeButtonVisible(bool visible);
    void listChildWindows();

    // The main-menu commands this window runs itself.
    void choosePrinter(const QString& printerName);
    void mnuUserLogs_Click();
    void mnuStandBy_Click();

    // ToolbarServices
    bool isConsolidated(const QString& idNum) override;
    void dischargeAllOutPatients() override;
    bool unconsolidateAccount(const QString& idNum, const QString& hospNum) override;
    void appendRemark(const QString& remark) override;
    void openWindow(const QString& name, const WindowProperties& properties,
                    Showing showing) override;
    void showRoomRates() override;
    void runMenuCommand(const QString& handler) override;

    MenuActions m_menus;
    ToolbarActions m_toolbar;
    QAction* m_cmdNoticeAction = nullptr;
    QHash<QString, std::function<void()>> m_commands;
    NoticePulse m_pulse;
    // Stopped before the buttons its answers show, children of the window, are gone.
    std::unique_ptr<PollThread> m_polls = std::make_unique<PollThread>();
    QPointer<QWidget> m_lookUpWidget;
    PatientList* m_lookUp = nullptr;
    QPointer<QMdiSubWindow> m_lookUpWindow;
    QPointer<QWidget> m_noticeStatus;
    std::unique_ptr<DischargeNoticeStatusControls> m_noticeStatusStandIn;
    QDate m_startDate;
    QDate m_endDate;
    qint16 m_cutOff = 0;
    QString m_perItem;
};

// The back colour of a notice button.
QColor backColour(const QWidget* button);
void setBackColour(QWidget* button, const QColor& colour);

} // namespace app
