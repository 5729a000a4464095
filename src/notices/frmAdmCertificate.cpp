/*
 * Dialog for room (3) and drug (4) certificates: the clerk fills in or picks a patient or
 * certificate, then saves and prints. certificate() reads the boxes into an AdmissionCertificate,
 * and showCertificate() writes one back. The rules saveCall and copyPick therefore work on that
 * value, not on the widgets. setReportType chooses the kind and the room or drug page. A save runs
 * saveCall, saveIfComplete and printCertificate in that order, then clears the window.
 */
#include "notices/frmAdmCertificate.h"

#include "app/application_title.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/user_rights.h"
#include "base/typed_amount.h"
#include "notices/certificate_printing.h"
#include "notices/certificate_store.h"
#include "notices/frmSearchPCSOCert.h"
#include "ui/key_filter.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace notices {

namespace {

// This pointer tracks the one open window. QPointer becomes null when the dialog is deleted on
// close (WA_DeleteOnClose), and sharedInstance then builds a new one.
QPointer<frmAdmCertificate>& openWindow() {
    static QPointer<frmAdmCertificate> window;
    return window;
}

QLabel* caption(const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

frmAdmCertificate* frmAdmCertificate::sharedInstance(QWidget* parent) {
    // An open window is raised and returned as it is, and the parent argument is then ignored.
    if (frmAdmCertificate* open = openWindow()) {
        open->raise();
        open->activateWindow();
        return open;
    }
    return new frmAdmCertificate(parent);
}

frmAdmCertificate::frmAdmCertificate(QWidget* parent) : QDialog(parent) {
    // Registering here makes any constructed window the shared one, even one created with new
    // directly.
    openWindow() = this;
    setObjectName(QStringLiteral("frmAdmCertificate"));
    setWindowTitle(QStringLiteral("Certificate"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* frame = new QGroupBox(this);
    chkSearch = ui::named(new QCheckBox(QStringLiteral("Search Patient"), frame),
                          QStringLiteral("chkSearch"));
    lblRC = ui::named(new QLabel(frame), QStringLiteral("lblRC"));
    lblRC->setStyleSheet(QStringLiteral("color: red;"));
    txtIDNum = ui::named(new QLineEdit(frame), QStringLiteral("txtIDNum"));
    cmdSearch =
        ui::named(new QPushButton(QStringLiteral("..."), frame), QStringLiteral("cmdSearch"));
    txtPxName = ui::named(new QLineEdit(frame), QStringLiteral("txtPxName"));
    txtConfinementDate = ui::named(new QLineEdit(frame), QStringLiteral("txtConfinementDate"));
    txtCompany = ui::named(new QLineEdit(frame), QStringLiteral("txtCompany"));
    lblDate = ui::named(new QLabel(QStringLiteral("Date of Issuance:"), frame),
                        QStringLiteral("lblDate"));
    dtpDate = ui::named(new QDateTimeEdit(frame), QStringLiteral("dtpDate"));
    dtpDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    // The date row is hidden, yet dtpDate still feeds certificate(); ClearAll sets it to midnight
    // today, and a pick may replace it.
    lblDate->hide();
    dtpDate->hide();

    // The room rows and the drug frame share one place; the kind chooses the page.
    m_roomOrDrug = new QStackedWidget(frame);
    m_roomRows = new QWidget(m_roomOrDrug);
    txtRoomNumber = ui::named(new QLineEdit(m_roomRows), QStringLiteral("txtRoomNumber"));
    txtRate = ui::named(new QLineEdit(m_roomRows), QStringLiteral("txtRate"));
    txtRoomType = ui::named(new QLineEdit(m_roomRows), QStringLiteral("txtRoomType"));
    txtUnRoom = ui::named(new QLineEdit(m_roomRows), QStringLiteral("txtUnRoom"));
    auto* room = new QGridLayout(m_roomRows);
    room->setContentsMargins(0, 0, 0, 0);
    room->addWidget(new QLabel(QStringLiteral("Room Number:"), m_roomRows), 0, 0);
    room->addWidget(txtRoomNumber, 0, 1);
    room->addWidget(new QLabel(QStringLiteral("Rate:"), m_roomRows), 0, 2);
    room->addWidget(txtRate, 0, 3);
    room->addWidget(new QLabel(QStringLiteral("Room Type:"), m_roomRows), 0, 4);
    room->addWidget(txtRoomType, 0, 5);
    room->addWidget(new QLabel(QStringLiteral("Unavailable Room Type:"), m_roomRows), 1, 0);
    room->addWidget(txtUnRoom, 1, 1, 1, 5);
    fraDrug = ui::named(new QFrame(m_roomOrDrug), QStringLiteral("fraDrug"));
    txtDrug = ui::named(new QLineEdit(fraDrug), QStringLiteral("txtDrug"));
    auto* drug = new QGridLayout(fraDrug);
    drug->setContentsMargins(0, 0, 0, 0);
    drug->addWidget(new QLabel(QStringLiteral("Unavailable Drug:"), fraDrug), 0, 0);
    drug->addWidget(txtDrug, 0, 1);
    drug->setRowStretch(1, 1);
    // The room rows are added first, so they are the page shown before setReportType picks one.
    m_roomOrDrug->addWidget(m_roomRows);
    m_roomOrDrug->addWidget(fraDrug);

    auto* fields = new QGridLayout(frame);
    fields->addWidget(chkSearch, 0, 0);
    fields->addWidget(new QLabel(QStringLiteral("Patient:"), frame), 0, 1);
    fields->addWidget(txtIDNum, 0, 2);
    fields->addWidget(cmdSearch, 0, 3);
    fields->addWidget(txtPxName, 0, 4);
    fields->addWidget(lblRC, 1, 0);
    fields->addWidget(caption("(Admission Number)", frame), 1, 2);
    fields->addWidget(caption("(Name)", frame), 1, 4);
    fields->addWidget(new QLabel(QStringLiteral("Confinement Date:"), frame), 2, 0, 1, 2);
    fields->addWidget(txtConfinementDate, 2, 2);
    fields->addWidget(m_roomOrDrug, 3, 0, 1, 5);
    fields->addWidget(new QLabel(QStringLiteral("Company:"), frame), 4, 0, 1, 2);
    fields->addWidget(txtCompany, 4, 2, 1, 3);
    fields->addWidget(lblDate, 5, 0, 1, 2);
    fields->addWidget(dtpDate, 5, 2);
    fields->setColumnStretch(4, 1);
    fields->setColumnMinimumWidth(4, 260);

    cmdSave =
        ui::named(new QPushButton(QStringLiteral("&Save/Print"), this), QStringLiteral("cmdSave"));
    cmdClose =
        ui::named(new QPushButton(QStringLiteral("&Close"), this), QStringLiteral("cmdClose"));
    for (QPushButton* button : {cmdSave, cmdSearch, cmdClose})
        button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    for (QWidget* box : {static_cast<QWidget*>(txtIDNum), static_cast<QWidget*>(txtPxName),
                         static_cast<QWidget*>(txtConfinementDate),
                         static_cast<QWidget*>(txtRoomNumber), static_cast<QWidget*>(txtRate),
                         static_cast<QWidget*>(txtRoomType), static_cast<QWidget*>(txtUnRoom),
                         static_cast<QWidget*>(txtCompany), static_cast<QWidget*>(dtpDate)})
        ui::filterKeys(box, ui::KeyRules().movingOnWithEnter());
    const QList<QWidget*> tabOrder{
        txtIDNum,  cmdSearch,  txtPxName, txtConfinementDate, txtRoomNumber, txtRate, txtRoomType,
        txtUnRoom, txtCompany, cmdSave,   cmdClose,           chkSearch,     txtDrug};
    // Chains each widget to the next. txtDrug, on the drug page, comes last, after chkSearch.
    for (int i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // Switching between patient and certificate search empties every box, so the fields of a
    // patient and of a certificate never mix.
    connect(chkSearch, &QCheckBox::toggled, this, [this] { ClearAll(); });
    connect(cmdSearch, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdSearch_Click(); }); });
    connect(cmdSave, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdSave_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    // The window starts with the number "NEW" and today's date.
    ClearAll();
}

frmAdmCertificate::~frmAdmCertificate() = default;

void frmAdmCertificate::setReportType(int kind) {
    // Changing the kind clears the boxes; setting the same kind again keeps them.
    if (kind != m_reportType)
        ClearAll();
    m_reportType = kind;
    // Every kind but 4 shows the room rows.
    m_roomOrDrug->setCurrentWidget(kind == kDrugCertificate ? static_cast<QWidget*>(fraDrug)
                                                            : m_roomRows);
}

// True after setReportType(kDrugCertificate), when the drug page is current.
bool frmAdmCertificate::drugShown() const {
    return m_roomOrDrug->currentWidget() == fraDrug;
}

AdmissionCertificate frmAdmCertificate::certificate() const {
    // The braces fill fields by position, so this order must follow AdmissionCertificate's
    // declaration order. txtDrug is read whichever page is shown.
    return {
        lblRC->text(),         txtIDNum->text(),   txtPxName->text(),   txtConfinementDate->text(),
        txtRoomNumber->text(), txtRate->text(),    txtRoomType->text(), txtUnRoom->text(),
        txtDrug->text(),       txtCompany->text(), dtpDate->dateTime()};
}

void frmAdmCertificate::showCertificate(const AdmissionCertificate& cert) {
    lblRC->setText(cert.number);
    txtIDNum->setText(cert.idNum);
    txtPxName->setText(cert.pxName);
    txtConfinementDate->setText(cert.confinementDate);
    txtRoomNumber->setText(cert.room);
    txtRate->setText(cert.rate);
    txtRoomType->setText(cert.roomType);
    txtUnRoom->setText(cert.unRoom);
    txtDrug->setText(cert.drug);
    txtCompany->setText(cert.company);
    dtpDate->setDateTime(cert.date);
}

void frmAdmCertificate::ClearAll() {
    AdmissionCertificate empty;
    // A default AdmissionCertificate carries kNewCertificate as its number; only the date needs
    // setting.
    empty.date = QDate::currentDate().startOfDay();
    showCertificate(empty);
}

bool frmAdmCertificate::Save_Cert() {
    const auto call = saveCall(certificate(), m_reportType, app::gEmployeeCode);
    // Nothing is sent when saveCall refuses, e.g. a room rate that is not an amount.
    if (!call) {
        ui::message(app::applicationTitle(), base::amountRefusedMessage(), ui::Icon::Critical);
        return false;
    }
    const auto number = saveIfComplete(app::session(), call);
    // A store failure returns false here without any message.
    if (!number)
        return false;
    // The store's number is kept because, for a new certificate, lblRC still reads "NEW" when
    // printing starts.
    m_savedNumber = *number;
    return true;
}

void frmAdmCertificate::cmdSave_Click() {
    // Without posting rights, nothing is saved or printed.
    if (!app::mayProcess(app::postingRights()))
        return;
    if (!Save_Cert())
        return;
    ui::message(QStringLiteral("MESSAGE"), QStringLiteral("Entry Successfully Saved!"),
                ui::Icon::Information);
    // The certificate is saved whatever the printing does.
    ui::guarded([this] { PrintCertificate(); });
    // Clearing comes after printing because PrintCertificate reads lblRC.
    ClearAll();
}

void frmAdmCertificate::PrintCertificate() {
    // Example: a new certificate saved as 1024 prints 1024 from m_savedNumber, while a rewritten
    // one prints the number on its label.
    printCertificate(m_reportType,
                     lblRC->text() == kNewCertificate ? m_savedNumber : lblRC->text());
}

void frmAdmCertificate::cmdSearch_Click() {
    // A modal search on the stack, seeded with the trimmed admission text, the kind and the search
    // mode.
    frmSearchPCSOCert search(this);
    search.setSearchKey(txtIDNum->text().trimmed());
    search.setReportType(m_reportType);
    search.setPxSearch(chkSearch->isChecked());
    ui::showModal(search);
    // An empty admission number means the clerk chose nothing, and the boxes stay as they were.
    if (search.IDNum().isEmpty())
        return;
    // Starting from the current boxes lets any field the pick does not name keep what the clerk
    // typed.
    AdmissionCertificate cert = certificate();
    copyPick(cert, search.pick(), search.PxSearch(), m_reportType);
    showCertificate(cert);
}

} // namespace notices
