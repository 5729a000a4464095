/*
 * Shows a dialog that lists login sessions for a date range, shows the details of one login and
 * prints a user-log report. The constructor builds and lays out the widgets and wires each button
 * through ui::connectGuarded. On the first show, Form_Load logs the opening, fills both date boxes
 * with today's date and picks the user ID search, and Form_Activate then lists that range. A
 * search checks both date boxes and their order, then replaces the grid through listLogs. Clicking
 * a row fetches that login again to fill the detail boxes, and the frPrint panel chooses which of
 * three report scopes to print.
 */
#include "app/frmUserLogs.h"

#include "app/application_title.h"
#include "app/patients.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/text_helpers.h"
#include "base/dates.h"
#include "report/report_service.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/key_filter.h"
#include "ui/prompts.h"

#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace app {

namespace {

// Character codes that keyCode reports for the editing keys, so the filter and txtSearch_KeyPress
// can tell them apart from typed characters.
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEsc = 27;

// Column indexes of gridLog in header order. listLogs fills the cells in this same order, so
// adding a column means changing the header labels and that cell list together.
enum GridColumn {
    FixedColumn,
    EmployeeColumn,
    NameColumn,
    LoginColumn,
    LogoutColumn,
    RemarksColumn
};

// Passes the constructor arguments first and the parent last, as Qt widget constructors such as
// QPushButton(text, parent) expect, so the parent owns and later deletes the widget.
template <typename Widget, typename... Args>
Widget* named(QWidget* parent, const QString& objectName, Args&&... args) {
    auto* widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(objectName);
    return widget;
}

QLineEdit* dateBox(QWidget* parent, const QString& objectName) {
    auto* box = named<QLineEdit>(parent, objectName);
    // Each 9 is a required digit. setDatesToToday writes base::usDate text into these boxes, so
    // that text has to fit this mask.
    box->setInputMask(QStringLiteral("99/99/9999"));
    return box;
}

QLineEdit* detailBox(QWidget* parent, const QString& objectName) {
    auto* box = named<QLineEdit>(parent, objectName);
    // These boxes are filled only by ShowLogDetails and emptied only by Clear_Fields.
    box->setReadOnly(true);
    return box;
}

// The character code a key press gives a text box; 0 for keys that type nothing.
int keyCode(const QKeyEvent& event) {
    // Named keys map to fixed codes, Enter or Return to 13 and Escape to 27. Any other key gives
    // the code of its one printable character, so 'a' gives 97. Keys with no text or several
    // characters give 0, which the filter leaves to Qt.
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kEnter;
    case Qt::Key_Backspace:
        return kBackspace;
    case Qt::Key_Tab:
        return kTab;
    case Qt::Key_Escape:
        return kEsc;
    default:
        return event.text().size() == 1 && event.text()[0].isPrint() ? event.text()[0].unicode()
                                                                     : 0;
    }
}

// Keeps only the date part of base::parseDateTime's result, or nullopt when the text does not
// parse.
std::optional<QDate> readDate(const QString& text) {
    const auto parsed = base::parseDateTime(text);
    return parsed ? std::optional<QDate>(parsed->date()) : std::nullopt;
}

} // namespace

