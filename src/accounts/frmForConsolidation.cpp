/*
 * Lists the admissions waiting for consolidation and, on OK or a double-clicked row, opens the
 * consolidation window for the chosen one. One window is tracked through a static guarded pointer
 * that the constructor sets. sharedInstance raises that window and reloads its list, or builds a
 * new one whose first show loads it. The choice is handed on through app::gSelectedIDNum and
 * app::gSelectedHospNum, and as the AdmissionNumber and HospNum properties of the opened window.
 */
#include "accounts/frmForConsolidation.h"

#include "accounts/maintenance_rules.h"
#include "app/application_title.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/toolbar_commands.h"
#include "app/window_opener.h"
#include "db/connection.h"
#include "ui/bound_grid.h"
#include "ui/busy_cursor.h"
#include "ui/column_widths.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "ui/twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounts {

namespace {

// Holds the one open window. QPointer turns null once that window is destroyed, so a later
// sharedInstance call builds a fresh one.
QPointer<frmForConsolidation>& openWindow() {
    static QPointer<frmForConsolidation> window;
    return window;
}

} // namespace

frmForConsolidation* frmForConsolidation::sharedInstance(QWidget* parent) {
    if (frmForConsolidation* open = openWindow()) {
        open->raise();
        open->activateWindow();
        // An existing window is reloaded here because its showEvent loads only the first time.
        ui::guarded([open] { open->Form_Load(); });
        return open;
    }
    return new frmForConsolidation(parent);
}

frmForConsolidation::frmForConsolidation(QWidget* parent) : QDialog(parent) {
    openWindow() = this;
    setObjectName(QStringLiteral("frmForConsolidation"));
    setWindowTitle(QStringLiteral("Out-Patient's For Consolidation"));
    lblTitle = ui::named(new QLabel(QStringLiteral("Out-Patient's For Consolidation")), "lblTitle");
    QFont big = lblTitle->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    lblTitle->setFont(big);
    Label3 = ui::named(new QLabel(QStringLiteral(
                           "Select the PATIENT you want to consolidate by clicking on the "
                           "specified row then CLICK OK to proceed with the consolidation.")),
                       "Label3");
    Label3->setWordWrap(true);
    grdList = ui::named(new ui::BoundGrid(this), "grdList");
    grdList->setFixedCols(0);
    grdList->setSelectionBehavior(QAbstractItemView::SelectRows);
    cmdOK = ui::named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK");
    cmdOptions = ui::named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdOptions");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label3, 1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdOptions);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(grdList, 1);
    layout->addLayout(buttons);
    // The size is given in twips and divided down to pixels.
    resize(10500 / ui::kTwipsPerPixel, 5000 / ui::kTwipsPerPixel);

    connect(cmdOK, &QPushButton::clicked, this, [this] { ui::guarded([this] { cmdOK_Click(); }); });
    // Double-clicking a row acts exactly like OK, which reads the grid's current row.
    connect(grdList, &QTableWidget::cellDoubleClicked, this,
            [this] { ui::guarded([this] { cmdOK_Click(); }); });
    connect(cmdOptions, &QPushButton::clicked, this, &QDialog::close);
}

frmForConsolidation::~frmForConsolidation() = default;

// Loads on the first show only. m_loaded is set inside Form_Load, so a reload through
// sharedInstance also counts as loaded.
void frmForConsolidation::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_loaded)
        ui::guarded([this] { Form_Load(); });
}

void frmForConsolidation::Form_Load() {
    m_loaded = true;
    const ui::BusyCursor busy;
    grdList->bind(
        app::session().call(QStringLiteral("Billing..sp_BILLING_LoadPatientForConsolidation")));
    // Column 3 is set to 3000 and every other column to 1000, before ui::widenToValues adjusts the
    // grid to the bound rows.
    for (int c = 0; c < grdList->cols(); ++c)
        grdList->setColWidth(c, c == 3 ? 3000 : 1000);
    ui::widenToValues(*grdList);
}

void frmForConsolidation::cmdOK_Click() {
    // Cleared first, so a click that ends without a usable choice leaves no earlier patient
    // selected.
    app::gSelectedIDNum.clear();
    app::gSelectedHospNum.clear();
    const int row = grdList->currentRow();
    // Row 0 is never taken as a patient. With no row from 1 up current, the choice stays
    // default-constructed. Otherwise columns 0 and 2 of the row go to chooseWaitingListRow.
    const WaitingListChoice choice =
        row >= 1 ? chooseWaitingListRow(grdList->text(row, 0), grdList->text(row, 2))
                 : WaitingListChoice{};
    if (choice.outcome == WaitingListChoice::Outcome::NoRow) {
        ui::message(app::applicationTitle(),
                    QStringLiteral("Please select patient's record from the grid!\n"
                                   "Note: Be sure you have searched records"),
                    ui::Icon::Information);
        return;
    }
    app::gSelectedIDNum = choice.idNum;
    app::gSelectedHospNum = choice.hospNum;
    // Counts a patient as consolidated when sp_Billing_CheckIfConsolidated returns any row for the
    // id. app::mayConsolidate is given this test and the two refusal messages, and a false answer
    // ends the click.
    const auto consolidated = [](const QString& idNum) {
        return !app::session()
                    .call(QStringLiteral("Billing..sp_Billing_CheckIfConsolidated"), {idNum})
                    .eof();
    };
    if (!app::mayConsolidate(
            consolidated, {QStringLiteral("Sorry, you are not allowed to use this option to OPD."),
                           QStringLiteral("The patient has already been consolidated.")}))
        return;
    // The consolidation window gets the selection through its AdmissionNumber and HospNum
    // properties. It opens modeless and is parented to this window's parent rather than to the
    // list.
    app::openWindow(QStringLiteral("frmConsolidation"), parentWidget(),
                    {{"AdmissionNumber", app::gSelectedIDNum}, {"HospNum", app::gSelectedHospNum}},
                    app::Showing::Modeless);
}

} // namespace accounts
