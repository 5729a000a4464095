/*
 * Shows an admission's charge lines in one bound grid and lets the clerk re-price the amount
 * column from a chosen rate column and mark lines yellow. One window is kept through a guarded
 * pointer: sharedInstance raises the open one rather than making another, and setIDNum reloads it
 * when the admission changes after the first load. Form_Load runs on the first show. It binds the
 * grid from the billing procedure, sets widths and number formats, then fills the rate box and
 * leaves no rate chosen. Each mark lives in two cells of its row: a visible check in column 1 and
 * a "1"/"0" flag in column 10 that toggleLine reads back.
 */
#include "accounts/frmSplitCharges.h"

#include "accounts/maintenance_rules.h"
#include "app/application_title.h"
#include "app/session.h"
#include "db/connection.h"
#include "ui/bound_grid.h"
#include "ui/column_widths.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounts {

namespace {

// Yellow is the background of marked lines and of re-priced amounts; white is the background of
// unmarked lines.
const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);
// Column 10 is given zero width in Form_Load, so the flag that records a mark stays out of sight
// while the check in column 1 shows.
constexpr int kMarkColumn = 1;
constexpr int kFlagColumn = 10;
constexpr int kAmountColumn = 11;

// QPointer turns null when the window is destroyed, so sharedInstance then builds a fresh window
// instead of returning a dangling one.
QPointer<frmSplitCharges>& openWindow() {
    static QPointer<frmSplitCharges> window;
    return window;
}

// Paints cells without bringing items into being where the grid has none.
void paint(ui::BoundGrid* grid, int row, int column, const QColor& colour) {
    // Cells the bound recordset never filled have no item; skipping them leaves the grid's item
    // count unchanged.
    if (QTableWidgetItem* cell = grid->item(row, column))
        cell->setBackground(colour);
}

// Switches painting off while many cells change, so the grid repaints once.
class QuietGrid {
public:
    // The destructor restores painting on every exit from the enclosing scope, including an
    // exception thrown from the loop.
    explicit QuietGrid(QWidget* grid) : m_grid(grid) { m_grid->setUpdatesEnabled(false); }
    ~QuietGrid() { m_grid->setUpdatesEnabled(true); }

private:
    QWidget* m_grid;
};

} // namespace

const QString frmSplitCharges::kCheckMark = QString(QChar(0x2714));

// When a window is already open, the parent argument is ignored and that window is brought
// forward.
frmSplitCharges* frmSplitCharges::sharedInstance(QWidget* parent) {
    if (frmSplitCharges* open = openWindow()) {
        open->raise();
        open->activateWindow();
        return open;
    }
    return new frmSplitCharges(parent);
}

frmSplitCharges::frmSplitCharges(QWidget* parent) : QDialog(parent) {
    // Every construction takes over the shared pointer, including one made directly rather than
    // through sharedInstance.
    openWindow() = this;
    setObjectName(QStringLiteral("frmSplitCharges"));
    setWindowTitle(QStringLiteral("User & System Settings"));
    cboRate = ui::named(new QComboBox(this), "cboRate");
    auto* frame = ui::named(new QGroupBox(this), "Frame1");
    chkSelectAll = ui::named(new QCheckBox(QStringLiteral("Select All"), frame), "chkSelectAll");
    mshPatientCharges = ui::named(new ui::BoundGrid(frame), "mshPatientCharges");
    mshPatientCharges->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshPatientCharges->installEventFilter(this);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(chkSelectAll);
    frameLayout->addWidget(mshPatientCharges, 1);
    cmdSave = ui::named(new QPushButton(QStringLiteral("&Save"), this), "cmdSave");
    cmdExit = ui::named(new QPushButton(QStringLiteral("&Close"), this), "cmdExit");
    auto* note = ui::named(new QLabel(QStringLiteral("Note: Problem Code Tagging was set in "
                                                     "Admission, ER, OPD and Station modules.")),
                           "Label3");
    auto* top = new QHBoxLayout;
    top->addWidget(ui::named(new QLabel(QStringLiteral("Hospital Rate")), "Label2"));
    top->addWidget(cboRate);
    top->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(note, 1);
    bottom->addWidget(cmdSave);
    bottom->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(frame, 1);
    layout->addLayout(bottom);
    // The size is given as 13000 by 7000 twips and divided by ui::kTwipsPerPixel to get pixels.
    resize(13000 / ui::kTwipsPerPixel, 7000 / ui::kTwipsPerPixel);

    connect(cboRate, &QComboBox::textActivated, this,
            [this](const QString& rate) { ui::guarded([this, rate] { cboRate_Click(rate); }); });
    connect(chkSelectAll, &QCheckBox::clicked, this, [this] { chkSelectAll_Click(); });
    // The grid reports both row and column; only the row is used, so a double-click anywhere on a
    // line toggles it.
    connect(mshPatientCharges, &QTableWidget::cellDoubleClicked, this,
            [this](int row) { toggleLine(row); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::close);
}

frmSplitCharges::~frmSplitCharges() = default;

// Before the first show, only the number is stored and the show loads it. After a load, a
// different number reloads at once.
void frmSplitCharges::setIDNum(const QString& idNum) {
    m_idNum = idNum;
    // Another admission's lines are never shown under this one.
    if (m_loaded && idNum != m_loadedIdNum)
        ui::guarded([this] { Form_Load(); });
}

// Loading waits for the first show, so an IDNum set between construction and show is the one that
// loads.
void frmSplitCharges::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_loaded)
        ui::guarded([this] { Form_Load(); });
}

