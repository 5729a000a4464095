/*
 * The program's main MDI frame: it builds the menus, toolbar, notice panels and timers, then loads
 * user settings and client rules; on close it closes its child windows, saves the printer and
 * window place and ends the session log. The patient list and the discharge-notice status window
 * are made on first demand and kept. GetSelectedData copies the list's selected patient into the
 * global selection for the commands that follow, and the Window menu is rebuilt from the open
 * child windows each time it opens.
 */
#include "app/frmMain.h"

#include "app/application_title.h"
#include "app/client_menus.h"
#include "app/closing_log.h"
#include "app/patient_list.h"
#include "app/patients.h"
#include "app/printer_setting.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/session_log.h"
#include "app/user_settings.h"
#include "app/vip_indicator.h"
#include "app/window_place.h"
#include "app/window_registry.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "ui/error_boundary.h"
#include "ui/prompts.h"
#include "ui/standard_icon.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVersionNumber>

namespace app {

namespace {

// The timer belongs to owner and is not started; the constructor starts those that run from the
// outset.
QTimer* makeTimer(QObject* owner, const char* name, int interval) {
    auto* timer = new QTimer(owner);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(interval);
    return timer;
}

// Stands in for the discharge-notice status window's controls while no such window exists.
class NoticeStatusStandIn : public DischargeNoticeStatusControls {
public:
    QWidget* cmdOptions(int) override { return &m_option; }
    QWidget* lvwData() override { return &m_list; }

private:
    QWidget m_option;
    QWidget m_list;
};

} // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(mdiArea);

    m_menus = buildMainMenu(menuBar());
    auto* printers = new QActionGroup(this);
    // The group makes the three printer entries exclusive: checking one unchecks the others.
    for (const char* name : {"mnuhpLaserJet", "mnuEpsonFX2180", "mnuOtherPrinter"}) {
        QAction* entry = menu(QString::fromLatin1(name));
        entry->setCheckable(true);
        printers->addAction(entry);
    }
    connect(menu(QStringLiteral("mnuWindow"))->menu(), &QMenu::aboutToShow, this,
            [this] { listChildWindows(); });

    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar = buildToolbar(Toolbar1);
    cmdNotice = new QPushButton(QStringLiteral("Notice"), Toolbar1);
    cmdNotice->setObjectName(QStringLiteral("cmdNotice"));
    // The action addWidget returns is kept, since a widget on a toolbar is shown or hidden through
    // its action.
    m_cmdNoticeAction = Toolbar1->addWidget(cmdNotice);
    setBackColour(cmdNotice, QColor(255, 255, 192));
    setNoticeButtonVisible(false);
    buildNoticePanels();

