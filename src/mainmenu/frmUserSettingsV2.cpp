/*
 * Edits one user's access rights as a checked list. The constructor fills the list with every
 * access type of the kind in m_kind, and each item keeps its type name behind a "|" in kKeyRole.
 * Searching a user fills the ID and name and ticks the items whose names the stored access marks
 * true. Save turns the list into name and tick pairs, stores them, refreshes the main window for
 * the signed-in user, and closes. A tab click clears the user and rebuilds the list from the
 * database.
 */
#include "mainmenu/frmUserSettingsV2.h"

#include "app/application_title.h"
#include "app/session.h"
#include "app/program_state.h"
#include "app/user_settings.h"
#include "components/current_user.h"
#include "mainmenu/user_settings_rules.h"
#include "mainmenu/user_settings_store.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "ui/twips.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>

namespace mainmenu {

namespace {

const QString kCaption = QStringLiteral("User & System Settings");
// Items carry "|" and the access type's name, as the list's keys.
constexpr int kKeyRole = Qt::UserRole;

// Tracks the single live window. Once it is destroyed the QPointer reads null, and instance()
// makes a new one.
QPointer<frmUserSettingsV2>& openWindow() {
    static QPointer<frmUserSettingsV2> window;
    return window;
}

} // namespace

frmUserSettingsV2* frmUserSettingsV2::instance(QWidget* parent) {
    if (!openWindow())
        openWindow() = new frmUserSettingsV2(parent);
    return openWindow();
}

frmUserSettingsV2::frmUserSettingsV2(QWidget* parent)
    : QDialog(parent), m_mainWindow(dynamic_cast<app::MainWindowControls*>(parent)) {
    setObjectName(QStringLiteral("frmUserSettingsV2"));
    setWindowTitle(kCaption);

    TabSetting = ui::named(new QTabWidget(this), "TabSetting");
    auto* page = new QWidget(TabSetting);
    TabSetting->addTab(page, QStringLiteral("User Access"));
    txtUserID = ui::named(new QLineEdit(page), "txtUserID");
    txtUser = ui::named(new QLineEdit(page), "txtUser");
    lvwAccess = ui::named(new QTreeWidget(page), "lvwAccess");
    lvwAccess->setColumnCount(1);
    lvwAccess->setHeaderLabels({QString()});
    // The width is given in twips and converted to pixels.
    lvwAccess->setColumnWidth(0, 10000 / ui::kTwipsPerPixel);
    lvwAccess->setRootIsDecorated(false);
    // The filter sits on the viewport, which receives the clicks on items, so lvwAccess_Click runs
    // on each mouse release in the list.
    lvwAccess->viewport()->installEventFilter(this);
    optCheck[0] = ui::named(new QRadioButton(QStringLiteral("Check All"), page), "optCheck", 0);
    optCheck[1] = ui::named(new QRadioButton(QStringLiteral("Uncheck All"), page), "optCheck", 1);
    cmdSave = ui::named(new QPushButton(QStringLiteral("&Save"), this), "cmdSave");
    cmdExit = ui::named(new QPushButton(QStringLiteral("&Close"), this), "cmdExit");
    for (QPushButton* button : {cmdSave, cmdExit})
        button->setAutoDefault(false);
    auto* rights = new QLabel(QStringLiteral("Access Rights"), page);
    rights->setToolTip(QStringLiteral("CLASSIFIED BY TRANSACTION / PROGRAM PROCESS. "));

    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Search User"), page), 0, 0);
    grid->addWidget(txtUserID, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("User"), page), 1, 0);
    grid->addWidget(txtUser, 1, 1);
    grid->addWidget(rights, 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Toggle checkbox to  EDIT Access Rights"), page), 2,
                    1);
    grid->addWidget(lvwAccess, 3, 0, 1, 2);
    auto* ticks = new QHBoxLayout;
    ticks->addWidget(optCheck[0]);
    ticks->addWidget(optCheck[1]);
    ticks->addStretch();
    grid->addLayout(ticks, 4, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabSetting);
    layout->addLayout(buttons);