bool frmSplitCharges::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mshPatientCharges && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // These keys are consumed so that the grid does not also act on them; each press toggles
        // the current line.
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            toggleLine(mshPatientCharges->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSplitCharges::Form_Load() {
    // Marked loaded before the call, so a failed load is not retried by the next show.
    m_loaded = true;
    m_loadedIdNum = m_idNum;
    chkSelectAll->setChecked(false);
    cboRate->clear();
    // The previous lines are cleared first, so an empty or failing call leaves an empty grid
    // instead of another admission's lines.
    mshPatientCharges->unbind();
    try {
        const db::Recordset rows =
            app::session().call(QStringLiteral("Billing..Billing_patientGetCharges"), {m_idNum});
        if (!rows.bof()) {
            mshPatientCharges->bind(rows);
            // Zero widths keep columns 0, 10 and 12 out of sight.
            const int widths[] = {0,   400,  1200, 1000, 2500, 1200, 1000,
                                  400, 1000, 2200, 0,    1000, 0};
            // Bounded by the column count as well, so a recordset with fewer than 13 columns never
            // reads past the grid.
            for (int col = 0; col < 13 && col < mshPatientCharges->cols(); ++col)
                mshPatientCharges->setColWidth(col, widths[col]);
            mshPatientCharges->setColumnAlignment(5, ui::TallyGrid::Right);
            mshPatientCharges->setColumnAlignment(9, ui::TallyGrid::Left);
            // The amount and the eight rates show in the one form of an amount.
            for (int col = kAmountColumn; col < mshPatientCharges->cols(); ++col) {
                mshPatientCharges->setColumnAlignment(col, ui::TallyGrid::Right);
                mshPatientCharges->setColumnDecimals(col, 2);
            }
            QFont mark = mshPatientCharges->font();
            mark.setPointSize(14);
            // Row 0 is the heading row, so only data rows get the larger check font.
            for (int row = 1; row < mshPatientCharges->rows(); ++row)
                if (QTableWidgetItem* cell = mshPatientCharges->item(row, kMarkColumn))
                    cell->setFont(mark);
            // Headings, dates and amounts show whole, on one line.
            mshPatientCharges->setWordWrap(false);
            ui::widenToValues(*mshPatientCharges);
        }
    } catch (const std::exception& e) {
        // Returning here leaves the rate box empty, so no re-pricing can be chosen after a failed
        // load.
        ui::message(app::applicationTitle(), QString::fromUtf8(e.what()), ui::Icon::Critical);
        return;
    }
    // Adds eight entries, "Rate A" to "Rate H"; rateColumn maps the chosen text back to a grid
    // column.
    for (QChar letter : QStringLiteral("ABCDEFGH"))
        cboRate->addItem(QStringLiteral("Rate ") + letter);
    cboRate->setCurrentIndex(-1);
}

void frmSplitCharges::cboRate_Click(const QString& rate) {
    // Text that rateColumn does not recognise gives a negative column and changes nothing.
    const int column = rateColumn(rate);
    if (column < 0)
        return;
    const QuietGrid quiet(mshPatientCharges);
    for (int row = 1; row < mshPatientCharges->rows(); ++row) {
        const auto amount = repricedAmount(mshPatientCharges->text(row, kAmountColumn),
                                           mshPatientCharges->text(row, column));
        // Rows for which repricedAmount gives no value keep their amount and colour.
        if (!amount)
            continue;
        mshPatientCharges->setText(row, kAmountColumn, *amount);
        // The yellow is never cleared here, so a row re-priced by an earlier choice stays yellow
        // even if a later rate skips it.
        paint(mshPatientCharges, row, kAmountColumn, kYellow);
    }
    ui::widenToValues(*mshPatientCharges);
}

void frmSplitCharges::markLine(int row, bool marked) {
    // The flag is written as text so that toggleMarks can read the state back from the grid.
    mshPatientCharges->setText(row, kMarkColumn, marked ? kCheckMark : QString());
    mshPatientCharges->setText(row, kFlagColumn,
                               marked ? QStringLiteral("1") : QStringLiteral("0"));
    // Column 0 is left unpainted; every other column of the row takes the mark colour.
    for (int col = 1; col < mshPatientCharges->cols(); ++col)
        paint(mshPatientCharges, row, col, marked ? kYellow : kWhite);
}

void frmSplitCharges::toggleLine(int row) {
    // Row 0 is the heading, and -1 means no current row; both are ignored.
    if (row < 1 || row >= mshPatientCharges->rows())
        return;
    markLine(row, toggleMarks(mshPatientCharges->text(row, kFlagColumn)));
}

void frmSplitCharges::chkSelectAll_Click() {
    const QuietGrid quiet(mshPatientCharges);
    // Every data row takes the box's state, overriding any single toggles made before.
    for (int row = 1; row < mshPatientCharges->rows(); ++row)
        markLine(row, chkSelectAll->isChecked());
}

} // namespace accounts
