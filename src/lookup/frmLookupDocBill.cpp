/*
 * A modal picker for one of a doctor's bill items. Form_Load clears app::gSelectedDocBillID, shows
 * SearchString and fills the grid through LoadDocBillGrid with LookupType as the doctor's ID. Each
 * later search refills the grid the same way. Select, Enter or a double-click copies column 2 of
 * the current row into gSelectedDocBillID and accepts; Cancel rejects. An event filter on the box
 * and the grid moves the default button along with focus, and routes Enter, Down, Backspace and
 * letters between the two.
 */
#include "lookup/frmLookupDocBill.h"

#include "app/application_title.h"
#include "app/program_state.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "ui/error_boundary.h"
#include "ui/key_filter.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "ui/twips.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace lookup {

namespace {

// Converts twips to whole pixels by ui::kTwipsPerPixel. At 15 twips a pixel, 5340 twips round to
// 356 pixels.
int pixels(double twips) {
    return qRound(twips / ui::kTwipsPerPixel);
}

// Both the main-keyboard Return and the keypad Enter count as Enter.
bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

frmLookupDocBill::frmLookupDocBill(db::Connection& connection, QWidget* parent)
    : QDialog(parent), m_connection(connection) {
    setObjectName(QStringLiteral("frmLookupDocBill"));
    Label1 = ui::named(new QLabel(QStringLiteral("Search"), this), QStringLiteral("Label1"));
    txtSearch = ui::named(new QLineEdit(this), QStringLiteral("txtSearch"));
    cmdSearch =
        ui::named(new QPushButton(QStringLiteral("..."), this), QStringLiteral("cmdSearch"));
    grdLookup = ui::named(new QTableWidget(this), QStringLiteral("grdLookup"));
    grdLookup->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLookup->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLookup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLookup->verticalHeader()->hide();
    cmdOptions[0] = ui::named(new QPushButton(QStringLiteral("&Cancel"), this),
                              QStringLiteral("cmdOptions"), 0);
    cmdOptions[1] = ui::named(new QPushButton(QStringLiteral("&Select"), this),
                              QStringLiteral("cmdOptions"), 1);
    // No button becomes default merely by taking focus. Select starts as the default, and the
    // event filter then hands the default role between Search and Select.
    for (QPushButton* button : {cmdSearch, cmdOptions[0], cmdOptions[1]})
        button->setAutoDefault(false);
    cmdOptions[1]->setDefault(true);

    auto* search = new QHBoxLayout;
    search->addWidget(Label1);
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdSearch);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOptions[1]);
    buttons->addWidget(cmdOptions[0]);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(grdLookup, 1);
    layout->addLayout(buttons);
    resize(pixels(5340), pixels(5580));

    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdOptions[0], &QPushButton::clicked, this, [this] { cmdOptions_Click(0); });
    connect(cmdOptions[1], &QPushButton::clicked, this, [this] { cmdOptions_Click(1); });
    connect(grdLookup, &QTableWidget::cellDoubleClicked, this, [this] { cmdOptions_Click(1); });
    // Text typed into the search box is upper-cased as it is entered.
    ui::filterKeys(txtSearch, ui::KeyRules().upperCased());
    txtSearch->installEventFilter(this);
    grdLookup->installEventFilter(this);
}

void frmLookupDocBill::Form_Load() {
    blnExactMatch = false;
    app::gSelectedDocBillID = QString();
    setWindowTitle(QStringLiteral("Professional Fee"));
    txtSearch->setText(SearchString);
    LoadDocBillGrid(LookupType, SearchString);
    m_opened = true;
}