    connect(txtUserID, &QLineEdit::returnPressed, this,
            [this] { ui::guarded([&] { txtUserID_KeyPress(); }); });
    connect(optCheck[0], &QRadioButton::clicked, this, [this] { setAllTicks(true); });
    connect(optCheck[1], &QRadioButton::clicked, this, [this] { setAllTicks(false); });
    // A click on the current tab counts too.
    connect(TabSetting->tabBar(), &QTabBar::tabBarClicked, this,
            [this] { ui::guarded([&] { TabSetting_Click(); }); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { ui::guarded([&] { cmdSave_Click(); }); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::close);

    // Set before LoadAccessTypes, which reads it; later loads and saves use the same kind.
    m_kind = QStringLiteral("2");
    // If loading the list fails, the message is shown and the window stays open with whatever
    // items were already added.
    try {
        LoadAccessTypes();
    } catch (const std::exception& e) {
        ui::message(app::applicationTitle(), QString::fromLocal8Bit(e.what()), ui::Icon::Critical);
    }
}

frmUserSettingsV2::~frmUserSettingsV2() = default;

bool frmUserSettingsV2::eventFilter(QObject* watched, QEvent* event) {
    // Runs the click handler and then passes the event on, so the release still reaches the list.
    if (watched == lvwAccess->viewport() && event->type() == QEvent::MouseButtonRelease)
        lvwAccess_Click();
    return QDialog::eventFilter(watched, event);
}

void frmUserSettingsV2::LoadAccessTypes() {
    for (const AccessType& type : loadAccessTypes(app::session(), m_kind)) {
        auto* item = new QTreeWidgetItem(lvwAccess, {type.description});
        item->setData(0, kKeyRole, QStringLiteral("|") + type.name);
        item->setCheckState(0, Qt::Unchecked);
    }
}

void frmUserSettingsV2::txtUserID_KeyPress() {
    if (txtUserID->text().trimmed().isEmpty()) {
        ui::message(QStringLiteral("Information"),
                    QStringLiteral("Please enter Employee ID or First Few Letters of Last Name "
                                   "to Search."),
                    ui::Icon::Information);
        txtUserID->setFocus();
        return;
    }
    // The search uses a fixed department code rather than one taken from a page table.
    const auto found = searchFinancialUser(app::session(), QStringLiteral("47"), txtUserID->text());
    if (!found) {
        ui::message(QStringLiteral("Message"), QStringLiteral("Employee(s) not found."),
                    ui::Icon::Critical);
        txtUserID->clear();
        txtUser->setFocus();
        return;
    }
    txtUserID->setText(found->employeeId);
    txtUser->setText(found->employeeName);
    LoadUserAccess();
}

void frmUserSettingsV2::LoadUserAccess() {
    const auto access = loadUserAccess(app::session(), txtUserID->text(), m_kind);
    // Rights the procedure does not name are not held: the previous user's ticks must go.
    for (int i = 0; i < lvwAccess->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvwAccess->topLevelItem(i);
        // Removing "|" turns "|X" back into the type name X, which is the key into the access map.
        const QString name = item->data(0, kKeyRole).toString().remove(QLatin1Char('|'));
        // A name missing from the map reads as false, so that item is unticked.
        item->setCheckState(0, access.value(name) ? Qt::Checked : Qt::Unchecked);
    }
}

void frmUserSettingsV2::setAllTicks(bool ticked) {
    for (int i = 0; i < lvwAccess->topLevelItemCount(); ++i)
        lvwAccess->topLevelItem(i)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

void frmUserSettingsV2::lvwAccess_Click() {
    // Each click checks again that both the ID and the name are filled; if either is blank, the
    // list is disabled.
    lvwAccess->setEnabled(!txtUser->text().trimmed().isEmpty() &&
                          !txtUserID->text().trimmed().isEmpty());
}

void frmUserSettingsV2::TabSetting_Click() {
    // ResetAccess empties the list, so the access types are loaded again from the database into a
    // fresh list.
    ResetAccess();
    cmdSave->setEnabled(true);
    LoadAccessTypes();
}

void frmUserSettingsV2::cmdSave_Click() {
    // The window closes after every save attempt, including one refused for a blank user.
    SaveAccessRights();
    close();
}

void frmUserSettingsV2::SaveAccessRights() {
    if (txtUser->text().trimmed().isEmpty() || txtUserID->text().trimmed().isEmpty()) {
        ui::message(kCaption, QStringLiteral("Unable to set restrictions to blank User ID."),
                    ui::Icon::Information);
        return;
    }
    const QString userId = txtUserID->text();
    QList<QPair<QString, bool>> ticks;
    for (int i = 0; i < lvwAccess->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvwAccess->topLevelItem(i);
        // Every item is sent with its tick state, whether ticked or not.
        ticks.push_back({item->data(0, kKeyRole).toString().remove(QLatin1Char('|')),
                         item->checkState(0) == Qt::Checked});
    }
    // The billing message and the clearing of the form happen only when the save created a row.
    // The main window refresh, the confirmation and ResetAccess follow in every case.
    if (saveAccessRights(app::session(), userId, ticks) == AccessSave::RowCreated) {
        ui::message(QStringLiteral("Message"),
                    QStringLiteral("Billing Settings has been successfully saved."),
                    ui::Icon::Information);
        txtUserID->clear();
        txtUser->clear();
        setAllTicks(false);
        txtUserID->setFocus();
    }
    // userId was copied before the boxes were cleared above, so this check still uses the saved
    // user.
    if (m_mainWindow && isOwnRow(userId, app::gCurrentUser->employeecode()))
        app::LoadUserSettingsMain(userId, m_kind, *m_mainWindow);
    ui::message(kCaption, QStringLiteral("Access restrictions has been set."),
                ui::Icon::Information);
    // This also empties the list; within this class only TabSetting_Click refills it.
    ResetAccess();
}

void frmUserSettingsV2::ResetAccess() {
    txtUserID->clear();
    txtUser->clear();
    setAllTicks(false);
    lvwAccess->setEnabled(false);
    txtUserID->setEnabled(true);
    lvwAccess->clear();
}

} // namespace mainmenu
