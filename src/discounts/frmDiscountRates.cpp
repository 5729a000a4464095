/*
 * A dialog that lists one discount type's rates per department in a grid and edits them.
 * LoadDiscountType fills the type combo once, on first show, with nothing selected. Choosing a
 * type loads its rows through LoadDiscountDetails, which sets m_filling so the grid's selection
 * signals do not copy rows into the inputs during binding. Selecting a row fills the revenue code,
 * department, rate and Net PHIC inputs. Enter in the revenue code box opens a lookup, and Enter in
 * the rate box moves focus to Update. Update and Remove write after a rights check, then reload
 * the grid for the type.
 */
#include "discounts/frmDiscountRates.h"

#include "app/application_title.h"
#include "app/program_state.h"
#include "base/typed_amount.h"
#include "app/session.h"
#include "app/user_rights.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "discounts/discount_form_rules.h"
#include "lookup/item_help.h"
#include "report/report_service.h"
#include "ui/bound_grid.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace discounts {

namespace {

// Pipe-separated captions for grid columns 0 to 6, passed to applyFormatString; column 7 gets no
// heading.
const QString kRateFormat = QStringLiteral(
    "Type|<Company                          |<Department                       |<Rate          "
    "     |<Net PHIC  |<Disc.Code        |Sub Type");

// Column indices in the bound rows that the handlers read; columns 1 and 5 are not read here.
enum RateColumn {
    colType = 0,
    colDepartment = 2,
    colRate = 3,
    colNetPHIC = 4,
    colAccount = 6,
    colRevenue = 7
};

// Accepts both the main Enter key and the keypad Enter key.
bool isEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

frmDiscountRates::frmDiscountRates(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDiscountRates"));
    setWindowTitle(QStringLiteral("Discount Rates"));
    cboDiscountType = ui::named(new QComboBox(this), QStringLiteral("cboDiscountType"));
    cboDiscountType->setEditable(false);
    txtRevenueID = ui::named(new QLineEdit(this), QStringLiteral("txtRevenueID"));
    txtRevenueID->setStyleSheet(QStringLiteral("QLineEdit { background: #e0e0e0; }"));
    txtRevenue = ui::named(new QLineEdit(this), QStringLiteral("txtRevenue"));
    // Read-only and never focused; it is filled only from a grid row or from the lookup.
    txtRevenue->setReadOnly(true);
    txtRevenue->setFocusPolicy(Qt::NoFocus);
    txtRate = ui::named(new QLineEdit(this), QStringLiteral("txtRate"));
    chkNetPHIC = ui::named(new QCheckBox(this), QStringLiteral("chkNetPHIC"));
    // Net PHIC starts ticked, and cmdAdd_Click ticks it again.
    chkNetPHIC->setChecked(true);
    cmdUpdate =
        ui::named(new QPushButton(QStringLiteral("Update"), this), QStringLiteral("cmdUpdate"));
    Grid1 = ui::named(new ui::BoundGrid(this), QStringLiteral("Grid1"));
    Grid1->setFixedCols(0);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    const auto button = [this](const QString& caption, const QString& name) {
        auto* b = ui::named(new QPushButton(caption, this), name);
        b->setAutoDefault(false);
        return b;
    };
    // cmdUpdate is built outside the helper, so it needs its own call; the eventFilter handles
    // Enter in the inputs instead of a default button.
    cmdUpdate->setAutoDefault(false);
    cmdAdd = button(QStringLiteral("&Add"), QStringLiteral("cmdAdd"));
    cmdRemove = button(QStringLiteral("&Remove"), QStringLiteral("cmdRemove"));
    cmdPrint = button(QStringLiteral("&Print"), QStringLiteral("cmdPrint"));
    cmdClose = button(QStringLiteral("&Close"), QStringLiteral("cmdClose"));

    auto* inputs = new QGridLayout;
    inputs->addWidget(new QLabel(QStringLiteral("Discount Type"), this), 0, 0);
    inputs->addWidget(cboDiscountType, 0, 1, 1, 2);
    inputs->addWidget(new QLabel(QStringLiteral("Department   :"), this), 1, 0);
    inputs->addWidget(txtRevenueID, 1, 1);
    inputs->addWidget(txtRevenue, 1, 2);
    inputs->addWidget(new QLabel(QStringLiteral("Rate (% Disc.) :"), this), 2, 0);
    inputs->addWidget(txtRate, 2, 1);
    inputs->addWidget(new QLabel(QStringLiteral("Net PHIC         :"), this), 3, 0);
    inputs->addWidget(chkNetPHIC, 3, 1);
    inputs->addWidget(cmdUpdate, 3, 2, Qt::AlignRight);
    inputs->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdAdd, cmdRemove, cmdPrint, cmdClose})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(inputs);
    layout->addWidget(Grid1, 1);
    layout->addLayout(buttons);
    resize(820, 480);

    txtRevenueID->installEventFilter(this);
    txtRate->installEventFilter(this);
    connect(cboDiscountType, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index -1 means nothing is chosen, so nothing is loaded.
        if (index >= 0)
            ui::guarded([this] { cboDiscountType_Click(); });
    });
    connect(Grid1, &QTableWidget::cellClicked, this, [this] { Grid1_Click(); });
    // Keyboard moves fill the inputs just as clicks do.
    connect(Grid1, &QTableWidget::currentCellChanged, this, [this] { Grid1_Click(); });
    // Not guarded; cmdUpdate_Click catches exceptions from the write and the reload itself.
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    ui::connectGuarded(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    ui::connectGuarded(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
    ui::connectGuarded(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    // Close accepts the dialog rather than rejecting it.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
}

frmDiscountRates::~frmDiscountRates() = default;

void frmDiscountRates::showEvent(QShowEvent* event) {
    if (!m_loaded) {
        m_loaded = true;
        ui::guarded([this] { LoadDiscountType(); });
    }
    QDialog::showEvent(event);
}

bool frmDiscountRates::eventFilter(QObject* watched, QEvent* event) {
    // Only Enter in these two boxes is consumed; every other key passes through.
    if (isEnter(event)) {
        if (watched == txtRevenueID) {
            ui::guarded([this] { txtRevenueID_Enter(); });
            return true;
        }
        if (watched == txtRate) {
            cmdUpdate->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmDiscountRates::LoadDiscountType() {
    // Blocking the signals stops clear and addItem from firing currentIndexChanged and loading
    // rates.
    const QSignalBlocker quiet(cboDiscountType);
    cboDiscountType->clear();
    for (db::Recordset types =
             app::session().call(QStringLiteral("Build_file..sp_Build_SearchDiscountType"));
         !types.eof(); types.next())
        cboDiscountType->addItem(types.text("DiscountType"));
    // With no type selected, the clerk's first choice always changes the index and triggers the
    // load.
    cboDiscountType->setCurrentIndex(-1);
}

void frmDiscountRates::LoadDiscountDetails(const QString& strDiscountType) {
    m_filling = true;
    // m_filling is reset on every exit, including when the procedure call throws.
    const auto done = qScopeGuard([this] { m_filling = false; });
    Grid1->initialize();
    // A heading row plus one blank row, so the grid keeps a data row when the type has no rates
    // and bind is skipped.
    Grid1->setRows(2);
    const db::Recordset rates = app::session().call(
        QStringLiteral("Build_file..sp_Build_SearchDiscountRates"), {strDiscountType});
    if (!rates.eof())
        Grid1->bind(rates);
    Grid1->applyFormatString(kRateFormat);
    // The revenue code column is read, not headed.
    if (Grid1->cols() > colRevenue)
        Grid1->setText(0, colRevenue, QString());
    // Selects the first data row while m_filling is still set, so Grid1_Click ignores any signal
    // this raises.
    Grid1->setRow(1);
}

void frmDiscountRates::cboDiscountType_Click() {
    // Loading and removing use chosenTypeCode, while Update and Print use writtenTypeCode.
    LoadDiscountDetails(chosenTypeCode(cboDiscountType->currentText()));
    txtRevenueID->setFocus();
}

void frmDiscountRates::Grid1_Click() {
    if (m_filling)
        return;
    const int row = Grid1->currentRow();
    // Skips the heading row and the -1 that means no current row.
    if (row < 1)
        return;
    txtRevenueID->setText(Grid1->text(row, colRevenue));
    txtRevenue->setText(Grid1->text(row, colDepartment));
    txtRate->setText(Grid1->text(row, colRate));
    // netOfPhicTicked turns the cell's text into the box state.
    chkNetPHIC->setChecked(netOfPhicTicked(Grid1->text(row, colNetPHIC)));
}

void frmDiscountRates::txtRevenueID_Enter() {
    // The same trimmed text goes into both lookup queries.
    const QString typed = txtRevenueID->text().trimmed();
    // The helper is created on the first Enter and reused for the dialog's lifetime.
    if (!m_help)
        m_help = std::make_unique<lookup::clsHELP>(app::session());
    const QString procedure = QStringLiteral("Build_file.dbo.Help_SearchRevenueCode");
    // The two query specs call the same procedure and differ only in their first argument.
    m_help->sqlQuery = {procedure, {QStringLiteral("5D"), typed}};
    m_help->SQLQuerySearch = {procedure, {QStringLiteral("6D"), typed}};
    m_help->HelpCaption = QStringLiteral(" List of Department");
    QString item = typed;
    QString revenue;
    // When no item is chosen, the inputs are left untouched and focus stays on the code box.
    if (!m_help->Help_FindItem(item, revenue))
        return;
    txtRevenueID->setText(m_help->ItemCode);
    txtRevenue->setText(m_help->ItemDescription);
    txtRate->setFocus();
}

void frmDiscountRates::cmdAdd_Click() {
    // Clears the inputs only; nothing is written until Update.
    txtRevenueID->clear();
    txtRevenue->clear();
    txtRate->clear();
    chkNetPHIC->setChecked(true);
    txtRevenueID->setFocus();
}

// The write procedure adds the row or replaces its rate; any rate is written as typed.
void frmDiscountRates::cmdUpdate_Click() {
    // Without posting rights, nothing happens.
    if (!app::mayProcess(app::postingRights()))
        return;
    const QString type = writtenTypeCode(cboDiscountType->currentText());
    const QString revenue = txtRevenueID->text().trimmed();
    // An empty revenue code is ignored without a message.
    if (revenue.isEmpty())
        return;
    // An empty result means the typed rate was refused; the message comes from
    // amountRefusedMessage.
    const auto rate = rateArgument(txtRate->text());
    if (!rate) {
        ui::message(app::applicationTitle(), base::amountRefusedMessage(), ui::Icon::Critical);
        txtRate->setFocus();
        return;
    }
    QString failure;
    try {
        app::session().call(QStringLiteral("Build_File..sp_Bui_UpdateBillingDiscountRates"),
                            {type, QString(), revenue, rate->toDouble(),
                             chkNetPHIC->isChecked() ? 1 : 0, type, QString()});
        // The reload sits inside the try, so its failures get the same error message.
        LoadDiscountDetails(type);
        return;
    } catch (const db::DbError& e) {
        failure = e.message();
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    ui::message(QStringLiteral("Message"), QStringLiteral("error : ") + failure,
                ui::Icon::Critical);
}

// The keys come from the list's current row, whatever the inputs show.
void frmDiscountRates::cmdRemove_Click() {
    if (!app::mayProcess(app::postingRights()))
        return;
    if (ui::ask(QStringLiteral("Message"), QStringLiteral("Do you want to remove?"),
                ui::Buttons::YesNo, ui::Icon::Question, ui::Answer::No) != ui::Answer::Yes)
        return;
    // Without a current row (-1) or on the heading row (0), the keys come from row 1.
    const int row = qMax(1, Grid1->currentRow());
    app::session().execute(
        QStringLiteral("DELETE FROM Build_File..tbCoDiscountRates WHERE "
                       "DiscountType = ? AND COALESCE(AccountNum, '') = ? "
                       "AND RevenueID = ?"),
        {Grid1->text(row, colType), Grid1->text(row, colAccount), Grid1->text(row, colRevenue)});
    LoadDiscountDetails(chosenTypeCode(cboDiscountType->currentText()));
    txtRevenueID->setFocus();
}

void frmDiscountRates::cmdPrint_Click() {
    // Parameters are the type code and the company address; the path is built by appending to
    // gReportPath.
    report::service().LoadReport(
        app::gReportPath + QStringLiteral("\\ListReportDiscountRates.rpt"),
        {writtenTypeCode(cboDiscountType->currentText()), app::gCompanyAddress});
    report::service().ShowReport(false, QStringLiteral("List of Discount Rates"), false, true);
}

} // namespace discounts
