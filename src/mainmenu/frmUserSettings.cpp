/*
 * Edits which financial actions one user may take, shown as check boxes on one of three pages. A
 * static form type, set before instance() builds the single window, is passed to settingsPage.
 * That picks the one page left enabled, the department used for the user search, and the boxes
 * that open once a user is found. Finding a user fills the ID and name, enables those boxes and
 * ticks them from the user's stored row. OK collects the page's ticks, saves them, refreshes the
 * main window when the row belongs to the signed-in user, and then clears the form for the next
 * user.
 */
#include "mainmenu/frmUserSettings.h"

#include "app/program_state.h"
#include "app/session.h"
#include "app/user_settings.h"
#include "components/current_user.h"
#include "db/db_error.h"
#include "mainmenu/user_settings_rules.h"
#include "mainmenu/user_settings_store.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace mainmenu {

namespace {

// Tracks the one live window. The QPointer reads null once the window is destroyed, and instance()
// then builds a new one.
QPointer<frmUserSettings>& openWindow() {
    static QPointer<frmUserSettings> window;
    return window;
}

// Set through setFormType. The constructor's Form_Load reads it once to pick the page, and later
// searches, loads and saves read it again.
QString& formTypeValue() {
    static QString formType;
    return formType;
}

// Tab captions in page order. The position here is the page number that kOkButtonOfPage, the box
// tables and the saved-message table all use.
const std::array<const char*, 3> kPageCaptions{"CASHIER", "BILLING", "PARS"};
// optOptions of each page: OK, then Cancel.
constexpr std::array<int, 3> kOkButtonOfPage{2, 0, 4};

const QString kSearchPrompt =
    QStringLiteral("Please enter Employee ID or First Few Letters of Last Name to Search.");

// Maps an optOptions index back to its page: 2 gives page 0, 0 gives page 1 and 4 gives page 2.
// Any Cancel index (1, 3 or 5) gives -1, which optOptions_Click treats as close.
int pageOfOkButton(int index) {
    for (int page = 0; page < 3; ++page)
        if (kOkButtonOfPage[page] == index)
            return page;
    return -1;
}

} // namespace

frmUserSettings* frmUserSettings::instance(QWidget* parent) {
    if (!openWindow())
        openWindow() = new frmUserSettings(parent);
    return openWindow();
}

void frmUserSettings::setFormType(const QString& formType) {
    formTypeValue() = formType;
}

QString frmUserSettings::FormType() {
    return formTypeValue();
}