// A database error is reported and the grid is still rebuilt from whatever rows holds. The grid
// and Select are enabled only when recordCount is above zero, and the result is the same flag.
bool frmLookupDocBill::LoadDocBillGrid(const QString& doctorId, const QString& searchText) {
    db::Recordset rows;
    try {
        rows = m_connection.call(QStringLiteral("Build_File..sp_Bui_SearchDoctorBill"),
                                 {doctorId, searchText});
    } catch (const db::DbError& e) {
        ui::message(app::applicationTitle(), ui::readFailureText(e), ui::Icon::None);
    }
    const bool found = rows.recordCount() > 0;
    grdLookup->setEnabled(found);
    cmdOptions[1]->setEnabled(found);
    // clear() drops the old items and headers before the new column count and labels go in, so a
    // search with different columns leaves no stale cells.
    grdLookup->clear();
    grdLookup->setColumnCount(int(rows.columns().size()));
    grdLookup->setHorizontalHeaderLabels(rows.columns());
    grdLookup->setRowCount(rows.recordCount());
    for (int r = 0; !rows.eof(); rows.next(), ++r)
        for (int c = 0; c < rows.columns().size(); ++c)
            grdLookup->setItem(r, c, new QTableWidgetItem(rows.field(c).toString()));
    // Only the first column is widened, to 4199.811 twips, and only when the search returned any
    // columns.
    if (grdLookup->columnCount() > 0)
        grdLookup->setColumnWidth(0, pixels(4199.811));
    // Making the first cell current lets Enter or Select pick the top row without a click.
    if (found)
        grdLookup->setCurrentCell(0, 0);
    return found;
}

// On hits focus goes to the grid so Enter selects at once. Otherwise it returns to the box for
// retyping.
void frmLookupDocBill::cmdSearch_Click() {
    if (LoadDocBillGrid(LookupType, txtSearch->text()))
        grdLookup->setFocus();
    else
        txtSearch->setFocus();
}

// Index 0 cancels. Select needs a current row and at least three columns, because the ID is read
// from column 2. A missing item there gives an empty ID, and the dialog is still accepted.
void frmLookupDocBill::cmdOptions_Click(int index) {
    if (index == 0) {
        reject();
        return;
    }
    const int row = grdLookup->currentRow();
    if (row < 0 || grdLookup->columnCount() < 3)
        return;
    grdLookup->setCurrentCell(row, 2);
    const QTableWidgetItem* item = grdLookup->item(row, 2);
    app::gSelectedDocBillID = item ? item->text() : QString();
    accept();
}

bool frmLookupDocBill::eventFilter(QObject* watched, QEvent* event) {
    const bool box = watched == txtSearch;
    if (!box && watched != grdLookup)
        return QDialog::eventFilter(watched, event);
    // Focus in the box makes Search the default; focus in the grid makes Select the default;
    // losing focus drops it. Returning false lets the widget handle the focus change as usual.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        QPushButton* button = box ? cmdSearch : cmdOptions[1];
        button->setDefault(event->type() == QEvent::FocusIn);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (box) {
        if (isEnter(key->key())) {
            cmdSearch_Click();
            return true;
        }
        if (key->key() == Qt::Key_Down) {
            grdLookup->setFocus();
            return true;
        }
        return false;
    }
    if (isEnter(key->key())) {
        cmdOptions_Click(1);
        return true;
    }
    // Backspace pressed in the grid shortens the search text without leaving the grid. The cut is
    // based on the trimmed length: "ABC  " has trimmed length 3, so it becomes "AB". An all-blank
    // box is left as it is.
    if (key->key() == Qt::Key_Backspace) {
        const int length = int(txtSearch->text().trimmed().size());
        if (length > 0)
            txtSearch->setText(txtSearch->text().left(length - 1));
        return true;
    }
    // A letter typed in the grid starts a new search text with that letter upper-cased, cursor at
    // the end. The search only runs on Enter or the "..." button.
    if (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z && !key->text().isEmpty()) {
        txtSearch->setFocus();
        txtSearch->setText(key->text().toUpper());
        txtSearch->setCursorPosition(int(txtSearch->text().size()));
        return true;
    }
    return false;
}

// Before Form_Load has run, m_opened is false and focus is not forced. After it, every showing
// puts focus in the search box.
void frmLookupDocBill::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_opened)
        txtSearch->setFocus();
}

} // namespace lookup
