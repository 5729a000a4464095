/*
 * Builds the in-patient transaction entry page on top of workspace::EntryPage, adding an
 * hourly-rate label and buttons for special procedures and point redemption around the shared
 * grid. OpenPage decides on each visit whether entry may begin. It shows the bill mode and enables
 * redemption only for patients found on the card master. With no bill mode it sends the clerk back
 * to page 0. In update mode it shows the discount button and the hourly rate. It locks the grid
 * once the header holds a billing date, and otherwise calls beginEntry.
 */
#include "inpatient/transaction_entry_page.h"

#include "app/application_title.h"
#include "app/patients.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/window_opener.h"
#include "app/window_registry.h"
#include "db/connection.h"
#include "ui/busy_cursor.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "workspace/admission_state.h"
#include "workspace/bill_windows.h"
#include "workspace/charge_posting.h"
#include "workspace/loyalty_redemption.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

namespace inpatient {

namespace {

using Box = TransactionEntryWindow::HeaderBox;

// Creates the button as a child of `parent`, which owns it, under an object name.
QPushButton* button(const QString& caption, const QString& name, QWidget* parent) {
    return ui::named(new QPushButton(caption, parent), name);
}

} // namespace

TransactionEntryPage::TransactionEntryPage(TransactionEntryWindow& window,
                                           const workspace::EntryPageSettings& settings,
                                           QWidget* parent)
    : workspace::EntryPage(window, settings, parent) {
    // lblMode, grid, txtGross, cmdDiscount and the other side buttons come from the base page;
    // this constructor only creates the three new widgets and places everything.
    lblHourlyRate = ui::named(new QLabel(this), QStringLiteral("lblHourlyRate"));
    cmdSpecialProcedure =
        button(QStringLiteral("&Special Procedure"), QStringLiteral("cmdSpecialProcedure"), this);
    cmdRedeem = button(QStringLiteral("&Redeem Points"), QStringLiteral("cmdRedeem"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(lblMode);
    top->addStretch(1);
    top->addWidget(lblHourlyRate);
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {cmdDiscount, cmdSpecialProcedure, cmdRedeem, cmdDeleteDoctor,
                           cmdDeleteRow, cmdUpdateBill, cmdCancel})
        side->addWidget(b);
    side->addStretch(1);
    auto* gross = new QHBoxLayout;
    gross->addStretch(1);
    gross->addWidget(new QLabel(QStringLiteral("Total Amount"), this));
    gross->addWidget(txtGross);
    auto* layout = new QGridLayout(this);
    layout->addLayout(top, 0, 0);
    layout->addWidget(grid, 1, 0);
    layout->addLayout(gross, 2, 0);
    // The side buttons fill column 1 and span rows 1 and 2, level with the grid and the total.
    layout->addLayout(side, 1, 1, 2, 1);

    connectPosting(cmdDiscount, [this] { cmdDiscount_Click(); });
    connectPosting(cmdSpecialProcedure, [this] { cmdSpecialProcedure_Click(); });
    connectPosting(cmdRedeem, [this] { cmdRedeem_Click(); });
}

void TransactionEntryPage::OpenPage() {
    workspace::AdmissionState& state = m_window.entryState();
    remark(QStringLiteral("Click Transaction Entry Tab;"));
    lblMode->setText(state.BillMode);
    // Only when the loyalty-card option is on: redemption is enabled exactly when the header's
    // hospital number has a row in the card master. Otherwise the button keeps its earlier state.
    if (app::gLoyaltyCard)
        cmdRedeem->setEnabled(!app::session()
                                   .query("SELECT HospNum FROM PATIENT_DATA..tbCardMaster "
                                          "WHERE HospNum = ?",
                                          {m_window.headerText(Box::HospNum)})
                                   .eof());
    // With no bill mode, the clerk is told to start one and sent back to page 0. The discount and
    // rate setup below is skipped.
    if (state.BillMode.isEmpty()) {
        ui::message(QString(),
                    QStringLiteral(
                        "Please click <Update Bill> or <Adjust Bill> button to activate the menu!"),
                    ui::Icon::Information);
        m_window.SelectPage(0);
        return;
    }
    // The discount button and the hourly rate appear only in update-bill mode; any other mode
    // hides the button.
    if (state.BillMode != workspace::updateBillMode()) {
        cmdDiscount->hide();
    } else {
        cmdDiscount->show();
        showHourlyRate();
    }
    // A non-blank billing date means the bill is closed. The grid is locked and beginEntry is
    // skipped, though the mode setup above has already run.
    if (!m_window.headerText(Box::BillingDate).trimmed().isEmpty()) {
        ui::message(QStringLiteral("Notification"), workspace::closedBillMessage(), ui::Icon::None);
        grid->setEntryEnabled(false);
        return;
    }
    beginEntry();
}

void TransactionEntryPage::showHourlyRate() {
    db::Recordset rate = app::session().call(QStringLiteral("Billing..sp_Billing_GetHourlyRate"),
                                             {m_window.entryState().AdmissionNumber});
    // With no rate row, the label keeps whatever text it had before.
    if (rate.eof())
        return;
    lblHourlyRate->setText(workspace::hourlyRateCaption(rate.number(QStringLiteral("HourlyRate")),
                                                        rate.text(QStringLiteral("HourCount")),
                                                        rate.number(QStringLiteral("Amount"))));
}

void TransactionEntryPage::cmdDiscount_Click() {
    // The flag passed to the discount window is true when the client code matches or HMO itemizing
    // is on.
    openDiscountWindow(app::gClientCode == QLatin1String("RAVO") || app::gHMOItemized);
}

void TransactionEntryPage::cmdSpecialProcedure_Click() {
    remark(QStringLiteral("Click Special Procedure (Transaction Entry Tab);"));
    // Opened modally, so the click returns only after the window closes.
    workspace::openBillWindow(QStringLiteral("frmSpecialProcedures"), this,
                              {{"AdmissionNumber", m_window.entryState().AdmissionNumber}},
                              app::Showing::Modal);
}

void TransactionEntryPage::cmdRedeem_Click() {
    workspace::StandardLoyaltyPrompts prompts(this);
    // Redeems under the "VR" code for the current bill mode, passing the header's ID, hospital
    // number and room and the signed-in employee, with the in-patient loyalty settings.
    workspace::RedeemLoyaltyPoints(
        app::session(), QStringLiteral("VR"), m_window.entryState().BillMode,
        {m_window.headerText(Box::IDNum), m_window.headerText(Box::HospNum),
         m_window.headerText(Box::Room), app::gEmployeeCode},
        workspace::inPatientLoyalty(), prompts);
}

} // namespace inpatient