frmUserSettings::frmUserSettings(QWidget* parent)
    : QDialog(parent), m_mainWindow(dynamic_cast<app::MainWindowControls*>(parent)) {
    setObjectName(QStringLiteral("frmUserSettings"));
    setWindowTitle(QStringLiteral("Financial User Settings"));

    fmeUser = ui::named(new QGroupBox(QStringLiteral(" USER INFO "), this), "fmeUser");
    Label1 = ui::named(new QLabel(QStringLiteral(" User ID"), fmeUser), "Label1");
    // txtFileValue[0] holds the typed ID or search text, and txtFileValue[1] holds the name of the
    // employee found.
    for (int i = 0; i < 2; ++i)
        txtFileValue[i] = ui::named(new QLineEdit(fmeUser), "txtFileValue", i);
    cmdHeld = ui::named(new QPushButton(QStringLiteral("..."), fmeUser), "cmdHeld");
    auto* user = new QHBoxLayout(fmeUser);
    user->addWidget(Label1);
    user->addWidget(txtFileValue[0]);
    user->addWidget(cmdHeld);
    user->addWidget(txtFileValue[1], 1);

    tabSettings = ui::named(new QTabWidget(this), "tabSettings");
    std::array<QGridLayout*, 3> grids{};
    std::array<QWidget*, 3> pages{};
    for (int page = 0; page < 3; ++page) {
        pages[page] = new QWidget(tabSettings);
        grids[page] = new QGridLayout;
        auto* layout = new QVBoxLayout(pages[page]);
        layout->addLayout(grids[page]);
        layout->addStretch();
        tabSettings->addTab(pages[page], QString::fromLatin1(kPageCaptions[page]));
    }
    // Places boxes two to a row in the order they arrive: the n-th widget of a grid goes to row
    // n/2, column n%2. For example, the third box (n=2) lands at row 1, column 0.
    const auto addBox = [&](int page, QCheckBox* check) {
        const int n = grids[page]->count();
        grids[page]->addWidget(check, n / 2, n % 2);
    };
    // Each page's Check All box is added before that page's settings boxes, so it takes the
    // top-left cell.
    for (const CheckAllBox& all : checkAllBoxes()) {
        chkCashier[all.index] = ui::named(new QCheckBox(QStringLiteral("Check All"), pages[all.page]),
                                          "chkCashier", all.index);
        addBox(all.page, chkCashier[all.index]);
        connect(chkCashier[all.index], &QCheckBox::toggled, this,
                [this, index = all.index](bool ticked) { checkAll(index, ticked); });
    }
    for (const SettingsBox& b : settingsBoxes()) {
        auto* check = new QCheckBox(QString::fromLatin1(b.caption), pages[b.page]);
        // The reset box is kept outside chkCashier, and box() maps its index back to it.
        if (b.index == kChkResetPartation)
            chkResetPartation = ui::named(check, "chkResetPartation");
        else
            chkCashier[b.index] = ui::named(check, "chkCashier", b.index);
        addBox(b.page, check);
    }
    // Each page gets its own OK and Cancel pair at indexes ok and ok+1; page 2, for example, gets
    // optOptions[4] and optOptions[5].
    for (int page = 0; page < 3; ++page) {
        const int ok = kOkButtonOfPage[page];
        optOptions[ok] = ui::named(new QPushButton(QStringLiteral("&OK"), pages[page]),
                                   "optOptions", ok);
        optOptions[ok + 1] = ui::named(new QPushButton(QStringLiteral("&Cancel"), pages[page]),
                                       "optOptions", ok + 1);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        for (int i : {ok, ok + 1}) {
            optOptions[i]->setFlat(true);
            // Turning off auto-default stops these flat buttons from becoming the dialog's default
            // button when they take the focus.
            optOptions[i]->setAutoDefault(false);
            buttons->addWidget(optOptions[i]);
            connect(optOptions[i], &QPushButton::clicked, this,
                    [this, i] { ui::guarded([&] { optOptions_Click(i); }); });
        }
        // The page layout is the QVBoxLayout made in the first loop, so the button row sits below
        // the stretch.
        static_cast<QVBoxLayout*>(pages[page]->layout())->addLayout(buttons);
    }

    Label3 = ui::named(
        new QLabel(QStringLiteral("Select the desired options by clicking on the Check Box then "
                                  "Click OK or Press Alt + O to save changes otherwise Click "
                                  "Cancel or Press Alt + C to Close Form."),
                   this),
        "Label3");
    Label3->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fmeUser);
    layout->addWidget(tabSettings);
    layout->addWidget(Label3);

    connect(txtFileValue[0], &QLineEdit::returnPressed, this,
            [this] { ui::guarded([&] { txtFileValue_KeyPress(); }); });
    connect(cmdHeld, &QPushButton::clicked, this,
            [this] { ui::guarded([&] { txtFileValue_KeyPress(); }); });
    for (QLineEdit* box : txtFileValue)
        connect(box, &QLineEdit::textChanged, this, [this] { txtFileValue_Change(); });
    cmdHeld->setAutoDefault(false);
    // Runs during construction, so it uses whatever form type was set before instance() was first
    // called.
    Form_Load();
}

frmUserSettings::~frmUserSettings() = default;

// Every index except kChkResetPartation is a chkCashier slot.
QCheckBox* frmUserSettings::box(int index) const {
    return index == kChkResetPartation ? chkResetPartation : chkCashier[index];
}

void frmUserSettings::Form_Load() {
    for (int page = 0; page < 3; ++page)
        tabSettings->setTabEnabled(page, false);
    if (const auto page = settingsPage(FormType()).page) {
        tabSettings->setTabEnabled(*page, true);
        tabSettings->setCurrentIndex(*page);
    }
    EnableSettings(false);
}

void frmUserSettings::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    txtFileValue[0]->setFocus();
}

