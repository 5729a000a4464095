/*
 * The procedure certificate window: a grid of name, procedure, amount, company and date fields. On
 * save it builds a call with saveCall, sends it with saveIfComplete, prints the certificate and
 * starts a new one. certificate() and showCertificate() are the only bridge between the fields and
 * a ProcedureCertificate, so ClearAll, the search pick and the save all pass through them.
 * m_savedNumber carries the number a save returned to PrintCertificate, which cmdSave_Click runs
 * right after the save.
 */
#include "notices/frmCertificate.h"

#include "app/application_title.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/user_rights.h"
#include "base/typed_amount.h"
#include "notices/certificate_printing.h"
#include "notices/certificate_store.h"
#include "notices/frmSearchCert.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace notices {

namespace {

// A centred caption, used for the three captions under the name fields.
QLabel* caption(const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

frmCertificate::frmCertificate(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCertificate"));
    setWindowTitle(QStringLiteral("Certificate"));
    txtLname = ui::named(new QLineEdit(this), QStringLiteral("txtLname"));
    txtFname = ui::named(new QLineEdit(this), QStringLiteral("txtFname"));
    txtMname = ui::named(new QLineEdit(this), QStringLiteral("txtMname"));
    txtPackageName = ui::named(new QLineEdit(this), QStringLiteral("txtPackageName"));
    txtAmount = ui::named(new QLineEdit(this), QStringLiteral("txtAmount"));
    txtCompany = ui::named(new QLineEdit(this), QStringLiteral("txtCompany"));
    dtpDate = ui::named(new QDateTimeEdit(this), QStringLiteral("dtpDate"));
    // The date shows as month/day/year, with a calendar popup for picking.
    dtpDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpDate->setCalendarPopup(true);
    lblRC = ui::named(new QLabel(this), QStringLiteral("lblRC"));
    cmdSave =
        ui::named(new QPushButton(QStringLiteral("&Save/Print"), this), QStringLiteral("cmdSave"));
    cmdSearch =
        ui::named(new QPushButton(QStringLiteral("..."), this), QStringLiteral("cmdSearch"));
    cmdClose =
        ui::named(new QPushButton(QStringLiteral("&Close"), this), QStringLiteral("cmdClose"));
    // With auto-default off, Enter in a line edit does not press any of these buttons.
    for (QPushButton* button : {cmdSave, cmdSearch, cmdClose})
        button->setAutoDefault(false);

    // Row 0 holds the three name parts in columns 1 to 3, with the search button in column 4. Row
    // 1 labels them. Procedure and company span columns 1 to 3.
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Patient Name:"), this), 0, 0);
    fields->addWidget(txtLname, 0, 1);
    fields->addWidget(txtFname, 0, 2);
    fields->addWidget(txtMname, 0, 3);
    fields->addWidget(cmdSearch, 0, 4);
    fields->addWidget(caption("(Lastname)", this), 1, 1);
    fields->addWidget(caption("(Firstname)", this), 1, 2);
    fields->addWidget(caption("(Middlename)", this), 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Procedure:"), this), 2, 0);
    fields->addWidget(txtPackageName, 2, 1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Amount:"), this), 3, 0);
    fields->addWidget(txtAmount, 3, 1);
    fields->addWidget(new QLabel(QStringLiteral("Company:"), this), 4, 0);
    fields->addWidget(txtCompany, 4, 1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Date:"), this), 5, 0);
    fields->addWidget(dtpDate, 5, 1);
    // Each name column keeps at least 150 pixels, so the three name parts stay readable side by
    // side.
    fields->setColumnMinimumWidth(1, 150);
    fields->setColumnMinimumWidth(2, 150);
    fields->setColumnMinimumWidth(3, 150);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblRC);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(cmdSave, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdSave_Click(); }); });
    connect(cmdSearch, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdSearch_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    // Run last, so the window always opens on a new certificate dated today.
    ClearAll();
}

ProcedureCertificate frmCertificate::certificate() const {
    // The fields are given in the member order of ProcedureCertificate: number, last, first and
    // middle name, procedure, amount, company, date. showCertificate reads the same members back.
    return {lblRC->text(),          txtLname->text(),  txtFname->text(),   txtMname->text(),
            txtPackageName->text(), txtAmount->text(), txtCompany->text(), dtpDate->dateTime()};
}

void frmCertificate::showCertificate(const ProcedureCertificate& cert) {
    // lblRC holds the certificate's number, or kNewCertificate while it is unsaved.
    lblRC->setText(cert.number);
    txtLname->setText(cert.lastName);
    txtFname->setText(cert.firstName);
    txtMname->setText(cert.middleName);
    txtPackageName->setText(cert.procedure);
    txtAmount->setText(cert.amount);
    txtCompany->setText(cert.company);
    dtpDate->setDateTime(cert.date);
}

void frmCertificate::ClearAll() {
    // kNewCertificate in lblRC marks the certificate as unsaved, which PrintCertificate checks.
    // The date is the start of today.
    showCertificate({kNewCertificate, {}, {}, {}, {}, {}, {}, QDate::currentDate().startOfDay()});
}

bool frmCertificate::Save_Cert() {
    // saveCall builds the call from the shown fields, the kind and the employee code. When it
    // yields nothing, the refused-amount message shows and nothing is sent.
    const auto call = saveCall(certificate(), m_reportType, app::gEmployeeCode);
    if (!call) {
        ui::message(app::applicationTitle(), base::amountRefusedMessage(), ui::Icon::Critical);
        return false;
    }
    // An empty result from saveIfComplete returns false with every field kept, so the clerk can
    // correct and retry.
    const auto number = saveIfComplete(app::session(), call);
    if (!number)
        return false;
    // Kept because a new certificate's number exists only in the save's answer, not in lblRC.
    m_savedNumber = *number;
    return true;
}

void frmCertificate::cmdSave_Click() {
    // Without posting rights nothing is saved or printed.
    if (!app::mayProcess(app::postingRights()))
        return;
    if (!Save_Cert())
        return;
    ui::message(QStringLiteral("MESSAGE"), QStringLiteral("Entry Successfully Saved!"),
                ui::Icon::Information);
    // The certificate is saved whatever the printing does.
    ui::guarded([this] { PrintCertificate(); });
    // Cleared only after printing, because PrintCertificate reads the number still in lblRC.
    ClearAll();
}

void frmCertificate::PrintCertificate() {
    // If lblRC still reads kNewCertificate, the certificate prints under the number the save just
    // returned. For example, a save that returned 123 prints certificate 123. A recalled
    // certificate prints under its own number.
    printCertificate(m_reportType,
                     lblRC->text() == kNewCertificate ? m_savedNumber : lblRC->text());
}

void frmCertificate::cmdSearch_Click() {
    // The search window opens modally for the same kind as this window.
    frmSearchCert search(this);
    search.setReportType(m_reportType);
    ui::showModal(search);
    // An empty RecordCount means nothing was picked, so the fields stay untouched.
    if (search.RecordCount().isEmpty())
        return;
    // The pick is copied over the current fields, so whatever copyPick leaves unset keeps what the
    // clerk typed.
    ProcedureCertificate cert = certificate();
    copyPick(cert, search.pick());
    showCertificate(cert);
}

} // namespace notices
