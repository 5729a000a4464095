/*
 * Shows the rows of a query in a grid, lets the clerk jump to the first row whose description
 * begins with the typed text, and hands back the picked row's code and description. Form_Load must
 * come first: Load_GridRecord fills the grid and a key list whose indexes match the grid rows, and
 * only then can FindSearchRow search. Down in the box and Up at the grid's top row move the focus
 * between them. Enter, a double click or Select ends in Pick, and the static isSelectOk records
 * how the last showing ended.
 */
#include "lookup/frmHelpSearch.h"

#include "base/like.h"
#include "db/connection.h"
#include "ui/named.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace lookup {

bool frmHelpSearch::isSelectOk = false;

int findItemRow(const QStringList& keys, const QString& typed) {
    // The pattern always ends in *, so the typed text only has to match the start of a key. For
    // example, typed "AM" becomes "AM*" with the plain prefix "AM", and typed "A#" becomes "A#*"
    // with the prefix "A". Empty text gives "*" and an empty prefix, so row 0 is tried first.
    const QString pattern = typed.toUpper() + QLatin1Char('*');
    // Only a key that begins with the pattern's plain characters can match; the others are
    // passed over without matching the whole pattern.
    qsizetype plain = 0;
    while (plain < pattern.size() && !QStringLiteral("*?#[").contains(pattern[plain]))
        ++plain;
    const QStringView prefix = QStringView(pattern).left(plain);
    for (int row = 0; row < keys.size(); ++row)
        if (keys[row].startsWith(prefix) && base::like(keys[row], pattern))
            return row;
    return -1;
}

frmHelpSearch::frmHelpSearch(db::Connection& connection, QWidget* parent)
    : QDialog(parent), m_connection(connection) {
    setObjectName(QStringLiteral("frmHelpSearch"));
    setWindowTitle(QStringLiteral("Help Search"));
    lblCaption = ui::named(new QLabel(this), QStringLiteral("lblCaption"));
    QFont big = lblCaption->font();
    big.setBold(true);
    lblCaption->setFont(big);
    txtSearch = ui::named(new QLineEdit(this), QStringLiteral("txtSearch"));
    frameGrid = ui::named(new QGroupBox(this), QStringLiteral("frameGrid"));
    gridRecord = ui::named(new QTableWidget(frameGrid), QStringLiteral("gridRecord"));
    gridRecord->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridRecord->setSelectionMode(QAbstractItemView::SingleSelection);
    gridRecord->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridRecord->verticalHeader()->hide();
    gridRecord->horizontalHeader()->setStretchLastSection(true);
    cmdSelect =
        ui::named(new QPushButton(QStringLiteral("&Select"), this), QStringLiteral("cmdSelect"));
    cmdCancel =
        ui::named(new QPushButton(QStringLiteral("&Cancel"), this), QStringLiteral("cmdCancel"));
    cmdSelect->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search:"), this));
    search->addWidget(txtSearch, 1);
    (new QVBoxLayout(frameGrid))->addWidget(gridRecord);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption);
    layout->addLayout(search);
    layout->addWidget(frameGrid, 1);
    layout->addLayout(buttons);
    resize(560, 440);

    connect(txtSearch, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        // Setting the upper-cased text raises textChanged again, and that second call does the
        // search; returning here avoids searching twice. setText moves the cursor to the end, so
        // the cursor is put back first.
        if (upper != text) {
            const int cursor = txtSearch->cursorPosition();
            txtSearch->setText(upper);
            txtSearch->setCursorPosition(cursor);
            return;
        }
        FindSearchRow(text);
    });
    connect(gridRecord, &QTableWidget::cellDoubleClicked, this, [this] { Pick(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { Pick(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    txtSearch->installEventFilter(this);
    gridRecord->installEventFilter(this);
}

void frmHelpSearch::Form_Load() {
    lblCaption->setText(GetCaption);
    // The grid and keys must be loaded before the search below uses them.
    Load_GridRecord();
    const QString text = SearchString.toUpper();
    // With signals blocked, filling the box does not search; the one explicit search follows.
    const QSignalBlocker quiet(txtSearch);
    txtSearch->setText(text);
    FindSearchRow(text);
    txtSearch->setFocus();
}

void frmHelpSearch::Load_GridRecord() {
    db::Recordset rows = SQL_Command.runUnchanged(m_connection);
    const int columns = int(rows.columns().size());
    gridRecord->setUpdatesEnabled(false);
    gridRecord->clearContents();
    gridRecord->setRowCount(rows.recordCount());
    // Column 0 is a narrow unlabelled column, so query field c shows in grid column c + 1.
    gridRecord->setColumnCount(columns + 1);
    gridRecord->setHorizontalHeaderLabels(QStringList{QString()} + rows.columns());
    gridRecord->setColumnWidth(0, 14);
    m_keys.clear();
    m_keys.reserve(rows.recordCount());
    for (int r = 0; !rows.eof(); rows.next(), ++r) {
        for (int c = 0; c < columns; ++c)
            gridRecord->setItem(r, c + 1, new QTableWidgetItem(rows.field(c).toString()));
        // The key is the query's second field, the same one Pick hands back as Description; with a
        // single field every key is empty. One key is added per row, so key indexes stay equal to
        // grid rows.
        m_keys << (columns > 1 ? rows.field(1).toString().trimmed().toUpper() : QString());
    }
    gridRecord->setUpdatesEnabled(true);
}

void frmHelpSearch::FindSearchRow(const QString& text) {
    const int row = findItemRow(m_keys, text);
    if (row < 0)
        return;
    gridRecord->setCurrentCell(row, 1);
    selectCurrentRow();
}

void frmHelpSearch::selectCurrentRow() {
    const int row = gridRecord->currentRow();
    if (row < 0)
        return;
    gridRecord->selectRow(row);
    // PositionAtTop brings the matched row to the top, so the rows after it show below it.
    gridRecord->scrollToItem(gridRecord->item(row, 1), QAbstractItemView::PositionAtTop);
}

void frmHelpSearch::Pick() {
    const int row = gridRecord->currentRow();
    // With no current row (-1, for example in an empty grid) the dialog stays open and nothing is
    // picked.
    if (row < 0 || row >= gridRecord->rowCount())
        return;
    const auto text = [&](int column) {
        const QTableWidgetItem* item = gridRecord->item(row, column);
        return item ? item->text().trimmed().toUpper() : QString();
    };
    code = text(1);
    Description = text(2);
    isSelectOk = true;
    accept();
}

void frmHelpSearch::reject() {
    // Esc and the close box also end here through QDialog, so each way of closing without a pick
    // clears the flag.
    isSelectOk = false;
    QDialog::reject();
}

bool frmHelpSearch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Pick();
        return true;
    }
    if (watched == txtSearch && key == Qt::Key_Down) {
        gridRecord->setFocus();
        selectCurrentRow();
        return true;
    }
    // Up and Page Up leave the grid for the box only from the first row; elsewhere they move
    // within the grid.
    if (watched == gridRecord && (key == Qt::Key_Up || key == Qt::Key_PageUp) &&
        gridRecord->currentRow() == 0) {
        txtSearch->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace lookup