void frmUserSettings::txtFileValue_KeyPress() {
    // Blank or whitespace-only text only shows the prompt; no query is made.
    if (txtFileValue[0]->text().trimmed().isEmpty()) {
        ui::message(QStringLiteral("Information"), kSearchPrompt, ui::Icon::Information);
        txtFileValue[0]->setFocus();
        return;
    }
    // The search is limited to the page's department and yields one employee or nothing.
    const auto found = searchFinancialUser(app::session(), settingsPage(FormType()).department,
                                           txtFileValue[0]->text());
    if (!found) {
        ui::message(QStringLiteral("Message"), QStringLiteral("Employee(s) not found."),
                    ui::Icon::Critical);
        txtFileValue[0]->clear();
        txtFileValue[0]->setFocus();
        return;
    }
    txtFileValue[0]->setText(found->employeeId);
    txtFileValue[1]->setText(found->employeeName);
    EnableSettings(true);
    // The ticks are loaded after EnableSettings, because enabling also unticks every box it opens;
    // loading first would lose the stored ticks.
    LoadSettings(txtFileValue[0]->text());
}

void frmUserSettings::txtFileValue_Change() {
    // Only clearing the ID to blank disables the boxes; any other edit leaves them as they are.
    if (!txtFileValue[0]->text().trimmed().isEmpty())
        return;
    txtFileValue[1]->clear();
    EnableSettings(false);
}

void frmUserSettings::LoadSettings(const QString& userId) {
    const SettingsPage page = settingsPage(FormType());
    if (!page.page)
        return;
    // A user without a row holds no right: the previous user's ticks must not stay.
    const auto row = loadSettingsRow(app::session(), userId, page.kind);
    // Only boxes on this page are set, and with no row every one of them is unticked.
    for (const SettingsBox& b : settingsBoxes())
        if (b.page == *page.page)
            box(b.index)->setChecked(row && row->value(QLatin1String(b.column)));
}

void frmUserSettings::EnableSettings(bool enable) {
    // Each box is also unticked, so both enabling and disabling start from a blank page.
    for (int index : settingsPage(FormType()).enableBoxes) {
        box(index)->setEnabled(enable);
        box(index)->setChecked(false);
    }
    // optOptions[0] is the OK button of page 1.
    optOptions[0]->setEnabled(enable);
}

// Sets every box listed under the given Check All box, so unticking Check All unticks them all.
void frmUserSettings::checkAll(int checkAllIndex, bool ticked) {
    for (const CheckAllBox& all : checkAllBoxes())
        if (all.index == checkAllIndex)
            for (int index : all.boxes)
                box(index)->setChecked(ticked);
}

void frmUserSettings::optOptions_Click(int index) {
    const int page = pageOfOkButton(index);
    // Cancel on any page closes the window without saving.
    if (page < 0) {
        close();
        return;
    }
    // Keyed by box index and limited to this page's boxes.
    QHash<int, bool> ticks;
    for (const SettingsBox& b : settingsBoxes())
        if (b.page == page)
            ticks.insert(b.index, box(b.index)->isChecked());
    const QString userId = txtFileValue[0]->text();
    // A database failure shows a warning and returns, leaving the user and the ticks on screen.
    try {
        saveUserSettings(app::session(), saveArguments(userId, page, ticks));
    } catch (const db::DbError& e) {
        ui::message(QStringLiteral("Warning!"), ui::saveFailureText(e), ui::Icon::Critical);
        return;
    }
    static const std::array<const char*, 3> saved{"Cashier", "Billing", "PARS"};
    ui::message(QStringLiteral("Message"),
                QStringLiteral("%1 Settings has been successfully saved.").arg(saved[page]),
                ui::Icon::Information);
    // The main window's settings are reloaded only when the saved row belongs to the signed-in
    // user.
    if (m_mainWindow && isOwnRow(userId, app::gCurrentUser->employeecode()))
        app::LoadUserSettingsMain(userId, kindOfPage(page), *m_mainWindow);
    txtFileValue[0]->clear();
    txtFileValue[1]->clear();
    // Clears the page's Check All boxes; EnableSettings then unticks the settings boxes.
    for (const CheckAllBox& all : checkAllBoxes())
        if (all.page == page)
            chkCashier[all.index]->setChecked(false);
    EnableSettings(false);
    txtFileValue[0]->setFocus();
}

} // namespace mainmenu
