/*
 * Builds a pick-list dialog whose grid shows query rows after a fixed leading column, with an
 * optional search box that reloads the grid on each edit. showFor reparents and places the window,
 * then Form_Load clears Valid and fills the grid through LoadSearchGrid before the modal run.
 * Moving the grid's current row copies that row's first result cell into the box, and typing in
 * the box reruns the query. The two never loop, because setText does not emit textEdited and the
 * reload blocks the grid's signals. Enter, double-click or Select all end in cmdSelect_Click,
 * which lets the subclass read the row through takeRow and only then sets Valid and accepts.
 */
#include "lookup/search_dialog.h"

#include "app/session.h"
#include "db/connection.h"
#include "ui/cell_values.h"
#include "ui/column_widths.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "ui/shadowed_title.h"
#include "ui/twips.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace lookup {

namespace {

// Divides by ui::kTwipsPerPixel and rounds to the nearest pixel, so a quotient of 66.7 becomes 67.
int pixels(int twips) {
    return qRound(double(twips) / ui::kTwipsPerPixel);
}

// Both the main Return key and the keypad Enter key count as Enter.
bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

SearchDialog::SearchDialog(const Settings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    lblTitle = ui::named(new QLabel(this), QStringLiteral("lblTitle"));
    lblSTitle = ui::named(new QLabel(this), QStringLiteral("lblSTitle"));
    QFont title = lblTitle->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.4);
    lblTitle->setFont(title);
    fraDispWinFrame = ui::named(new QGroupBox(QStringLiteral("Records List"), this),
                                QStringLiteral("fraDispWinFrame"));
    grdDispWindow = ui::named(new QTableWidget(fraDispWinFrame), QStringLiteral("grdDispWindow"));
    grdDispWindow->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDispWindow->setSelectionMode(QAbstractItemView::SingleSelection);
    grdDispWindow->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDispWindow->verticalHeader()->hide();
    grdDispWindow->verticalHeader()->setDefaultSectionSize(grdDispWindow->fontMetrics().height() +
                                                           6);
    QFont header = grdDispWindow->horizontalHeader()->font();
    header.setBold(true);
    grdDispWindow->horizontalHeader()->setFont(header);
    grdDispWindow->horizontalHeader()->setStretchLastSection(false);
    cmdSelect =
        ui::named(new QPushButton(QStringLiteral("&Select"), this), QStringLiteral("cmdSelect"));
    cmdCancel =
        ui::named(new QPushButton(QStringLiteral("&Cancel"), this), QStringLiteral("cmdCancel"));
    // With auto-default off, no button becomes the dialog's default, so Enter reaches the event
    // filter instead of pressing a button.
    for (QPushButton* button : {cmdSelect, cmdCancel}) {
        button->setAutoDefault(false);
        button->installEventFilter(this);
    }

    auto* frame = new QVBoxLayout(fraDispWinFrame);
    frame->addWidget(grdDispWindow);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::shadowedTitle(lblTitle, lblSTitle));
    // Without the box txtSearchStr stays null, and every later use checks it first.
    if (m_settings.searchBox) {
        txtSearchStr = ui::named(new QLineEdit(this), QStringLiteral("txtSearchStr"));
        txtSearchStr->installEventFilter(this);
        layout->addWidget(txtSearchStr);
        // Only textEdited is connected, and it fires on the clerk's typing, so the setText calls
        // in searchTyped and showRow never rerun the query.
        connect(txtSearchStr, &QLineEdit::textEdited, this,
                [this](const QString& text) { ui::guarded([&] { searchTyped(text); }); });
    }
    layout->addWidget(fraDispWinFrame, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    // The window starts 420 high and as wide as the configured widths in pixels plus 90, never
    // under 420; widths summing to 500 pixels give 590.
    int width = 0;
    for (int twips : m_settings.widthsInTwips)
        width += pixels(twips);
    resize(std::max(width + 90, 420), 420);

    grdDispWindow->installEventFilter(this);
    connect(grdDispWindow, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) {
                // Moving between cells of one row leaves the box's text alone.
                if (row != previousRow)
                    showRow(row);
            });
    connect(grdDispWindow, &QTableWidget::cellDoubleClicked, this, [this] {
        if (cmdSelect->isEnabled())
            cmdSelect_Click();
    });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