frmUserLogs::frmUserLogs(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmUserLogs"));
    setWindowTitle(QStringLiteral("User Logs Viewer"));

    txtStartDate = dateBox(this, QStringLiteral("txtStartDate"));
    txtEndDate = dateBox(this, QStringLiteral("txtEndDate"));
    cmdUserID = named<QRadioButton>(this, QStringLiteral("cmdUserID"), QStringLiteral("USER ID"));
    cmdIDnum = named<QRadioButton>(this, QStringLiteral("cmdIDnum"), QStringLiteral("IDNUM"));
    txtSearch = named<QLineEdit>(this, QStringLiteral("txtSearch"));
    cmdSearch = named<QPushButton>(this, QStringLiteral("cmdSearch"), QStringLiteral("SEARCH"));
    // Stays disabled until txtSearch first takes the focus, when txtSearch_GotFocus enables it;
    // nothing in this file disables it again.
    cmdSearch->setEnabled(false);

    // Starts with six columns and no rows; listLogs sets the row count.
    gridLog = named<QTableWidget>(this, QStringLiteral("gridLog"), 0, 6);
    gridLog->setHorizontalHeaderLabels({QString(), QStringLiteral("EmployeeID"),
                                        QStringLiteral("Name"), QStringLiteral("LoginDate"),
                                        QStringLiteral("LogoutDate"), QStringLiteral("Remarks")});
    gridLog->verticalHeader()->hide();
    // Read-only, whole-row, single selection, so currentRow names one login for ShowLogDetails.
    gridLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridLog->setSelectionMode(QAbstractItemView::SingleSelection);
    // The blank first column, logout and remarks stay hidden; ShowLogDetails shows logout and
    // remarks from a fresh query.
    for (int column : {FixedColumn, LogoutColumn, RemarksColumn})
        gridLog->setColumnHidden(column, true);
    gridLog->setColumnWidth(EmployeeColumn, 100);
    gridLog->setColumnWidth(NameColumn, 267);
    gridLog->setColumnWidth(LoginColumn, 300);

    txtUserID = detailBox(this, QStringLiteral("txtUserID"));
    txtName = detailBox(this, QStringLiteral("txtName"));
    txtLogin = detailBox(this, QStringLiteral("txtLogin"));
    txtLogout = detailBox(this, QStringLiteral("txtLogout"));
    txtActivities = named<QPlainTextEdit>(this, QStringLiteral("txtActivities"));
    txtActivities->setReadOnly(true);

    cmdClear = named<QPushButton>(this, QStringLiteral("cmdClear"), QStringLiteral("CLEAR"));
    // Captioned REFRESH: cmdClose_Click logs " Cancel;" and lists again through Form_Activate; the
    // dialog stays open.
    cmdClose = named<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("REFRESH"));
    cmdPrint = named<QPushButton>(this, QStringLiteral("cmdPrint"), QStringLiteral("PRINT"));

    frPrint = named<QGroupBox>(this, QStringLiteral("frPrint"), QStringLiteral("PRINTING OPTIONS"));
    optAll = named<QRadioButton>(frPrint, QStringLiteral("optAll"),
                                 QStringLiteral("Print All User Logs"));
    optUser =
        named<QRadioButton>(frPrint, QStringLiteral("optUser"), QStringLiteral("Print User Logs"));
    optSelect = named<QRadioButton>(frPrint, QStringLiteral("optSelect"),
                                    QStringLiteral("Print Selected User Log"));
    // Print All User Logs is the starting choice, so one of the three options is always checked.
    optAll->setChecked(true);
    cmdPrint1 = named<QPushButton>(frPrint, QStringLiteral("cmdPrint1"), QStringLiteral("PRINT"));
    cmdCancel = named<QPushButton>(frPrint, QStringLiteral("cmdCancel"), QStringLiteral("CANCEL"));
    // The print panel appears on PRINT. CANCEL, a refused request and a finished print each hide
    // it again.
    frPrint->hide();

    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("Login Date"), this));
    range->addWidget(txtStartDate);
    range->addWidget(txtEndDate);
    range->addSpacing(12);
    range->addWidget(cmdUserID);
    range->addWidget(cmdIDnum);
    range->addStretch();
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search by User ID:"), this));
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(cmdSearch);

    auto* details = new QFormLayout;
    details->addRow(QStringLiteral("User ID"), txtUserID);
    details->addRow(QStringLiteral("User Name"), txtName);
    details->addRow(QStringLiteral("Login Date"), txtLogin);
    details->addRow(QStringLiteral("Logout Date"), txtLogout);
    details->addRow(QStringLiteral("Activities"), txtActivities);

    auto* printChoices = new QVBoxLayout(frPrint);
    printChoices->addWidget(optAll);
    printChoices->addWidget(optUser);
    printChoices->addWidget(optSelect);
    auto* printButtons = new QHBoxLayout;
    printButtons->addWidget(cmdPrint1);
    printButtons->addWidget(cmdCancel);
    printChoices->addLayout(printButtons);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClear);
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdPrint);

    auto* list = new QVBoxLayout;
    list->addWidget(new QLabel(
        QStringLiteral("To view details of the user logs, click on the item below."), this));
    list->addWidget(gridLog, 1);
    auto* side = new QVBoxLayout;
    side->addLayout(details);
    side->addWidget(frPrint);
    side->addStretch();
    auto* body = new QHBoxLayout;
    body->addLayout(list, 3);
    body->addLayout(side, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(range);
    layout->addLayout(searchRow);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(1100, 600);

    // eventFilter tells these three boxes apart by pointer: txtSearch gets key and focus handling,
    // and the date boxes get checked when they lose the focus.
    for (QWidget* watched : {static_cast<QWidget*>(txtSearch), static_cast<QWidget*>(txtStartDate),
                             static_cast<QWidget*>(txtEndDate)})
        watched->installEventFilter(this);
    for (QLineEdit* dateBox : {txtStartDate, txtEndDate})
        ui::filterKeys(dateBox, ui::KeyRules().movingOnWithEnter());
    ui::connectGuarded(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    ui::connectGuarded(cmdClear, &QPushButton::clicked, this, [this] { Clear_Fields(); });
    ui::connectGuarded(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    ui::connectGuarded(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    ui::connectGuarded(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    ui::connectGuarded(cmdPrint1, &QPushButton::clicked, this, [this] { cmdPrint1_Click(); });
    // A cell click makes that row current before gridLog_Click reads currentRow.
    ui::connectGuarded(gridLog, &QTableWidget::cellClicked, this, [this] { gridLog_Click(); });
    // The heading row is no login: a click there only empties the details.
    ui::connectGuarded(gridLog->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        // With no current index, currentRow is -1, so ShowLogDetails stops right after emptying
        // the fields.
        gridLog->setCurrentIndex(QModelIndex());
        gridLog_Click();
    });
}

void frmUserLogs::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // m_loaded limits Form_Load and Form_Activate to the first show. Form_Load runs first so that
    // the boxes hold today's date and the first listing shows today's logins.
    if (m_loaded)
        return;
    m_loaded = true;
    ui::guarded([this] {
        Form_Load();
        Form_Activate();
    });
}

void frmUserLogs::Form_Load() {
    // Writes the opening of this window to the log under the signed-in employee's code.
    gPatients.Update_LogFile(gEmployeeCode, QStringLiteral("Open User Logs;"));
    setDatesToToday();
    cmdUserID->setChecked(true);
}

void frmUserLogs::Form_Activate() {
    // Lists the range typed in the boxes and then resets them. After a search over a month,
    // REFRESH lists that month again and then shows today in both boxes. When nothing is found,
    // the grid keeps its earlier rows.
    listLogs(userlogs::rangeArguments(startDate(), endDate()));
    setDatesToToday();
}

void frmUserLogs::setDatesToToday() {
    const QString today = base::usDate(QDate::currentDate());
    txtStartDate->setText(today);
    txtEndDate->setText(today);
}

QString frmUserLogs::startDate() const {
    // Both dates are always read through userlogs::dateBoxText, so searching, printing and
    // validation see the same text.
    return userlogs::dateBoxText(txtStartDate->text());
}

QString frmUserLogs::endDate() const {
    return userlogs::dateBoxText(txtEndDate->text());
}

bool frmUserLogs::listLogs(const QVariantList& arguments) {
    // The busy cursor lasts while the query runs and the grid fills.
    const ui::BusyCursor busy;
    const QVector<userlogs::LogRow> rows = userlogs::search(session(), arguments);
    // On an empty result the grid is left untouched and the caller decides what to tell the user.
    if (rows.isEmpty())
        return false;
    // clearContents followed by setRowCount drops rows beyond the new count and gives every cell a
    // fresh item.
    gridLog->clearContents();
    gridLog->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const userlogs::LogRow& row = rows[r];
        // The blank first cell fills the hidden FixedColumn, and the rest follow GridColumn order.
        const QStringList cells{QString(),     row.employeeId, row.name,
                                row.loginDate, row.logoutDate, row.remarks};
        for (int c = 0; c < cells.size(); ++c)
            gridLog->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // After a refill no row is current, so currentRow reads -1 until the user clicks a row.
    gridLog->setCurrentIndex(QModelIndex());
    gridLog->clearSelection();
    return true;
}

void frmUserLogs::cmdSearch_Click() {
    // The two radio buttons choose which argument builder searchBy receives.
    if (cmdUserID->isChecked())
        Search_Log();
    else
        Search_Log_IDNum();
}

void frmUserLogs::Search_Log() {
    searchBy(userlogs::userArguments);
}

void frmUserLogs::Search_Log_IDNum() {
    searchBy(userlogs::admissionArguments);
}

// arguments is called as (search text, start date, end date). The start box is checked before the
// end box, so the focus lands on the first bad box, and the order of the range is checked before
// any query.
void frmUserLogs::searchBy(QVariantList (*arguments)(const QString&, const QString&,
                                                     const QString&)) {
    if (!dateIsReadable(txtStartDate) || !dateIsReadable(txtEndDate))
        return;
    // Only an end day earlier than the start day is refused; equal days search a single day.
    if (readDate(endDate()) < readDate(startDate())) {
        ui::message(QStringLiteral("MESSAGE"),
                    QStringLiteral("Please Check Date Range. StartDate is greater than EndDate!"),
                    ui::Icon::Information);
        txtStartDate->setFocus();
        return;
    }
    // When nothing is found, the earlier listing stays and the focus goes back to the start date.
    if (!listLogs(arguments(txtSearch->text(), startDate(), endDate()))) {
        ui::message(applicationTitle(), QStringLiteral("No Logs Found on the given date!"),
                    ui::Icon::None);
        txtStartDate->setFocus();
    }
}

bool frmUserLogs::dateIsReadable(QLineEdit* box) {
    // A blank box gets its own message before IsValidDate is tried; an invalid date only moves the
    // focus here.
    const QString text = userlogs::dateBoxText(box->text());
    // A blank box has no date to compare: refused here rather than searched.
    if (text.trimmed().isEmpty()) {
        ui::message(QString(), QStringLiteral("Invalid date!"), ui::Icon::Warning);
        box->setFocus();
        return false;
    }
    if (!IsValidDate(text)) {
        box->setFocus();
        return false;
    }
    return true;
}

void frmUserLogs::Clear_Fields() {
    // Empties only the five detail fields, so the grid, dates and search text stay. Optionally
    // printing the selected log depends on txtUserID being filled.
    for (QLineEdit* box : {txtUserID, txtName, txtLogin, txtLogout})
        box->clear();
    txtActivities->clear();
}

void frmUserLogs::gridLog_Click() {
    ShowLogDetails();
}

void frmUserLogs::ShowLogDetails() {
    Clear_Fields();
    // With no current row the fields stay empty.
    const int row = gridLog->currentRow();
    if (row < 0)
        return;
    // Looks the login up again by the row's employee ID and login date, and the first match fills
    // every field, with remarks shown as the activities. When there is no match the fields stay
    // empty.
    const QVector<userlogs::LogRow> found = userlogs::search(
        session(), userlogs::loginArguments(gridLog->item(row, EmployeeColumn)->text(),
                                            gridLog->item(row, LoginColumn)->text()));
    if (found.isEmpty())
        return;
    txtUserID->setText(found[0].employeeId);
    txtName->setText(found[0].name);
    txtLogin->setText(found[0].loginDate);
    txtLogout->setText(found[0].logoutDate);
    txtActivities->setPlainText(found[0].remarks);
}

void frmUserLogs::cmdClose_Click() {
    // Logs the click, then lists the boxes' range again and resets the dates to today.
    gPatients.Update_LogFile(gEmployeeCode, QStringLiteral(" Cancel;"));
    Form_Activate();
}

void frmUserLogs::cmdPrint_Click() {
    frPrint->show();
}

void frmUserLogs::cmdCancel_Click() {
    frPrint->hide();
}

void frmUserLogs::cmdPrint1_Click() {
    gPatients.Update_LogFile(gEmployeeCode, QStringLiteral(" Print User Logs;"));
    // The three options share frPrint as parent, so Qt keeps exactly one of them checked.
    if (optAll->isChecked()) {
        // The range is read as the search reads it: a blank or invalid box prints nothing.
        if (dateIsReadable(txtStartDate) && dateIsReadable(txtEndDate))
            printUserLogs(userlogs::PrintChoice::AllLogs);
    } else if (optUser->isChecked()) {
        // Only the search text is needed for a per-user print; the date boxes are not checked on
        // this path.
        if (txtSearch->text().trimmed().isEmpty()) {
            refuseToPrint(
                QStringLiteral("Cannot Print Your Request because the User ID is blank."));
            txtSearch->setFocus();
        } else {
            printUserLogs(userlogs::PrintChoice::UserLogs);
        }
    } else if (optSelect->isChecked()) {
        // txtUserID holds text only after a row's details were shown.
        if (txtUserID->text().isEmpty())
            refuseToPrint(
                QStringLiteral("Cannot Print Your Request because you did not choose any user."));
        else
            printUserLogs(userlogs::PrintChoice::SelectedLog);
    }
}

// Shows the reason, then hides the print panel.
void frmUserLogs::refuseToPrint(const QString& text) {
    ui::message(QStringLiteral("Message"), text, ui::Icon::None);
    frPrint->hide();
}

void frmUserLogs::printUserLogs(userlogs::PrintChoice choice) {
    gPatients.Update_LogFile(gEmployeeCode, QStringLiteral("Click print User Logs;"));
    // Gathers every value any print choice might need: both dates, the search text, the shown user
    // and login, and the hospital name and address. userlogs::reportParameters then picks the ones
    // for this choice.
    const userlogs::PrintInputs inputs{startDate(),       endDate(),        txtSearch->text(),
                                       txtUserID->text(), txtLogin->text(), gCompany,
                                       gCompanyAddress};
    // The report file is listuserlogs.rpt in the folder named by gReportPath.
    report::service().LoadReport(QDir(gReportPath).filePath(QStringLiteral("listuserlogs.rpt")),
                                 userlogs::reportParameters(choice, inputs));
    report::service().ShowReport(false, QStringLiteral("User Logs"), false, true);
    frPrint->hide();
    // Closing the modal viewer makes this window the active one again.
    Form_Activate();
}

bool frmUserLogs::eventFilter(QObject* watched, QEvent* event) {
    // Focus-in enables the search button. Enter always runs the user ID search and is consumed
    // here. Any other key with a code goes to txtSearch_KeyPress, whose return tells Qt whether
    // the box should still get the key. Keys with code 0 reach the box as usual.
    if (watched == txtSearch) {
        if (event->type() == QEvent::FocusIn)
            txtSearch_GotFocus();
        if (event->type() == QEvent::KeyPress) {
            const int key = keyCode(*static_cast<QKeyEvent*>(event));
            if (key == kEnter) {
                ui::guarded([this] { Search_Log(); });
                return true;
            }
            if (key != 0)
                return txtSearch_KeyPress(key);
        }
        return false;
    }
    // The only other watched objects are the two date boxes.
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (event->type() == QEvent::FocusOut) {
        // The reason test leaves out focus lost to popups or other windows, such as the message
        // box IsValidDate or a search may open.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Losing the focus to a message box or another window is no leaving of the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            dateBox_Validate(box);
    }
    return false;
}

void frmUserLogs::dateBox_Validate(QLineEdit* box) {
    // The focus is taken back on the next event-loop pass, after Qt has finished moving the focus,
    // so an invalid date keeps the box focused instead of losing out to the widget that was
    // receiving the focus.
    if (!IsValidDate(userlogs::dateBoxText(box->text())))
        QTimer::singleShot(0, box, [box] { box->setFocus(); });
}

void frmUserLogs::txtSearch_GotFocus() {
    QPalette palette = txtSearch->palette();
    // Gives the box a pale yellow background. This file never sets the colour back.
    palette.setColor(QPalette::Base, QColor(255, 255, 192));
    txtSearch->setPalette(palette);
    cmdSearch->setEnabled(true);
}

bool frmUserLogs::txtSearch_KeyPress(int key) {
    const QString before = txtSearch->text();
    // filterSearchKey gives the code to keep. 0 swallows the key, since returning true stops the
    // box from also typing it.
    const int kept = userlogs::filterSearchKey(before, key);
    if (kept == 0)
        return true;
    // Collects the employee IDs in grid row order, so the row returned by typeAheadRow indexes
    // gridLog directly.
    QStringList employeeIds;
    for (int r = 0; r < gridLog->rowCount(); ++r)
        employeeIds << gridLog->item(r, EmployeeColumn)->text();
    // A match selects the row and scrolls it to the top. The details do not change, because
    // gridLog_Click runs only on mouse clicks.
    if (const auto row = userlogs::typeAheadRow(employeeIds, before, kept)) {
        gridLog->selectRow(*row);
        gridLog->scrollToItem(gridLog->item(*row, EmployeeColumn),
                              QAbstractItemView::PositionAtTop);
    }
    // Backspace, Tab and Esc go back to the line edit's own handling. Any other kept code is
    // inserted here as a character, which may differ from the key pressed, and the event is
    // consumed.
    if (kept == kBackspace || kept == kTab || kept == kEsc)
        return false;
    txtSearch->insert(QString(QChar(kept)));
    return true;
}

} // namespace app
