#include "inpatient/transaction_entry_page.h"

#include "app/application_title.h"
#include "app/patients.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/window_opener.h"
#include "app/window_registry.h"
#include "db/connection.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "workspace/admission_state.h"
#include "workspace/charge_posting.h"
#include "workspace/doctor_fee_deletion.h"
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

const QString kClosedBill = QStringLiteral("The patient's account was already closed (BILLED). "
                                           "Use the RECALL option to adjust transactions.");

QPushButton* button(const QString& caption, const QString& name, QWidget* parent) {
    return ui::named(new QPushButton(caption, parent), name);
}

void remark(const QString& text) {
    app::gPatients.Update_LogFile(app::gEmployeeCode, text);
}

} // namespace

TransactionEntryPage::TransactionEntryPage(TransactionEntryWindow& window, QWidget* parent)
    : QWidget(parent), m_window(window) {
    setObjectName(QStringLiteral("FraOptions_2"));
    grid = new workspace::ChargeEntryGrid(*this, {}, this);
    lblMode = ui::named(new QLabel(this), QStringLiteral("Label1"), 1);
    lblHourlyRate = ui::named(new QLabel(this), QStringLiteral("lblHourlyRate"));
    txtGross = ui::named(new QLineEdit(this), QStringLiteral("txtGross"));
    txtGross->setReadOnly(true);
    txtGross->setAlignment(Qt::AlignRight);
    cmdUpdateBill = button(QStringLiteral("&Save"), QStringLiteral("cmdUpdateBill"), this);
    cmdCancel = button(QStringLiteral("&Cancel"), QStringLiteral("cmdCancel"), this);
    cmdDeleteRow = button(QStringLiteral("Delete Row"), QStringLiteral("cmdDeleteRow"), this);
    cmdDiscount = button(QStringLiteral("Compute &Discount"), QStringLiteral("cmdDiscount"), this);
    cmdDeleteDoctor = button(QStringLiteral("Delete &Medical Transaction"),
                             QStringLiteral("cmdDeleteDoctor"), this);
    cmdSpecialProcedure =
        button(QStringLiteral("&Special Procedure"), QStringLiteral("cmdSpecialProcedure"), this);
    cmdRedeem = button(QStringLiteral("&Redeem Points"), QStringLiteral("cmdRedeem"), this);
    cmdDeleteDoctor->setEnabled(false);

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
    layout->addLayout(side, 1, 1, 2, 1);

    const auto wire = [this](QPushButton* b, void (TransactionEntryPage::*handler)()) {
        ui::connectGuarded(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    wire(cmdUpdateBill, &TransactionEntryPage::cmdUpdateBill_Click);
    wire(cmdCancel, &TransactionEntryPage::cmdCancel_Click);
    wire(cmdDeleteRow, &TransactionEntryPage::cmdDeleteRow_Click);
    wire(cmdDiscount, &TransactionEntryPage::cmdDiscount_Click);
    wire(cmdDeleteDoctor, &TransactionEntryPage::cmdDeleteDoctor_Click);
    wire(cmdSpecialProcedure, &TransactionEntryPage::cmdSpecialProcedure_Click);
    wire(cmdRedeem, &TransactionEntryPage::cmdRedeem_Click);
}

void TransactionEntryPage::OpenPage() {
    workspace::AdmissionState& state = m_window.entryState();
    remark(QStringLiteral("Click Transaction Entry Tab;"));
    lblMode->setText(state.BillMode);
    if (app::gLoyaltyCard)
        cmdRedeem->setEnabled(!app::session()
                                   .query("SELECT HospNum FROM PATIENT_DATA..tbCardMaster "
                                          "WHERE HospNum = ?",
                                          {m_window.headerText(Box::HospNum)})
                                   .eof());
    if (state.BillMode.isEmpty()) {
        ui::message(QString(),
                    QStringLiteral(
                        "Please click <Update Bill> or <Adjust Bill> button to activate the menu!"),
                    ui::Icon::Information);
        m_window.SelectPage(0);
        return;
    }
    if (state.BillMode != workspace::updateBillMode()) {
        cmdDiscount->hide();
    } else {
        cmdDiscount->show();
        showHourlyRate();
    }
    if (!m_window.headerText(Box::BillingDate).trimmed().isEmpty()) {
        ui::message(QStringLiteral("Notification"), kClosedBill, ui::Icon::None);
        grid->setEntryEnabled(false);
        return;
    }
    grid->clearLines();
    grid->InitEntryGrid();
    grid->setEntryEnabled(true);
    grid->LastDocNum.clear();
    cmdUpdateBill->setEnabled(false);
    grid->setCurrentCell(1, workspace::colDeptCode);
    grid->EnterCell();
}

void TransactionEntryPage::showHourlyRate() {
    db::Recordset rate = app::session().call(QStringLiteral("Billing..sp_Billing_GetHourlyRate"),
                                             {m_window.entryState().AdmissionNumber});
    if (rate.eof())
        return;
    lblHourlyRate->setText(workspace::hourlyRateCaption(rate.number(QStringLiteral("HourlyRate")),
                                                        rate.text(QStringLiteral("HourCount")),
                                                        rate.number(QStringLiteral("Amount"))));
}

void TransactionEntryPage::cmdUpdateBill_Click() {
    workspace::AdmissionState& state = m_window.entryState();
    remark(QStringLiteral("Click Save (Transaction Entry Tab);"));
    if (!m_window.headerText(Box::BillingDate).trimmed().isEmpty()) {
        ui::message(QStringLiteral("Notification"), kClosedBill, ui::Icon::None);
        return;
    }
    if (!grid->ValidateEntryAmounts())
        return;
    workspace::PostingAccount account{state.AdmissionNumber,
                                      state.HospNum,
                                      app::gEmployeeCode,
                                      m_window.headerText(Box::OriginalRoom),
                                      m_window.headerText(Box::Room),
                                      grid->WithDoctorsShare};
    try {
        ui::BusyCursor busy;
        workspace::SaveTransactionEntries(state.BillMode, account, grid->lines());
    } catch (const std::exception& error) {
        // Nothing was posted; the lines and the mode stay for another try.
        ui::message(QString(), QString::fromUtf8(error.what()), ui::Icon::None);
        return;
    }
    ui::message(QStringLiteral("Notification"), QStringLiteral("Data has been successfully saved!"),
                ui::Icon::Information);
    m_window.setBillButtonsEnabled(true, true);
    state.BillMode.clear();
    grid->clearLines();
    m_window.SelectPage(0);
}

void TransactionEntryPage::cmdCancel_Click() {
    remark(QStringLiteral("Click Cancel (Transaction Entry Tab);"));
    m_window.setBillButtonsEnabled(app::gAllowUpdateBill, app::gAllowAdjustBill);
    m_window.entryState().BillMode.clear();
    grid->clearLines();
    cmdDeleteDoctor->setEnabled(false);
    m_window.SelectPage(0);
}

void TransactionEntryPage::cmdDeleteRow_Click() {
    grid->DeleteRow();
}

bool TransactionEntryPage::autoDiscountFound() {
    db::Recordset found =
        app::session().query("SELECT A.RevenueID, B.ItemName FROM billing..tbbillseniordiscount A "
                             "LEFT JOIN BUILD_FILE..tbcorevenuecode B ON B.RevenueID = A.RevenueID "
                             "WHERE A.IDNum = ? AND A.ControlNum LIKE 'D%'",
                             {m_window.headerText(Box::IDNum).trimmed()});
    if (found.eof())
        return false;
    // The name of a code without an item name is unknown: nothing is shown for it.
    const QString discount =
        found.isNull(QStringLiteral("RevenueID")) || found.isNull(QStringLiteral("ItemName"))
            ? QString()
            : found.text(QStringLiteral("RevenueID")) + QLatin1Char('-') +
                  found.text(QStringLiteral("ItemName"));
    ui::message(QString(),
                QStringLiteral("Auto Discount for ") + discount +
                    QStringLiteral(" computation found. Please cancel the first discount and try "
                                   "again."),
                ui::Icon::None);
    return true;
}

void TransactionEntryPage::cmdDiscount_Click() {
    if (app::gActivateBillingAutoDiscountFilter == 1 && autoDiscountFound())
        return;
    app::openWindow(
        QStringLiteral("frmDiscountComputation"), this,
        {{"IDNum", m_window.headerText(Box::IDNum)},
         {"HospNum", m_window.headerText(Box::HospNum)},
         {"RoomNo", m_window.headerText(Box::Room)},
         {"Account", m_window.headerText(Box::PrimaryAccount)},
         {"LastName", m_window.headerText(Box::LastName)},
         {"FirstName", m_window.headerText(Box::FirstName)},
         {"MiddleName", m_window.headerText(Box::MiddleName)},
         {"PerItemVisible", app::gClientCode == QLatin1String("RAVO") || app::gHMOItemized}},
        app::Showing::Modal);
}

void TransactionEntryPage::cmdDeleteDoctor_Click() {
    remark(QStringLiteral("Click Delete Medical Transaction (Transaction Entry Tab);"));
    if (ui::ask(QStringLiteral("Warning!"),
                QStringLiteral("This action cannot be undone. Are you sure?"), ui::Buttons::YesNo,
                ui::Icon::Warning, ui::Answer::No) != ui::Answer::Yes)
        return;
    workspace::AdmissionState& state = m_window.entryState();
    if (!workspace::DeleteDoctorTransactions(app::session(), state.AdmissionNumber, grid->lines(),
                                             workspace::inPatientFeeDeletion())) {
        ui::message(QStringLiteral("Notification"), QStringLiteral("No Record was deleted."),
                    ui::Icon::Information);
        cmdDeleteDoctor->setEnabled(false);
        return;
    }
    ui::message(QStringLiteral("Notification"),
                QStringLiteral("Medical Transaction(s) has successfully been deleted."),
                ui::Icon::Information);
    m_window.setBillButtonsEnabled(true, true);
    cmdDeleteDoctor->setEnabled(false);
    state.BillMode.clear();
    grid->clearLines();
    m_window.SelectPage(0);
}

void TransactionEntryPage::cmdSpecialProcedure_Click() {
    remark(QStringLiteral("Click Special Procedure (Transaction Entry Tab);"));
    app::openWindow(QStringLiteral("frmSpecialProcedures"), this,
                    {{"AdmissionNumber", m_window.entryState().AdmissionNumber}},
                    app::Showing::Modal);
}

void TransactionEntryPage::cmdRedeem_Click() {
    workspace::StandardLoyaltyPrompts prompts(this);
    workspace::RedeemLoyaltyPoints(
        app::session(), QStringLiteral("VR"), m_window.entryState().BillMode,
        {m_window.headerText(Box::IDNum), m_window.headerText(Box::HospNum),
         m_window.headerText(Box::Room), app::gEmployeeCode},
        workspace::inPatientLoyalty(), prompts);
}

QString TransactionEntryPage::billMode() const {
    return m_window.entryState().BillMode;
}

QString TransactionEntryPage::admissionNumber() const {
    return m_window.entryState().AdmissionNumber;
}

QString TransactionEntryPage::roomClassId() const {
    return m_window.entryState().RoomClassID;
}

base::Money TransactionEntryPage::anesthesiologyFee() const {
    return m_window.entryState().AnesthesiologyFee;
}

base::Money TransactionEntryPage::surgicalFee() const {
    return m_window.entryState().SurgicalFee;
}

QString TransactionEntryPage::roomRateText() const {
    return m_window.headerText(Box::RoomRate);
}

void TransactionEntryPage::enableSave() {
    cmdUpdateBill->setEnabled(true);
}

void TransactionEntryPage::showGross(const QString& text) {
    txtGross->setText(text);
}

void TransactionEntryPage::doctorLineEntered() {
    cmdDeleteDoctor->setEnabled(true);
}

} // namespace inpatient