// Uses the connection set through setConnection if there is one, else the session's, on each call.
db::Connection& SearchDialog::connection() const {
    return m_connection ? *m_connection : app::session();
}

bool SearchDialog::showFor(QWidget* caller) {
    // A bare setParent would reset the window flags, so the current flags are passed to keep the
    // dialog a top-level window.
    if (caller && parentWidget() != caller->window())
        setParent(caller->window(), windowFlags());
    Form_Load();
    // Centres on the screen's available area when asked or when there is no parent, else on the
    // parent's frame; an invalid area leaves the position unchanged.
    const QRect area = m_settings.centreOnScreen || !parentWidget()
                           ? (screen() ? screen()->availableGeometry() : QRect())
                           : parentWidget()->window()->frameGeometry();
    if (area.isValid())
        move(area.center() - rect().center());
    ui::showModal(*this);
    return Valid;
}

void SearchDialog::Form_Load() {
    // Clearing Valid first means any close other than a chosen row reports no choice.
    Valid = false;
    setWindowTitle(SearchCaption);
    lblTitle->setText(SearchCaption);
    lblSTitle->setText(SearchCaption);
    if (txtSearchStr)
        txtSearchStr->setEnabled(!searchDisabled());
    // With search disabled the query never runs and Select stays off, so the dialog can only be
    // cancelled.
    if (searchDisabled()) {
        grdDispWindow->setRowCount(0);
        cmdSelect->setEnabled(false);
    } else {
        // The first load uses Criteria untrimmed, whatever trimTyped says.
        LoadSearchGrid(Criteria);
    }
    // LoadSearchGrid made row 0 current with signals blocked, so showRow is called here to fill
    // the box.
    if (dataRows() > 0) {
        grdDispWindow->setCurrentCell(0, 1);
        showRow(0);
    }
    if (m_settings.focusGridOnOpen || searchDisabled() || !txtSearchStr)
        grdDispWindow->setFocus();
    else
        txtSearchStr->setFocus();
}

void SearchDialog::LoadSearchGrid(const QString& criterion) {
    db::Recordset rows;
    ui::guarded([&] {
        // Without bindsCriterion the criterion is ignored; the query runs inside ui::guarded
        // rather than letting a failure reach the typing signal.
        rows = m_settings.bindsCriterion ? Query.run(connection(), criterion)
                                         : Query.runUnchanged(connection());
    });
    QTableWidget* grid = grdDispWindow;
    // Signals stay blocked through the reload, so refilling rows and setting row 0 current cannot
    // overwrite text being typed.
    const QSignalBlocker quiet(grid);
    grid->setUpdatesEnabled(false);
    grid->clearContents();
    grid->setRowCount(0);
    const int resultColumns = int(rows.columns().size());
    // A positive columns setting fixes the count; otherwise results plus one, so three result
    // columns give four grid columns.
    grid->setColumnCount(m_settings.columns > 0 ? m_settings.columns : resultColumns + 1);
    QStringList labels{QString()};
    // Result column c goes to grid column c + 1, and results past a fixed count are dropped:
    // columns 3 with five results shows the first two.
    for (int c = 0; c < resultColumns && c + 1 < grid->columnCount(); ++c)
        labels << rows.columns()[c];
    grid->setHorizontalHeaderLabels(labels);
    grid->setRowCount(rows.recordCount());
    for (int r = 0; !rows.eof(); rows.next(), ++r)
        for (int c = 0; c < resultColumns && c + 1 < grid->columnCount(); ++c)
            ui::showValue(*grid, r, c + 1, rows.field(c),
                          m_settings.amountColumns.contains(c + 1) ? ui::Shown::Amount
                                                                   : ui::Shown::Text);
    for (int c = 0; c < grid->columnCount(); ++c) {
        // Widths are indexed by grid column, leading one included: 0 hides it, a positive value
        // sets it, a negative or missing entry leaves it.
        const int twips = c < m_settings.widthsInTwips.size() ? m_settings.widthsInTwips[c] : -1;
        grid->setColumnHidden(c, twips == 0);
        if (twips > 0)
            grid->setColumnWidth(c, pixels(twips));
    }
    ui::widenToValues(*grid);
    if (grid->rowCount() > 0)
        grid->setCurrentCell(0, 1);
    grid->setUpdatesEnabled(true);
    cmdSelect->setEnabled(dataRows() > 0);
}