    // tmrNotice is made but not started here, and MDIForm_Load stops it again; the other four
    // start at once, two each minute and two every 50 ms.
    tmrNotice = makeTimer(this, "tmrNotice", 60000);
    tmrConsolidation = makeTimer(this, "tmrConsolidation", 60000);
    Timer1 = makeTimer(this, "Timer1", 60000);
    Timer2 = makeTimer(this, "Timer2", 50);
    tmrConsolidation1 = makeTimer(this, "tmrConsolidation1", 50);
    connect(tmrNotice, &QTimer::timeout, this, [this] { tmrNotice_Timer(); });
    connect(tmrConsolidation, &QTimer::timeout, this, [this] { tmrConsolidation_Timer(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
    connect(tmrConsolidation1, &QTimer::timeout, this, [this] { tmrConsolidation1_Timer(); });
    for (QTimer* timer : {tmrConsolidation, Timer1, Timer2, tmrConsolidation1})
        timer->start();

    for (auto it = m_toolbar.buttons.cbegin(); it != m_toolbar.buttons.cend(); ++it)
        connect(it.value(), &QAction::triggered, this,
                [this, key = it.key()] { Toolbar1_ButtonClick(key); });
    for (auto it = m_toolbar.reports.cbegin(); it != m_toolbar.reports.cend(); ++it)
        connect(it.value(), &QAction::triggered, this,
                [this, key = it.key()] { Toolbar1_ButtonMenuClick(key); });
    // These buttons exist only once buildNoticePanels ran above; connecting earlier would pass
    // null senders.
    connect(cmdCommunication, &QPushButton::clicked, this, [this] { cmdCommunication_Click(); });
    connect(cmdConsolidate, &QPushButton::clicked, this, [this] { cmdConsolidate_Click(); });
    connect(cmdNotice, &QPushButton::clicked, this, [this] { cmdNotice_Click(); });
    connectMenuCommands();

    // Load runs last, when every widget, timer and connection it may touch exists.
    MDIForm_Load();
}

frmMain::~frmMain() {
    // The shared look-up is cleared only while it still names this frame's list, so one set by
    // another owner is left alone.
    if (m_lookUp && lookUp() == m_lookUp)
        setLookUp(nullptr);
}

void frmMain::buildNoticePanels() {
    // Each panel is a row holding a label and, when given, an information button; every label and
    // button starts hidden.
    const auto panel = [this](const char* name, QLabel* label, QPushButton* button) {
        auto* picture = new QWidget(this);
        picture->setObjectName(QString::fromLatin1(name));
        auto* layout = new QHBoxLayout(picture);
        layout->setContentsMargins(4, 0, 4, 0);
        layout->addWidget(label);
        if (button)
            layout->addWidget(button);
        return picture;
    };
    const auto label = [this](const char* name, const char* caption) {
        auto* l = new QLabel(QString::fromLatin1(caption), this);
        l->setObjectName(QString::fromLatin1(name));
        l->hide();
        return l;
    };
    const auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(ui::standardIcon(QStyle::SP_MessageBoxInformation));
        b->hide();
        return b;
    };
    lblCommunication = label("lblCommunication", "Notice for Billing...");
    cmdCommunication = button("cmdCommunication");
    lblForConsolidation = label("lblForConsolidation", "For Consolidation...");
    cmdConsolidate = button("cmdConsolidate");
    lblVIP = label("lblVIP", "VIP");
    // The workspaces show and colour it without knowing the main window.
    setVipLabel(lblVIP);

    auto* notices = addToolBar(QStringLiteral("Notices"));
    notices->setObjectName(QStringLiteral("Notices"));
    notices->setMovable(false);
    notices->addWidget(panel("Picture1", lblCommunication, cmdCommunication));
    notices->addWidget(panel("Picture2", lblForConsolidation, cmdConsolidate));
    notices->addWidget(panel("Picture3", lblVIP, nullptr));
}

void frmMain::MDIForm_Load() {
    // A version of "2.5.1" titles the window "VELMAR BILLING v.2.5.1"; missing parts read 0, so
    // "3" gives v.3.0.0.
    const QVersionNumber version =
        QVersionNumber::fromString(QCoreApplication::applicationVersion());
    setWindowTitle(QStringLiteral("VELMAR BILLING v.%1.%2.%3")
                       .arg(version.majorVersion())
                       .arg(version.minorVersion())
                       .arg(version.microVersion()));
    LoadUserSettingsMain(gCurrentUser->employeecode(), QStringLiteral("2"), *this);
    // printerMenuFor falls back to the other-printer entry, so some entry is always checked after
    // loading.
    menu(printerMenuFor(gPrinterName))->setChecked(true);

    applyClientMenus(gClientCode, m_menus);
    tmrNotice->stop();
    // Set from the same client code the menu rules just used.
    gIsClientKWJ = gClientCode == QLatin1String("KWJ");
    // The HMO button is added only in this mode and reports through the toolbar button handler
    // under the key ComputeHMO.
    if (gHMOTabular)
        connect(addComputeHMOButton(Toolbar1, m_toolbar), &QAction::triggered, this,
                [this] { Toolbar1_ButtonClick(QStringLiteral("ComputeHMO")); });

    // Null unless the patient list was made before this point.
    if (m_lookUpWindow)
        m_lookUpWindow->show();
}

void frmMain::closeEvent(QCloseEvent* event) {
    // The child windows go first, each with its own unload; one that stays keeps the program.
    // The newest go first, so that a workspace the clerk keeps still has the list under it.
    const QList<QMdiSubWindow*> children = mdiArea->subWindowList(QMdiArea::CreationOrder);
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (!(*child)->close()) {
            event->ignore();
            return;
        }
    }
    // Unload runs only once every child closed, so a kept workspace also stops the saves and the
    // log closing.
    MDIForm_Unload();
    event->accept();
    // Modeless windows outside the frame (report viewers) would keep the program running.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            window->close();
}

void frmMain::MDIForm_Unload() {
    // Nothing here can be tried again: the program closes whatever the database answers.
    const db::ActionPurpose closing(db::Purpose::Close);
    // Guarded alone, so a failed printer save still lets the window place and the session log be
    // written.
    ui::guarded([] { savePrinterName(gPrinterName); });
    saveWindowPlace(*this);
    closeTheSessionsLog(QStringLiteral("Exit program;"),
                        {QStringLiteral("The program closes"), QStringLiteral("this logout"),
                         QStringLiteral("your")});
}

PatientList* frmMain::patientList() {
    if (!m_lookUpWidget) {
        // A window that is not a PatientList is deleted and nullptr returned, so the next call
        // asks the registry again.
        QWidget* window = windows().createWindow(QStringLiteral("frmLookUp"), mdiArea);
        auto* list = dynamic_cast<PatientList*>(window);
        if (!list) {
            delete window;
            return nullptr;
        }
        m_lookUpWindow = mdiArea->addSubWindow(window);
        m_lookUpWidget = window;
        m_lookUp = list;
        setLookUp(list);
    }
    return m_lookUp;
}

void frmMain::maximizeLookUp() {
    // Creates the list when needed; with no list nothing is maximized.
    if (patientList())
        m_lookUpWindow->showMaximized();
}

DischargeNoticeStatusControls& frmMain::dischargeNoticeStatus() {
    if (!m_noticeStatus)
        m_noticeStatus = windows().createWindow(QStringLiteral("frmDischargeNoticeStatus"), this);
    if (auto* controls = dynamic_cast<DischargeNoticeStatusControls*>(m_noticeStatus.data()))
        return *controls;
    if (!m_noticeStatusStandIn)
        m_noticeStatusStandIn = std::make_unique<NoticeStatusStandIn>();
    return *m_noticeStatusStandIn;
}

bool frmMain::GetSelectedData() {
    // Both globals are cleared first, so any failure leaves no patient selected.
    gSelectedHospNum.clear();
    gSelectedIDNum.clear();
    // Only a list patientList already made counts; a disabled one, or one without a selection,
    // falls to the message.
    PatientList* list = m_lookUpWidget ? m_lookUp : nullptr;
    if (list && list->listEnabled()) {
        if (const auto selected = list->selectedPatient()) {
            gSelectedIDNum = selected->admissionNumber;
            gSelectedHospNum = selected->hospNum;
            return true;
        }
    }
    ui::message(applicationTitle(),
                QStringLiteral("Please select patient's record from the grid!\n"
                               "Note: Be sure you have searched records"),
                ui::Icon::Information);
    return false;
}

void frmMain::FormActivate() {
    // A closing workspace hands back no more than the rights row grants.
    LoadVerifyAndReports(gCurrentUser->employeecode(), QStringLiteral("2"), *this);
}

void frmMain::listChildWindows() {
    // "User Logs" stays; what follows it is the list of the last opening.
    QMenu* list = menu(QStringLiteral("mnuWindow"))->menu();
    QAction* userLogs = menu(QStringLiteral("mnuUserLogs"));
    for (QAction* entry : list->actions())
        if (entry != userLogs) {
            list->removeAction(entry);
            delete entry;
        }
    const QList<QMdiSubWindow*> children = mdiArea->subWindowList();
    if (!children.isEmpty())
        list->addSeparator();
    for (QMdiSubWindow* child : children) {
        QAction* entry = list->addAction(child->windowTitle());
        entry->setCheckable(true);
        // The active child is checked; choosing an entry activates that child.
        entry->setChecked(child == mdiArea->activeSubWindow());
        connect(entry, &QAction::triggered, mdiArea,
                [area = mdiArea, child] { area->setActiveSubWindow(child); });
    }
}

} // namespace app