int SearchDialog::dataRows() const {
    return grdDispWindow->rowCount();
}

QString SearchDialog::cell(int row, int column) const {
    return ui::storedText(*grdDispWindow, row, column);
}

void SearchDialog::searchTyped(const QString& typed) {
    // Text is kept upper case; the cursor is put back because setText moves it to the end.
    const QString text = typed.toUpper();
    if (text != typed) {
        const int cursor = txtSearchStr->cursorPosition();
        txtSearchStr->setText(text);
        txtSearchStr->setCursorPosition(cursor);
    }
    // With trimTyped, Criteria stays as the caller set it; otherwise the untrimmed text becomes
    // Criteria for the next Form_Load.
    if (m_settings.trimTyped) {
        LoadSearchGrid(text.trimmed());
    } else {
        Criteria = text;
        LoadSearchGrid(text);
    }
}

void SearchDialog::showRow(int row) {
    // Row -1, sent when the grid loses its current cell, leaves the box unchanged.
    if (txtSearchStr && row >= 0)
        txtSearchStr->setText(cell(row, 1));
}

int SearchDialog::topVisibleRow() const {
    // rowAt(0) is -1 when no row sits at the viewport's top, as in an empty grid.
    const int top = grdDispWindow->rowAt(0);
    return top >= 0 ? top : 0;
}

void SearchDialog::chooseTopRow() {
    grdDispWindow->setCurrentCell(topVisibleRow(), 1);
    cmdSelect_Click();
}

void SearchDialog::cmdSelect_Click() {
    const int row = grdDispWindow->currentRow();
    if (!cmdSelect->isEnabled() || row < 0 || row >= dataRows())
        return;
    // takeRow runs while the grid still holds the row, and Valid is set only after it returns.
    takeRow(row);
    Valid = true;
    accept();
}

void SearchDialog::cmdCancel_Click() {
    reject();
}

void SearchDialog::reject() {
    // Escape and closing the window also come here, so each reports no choice.
    Valid = false;
    QDialog::reject();
}

bool SearchDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearchStr && event->type() == QEvent::FocusIn) {
        // Selecting all lets the next keystroke replace the text; returning false lets the focus
        // event carry on.
        txtSearchStr->selectAll();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == txtSearchStr) {
        if (isEnter(key)) {
            // With no rows, Enter moves focus only under enterMovesOnWhenEmpty, and it is consumed
            // either way.
            if (dataRows() > 0)
                chooseTopRow();
            else if (m_settings.enterMovesOnWhenEmpty)
                focusNextChild();
            return true;
        }
        if (key->key() == Qt::Key_Down) {
            if (dataRows() > 0)
                grdDispWindow->setCurrentCell(topVisibleRow(), 1);
            grdDispWindow->setFocus();
            return true;
        }
        // Under keyPreview an apostrophe is consumed and never typed.
        return m_settings.keyPreview && key->text() == QLatin1String("'");
    }
    if (watched == grdDispWindow && isEnter(key)) {
        if (cmdSelect->isEnabled())
            cmdSelect_Click();
        return true;
    }
    if (m_settings.keyPreview && (watched == cmdSelect || watched == cmdCancel) && isEnter(key)) {
        focusNextChild();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SearchDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // On each reactivation focus returns by the Form_Load rules; the box is refocused only
        // when it lacks focus.
        if (m_settings.focusGridOnOpen || searchDisabled() || !txtSearchStr)
            grdDispWindow->setFocus();
        else if (!txtSearchStr->hasFocus())
            txtSearchStr->setFocus();
    }
}

} // namespace lookup
