/*
 * A dialog that writes a new refund voucher against a patient's bill, or finds an existing voucher
 * to save and print it again. Only one window exists at a time: the constructor records itself in
 * openWindow, sharedInstance raises that window, and WA_DeleteOnClose lets the QPointer fall back
 * to null. Form_Load resets the window on its first show and whenever setIDNum switches it to
 * another bill. From that idle state, cmdNew_Click enters new mode with the number "NEW", or
 * cmdSearch_Click loads a found voucher into m_found. cmdIssue_Click then either issues the new
 * voucher through RefundStore::issue, with saveRefusal as its save step, or saves the found
 * voucher again; printAndClose prints, logs and calls endCommand.
 */
#include "accounts/frmRefundVoucher.h"

#include "accounts/field_checks.h"
#include "app/application_title.h"
#include "app/patients.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/user_rights.h"
#include "base/numbers.h"
#include "components/code_search.h"
#include "components/current_user.h"
#include "db/db_error.h"
#include "report/report_service.h"
#include "ui/error_boundary.h"
#include "ui/key_filter.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "ui/text_fits.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace accounts {

namespace {

// Pattern for every money text the window writes, with thousands grouping and two decimals;
// base::formatNumber applies it.
const QString kMoneyFormat = QStringLiteral("#,##0.00");
// Shown when a search finds nothing, and also when Save / Print runs outside a new voucher with no
// voucher found.
const QString kNotFound = QStringLiteral("Refund Voucher Number does not exists.");

// The function-local static is built on first use. QPointer turns null once the window is
// destroyed, which WA_DeleteOnClose brings about on close, so sharedInstance then builds a fresh
// window.
QPointer<frmRefundVoucher>& openWindow() {
    static QPointer<frmRefundVoucher> window;
    return window;
}

// Creates a line edit under parent and gives it the object name through ui::named.
QLineEdit* box(QWidget* parent, const char* name) {
    return ui::named(new QLineEdit(parent), QString::fromLatin1(name));
}

QString money(const base::Money& amount) {
    return base::formatNumber(amount, kMoneyFormat);
}

// Writes text to the patient log under app::gEmployeeCode.
void remark(const QString& text) {
    app::gPatients.Update_LogFile(app::gEmployeeCode, text);
}

} // namespace

// The reused window keeps its state; only setIDNum with a different number reloads it.
frmRefundVoucher* frmRefundVoucher::sharedInstance(QWidget* parent) {
    if (frmRefundVoucher* open = openWindow()) {
        open->raise();
        open->activateWindow();
        return open;
    }
    return new frmRefundVoucher(parent);
}

frmRefundVoucher::frmRefundVoucher(QWidget* parent) : QDialog(parent) {
    // Recorded before anything else, so sharedInstance finds this window from here on.
    openWindow() = this;
    setObjectName(QStringLiteral("frmRefundVoucher"));
    // Closing ends this opening: the next one starts afresh.
    setAttribute(Qt::WA_DeleteOnClose);
    // Owned by the dialog; the boxes added below are checked before each command button runs.
    m_checks = new FieldChecks(this);

    lblInstruction = ui::named(
        new QLabel(QStringLiteral("Enter REFUND VOUCHER to EDIT / REPRINT. Click NEW REFUND to "
                                  "issue new refund, otherwise Click EXIT or Press Alt + X to "
                                  "Close Form.")),
        "lblInstruction");
    lblInstruction->setWordWrap(true);
    txtRvNum = box(this, "txtRvNum");
    cmdSearch = ui::named(new QPushButton(QStringLiteral("...")), "cmdSearch");
    lblExcess = ui::named(new QLabel, "lblExcess");
    lblExcess->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblExcess->setFrameShape(QFrame::Panel);
    lblExcess->setFrameShadow(QFrame::Sunken);
    txtAmount = box(this, "txtAmount");
    txtAmount->setAlignment(Qt::AlignRight);
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("R.V. No.")), 0, 0);
    top->addWidget(txtRvNum, 0, 1);
    top->addWidget(cmdSearch, 0, 2);
    top->addWidget(new QLabel(QStringLiteral("Net Hospital Bill")), 1, 0);
    top->addWidget(lblExcess, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("Amount to Refund")), 2, 0);
    top->addWidget(txtAmount, 2, 1);

    frameRefundType = ui::named(new QGroupBox(QStringLiteral(" Refund Type (Excess In) "), this),
                                "frameRefundType");
    auto* typeLayout = new QVBoxLayout(frameRefundType);
    auto* group = new QButtonGroup(this);
    // Each radio's id in the group equals its index i, the same index that optRefundType_Click,
    // selectOption and refundOption use.
    for (int i = 0; i < kRefundOptionCount; ++i) {
        optRefundType[i] =
            ui::named(new QRadioButton(refundOption(i).caption, frameRefundType), "optRefundType", i);
        group->addButton(optRefundType[i], i);
        typeLayout->addWidget(optRefundType[i]);
        connect(optRefundType[i], &QRadioButton::clicked, this,
                [this, i] { ui::guarded([this, i] { optRefundType_Click(i); }); });
    }
    txtSpecification = box(frameRefundType, "txtSpecification");
    auto* descriptionRow = new QHBoxLayout;
    descriptionRow->addWidget(new QLabel(QStringLiteral("Description")));
    descriptionRow->addWidget(txtSpecification);
    typeLayout->addLayout(descriptionRow);

    frameDoctor = ui::named(new QGroupBox(QStringLiteral(" Doctor "), this), "frameDoctor");
    txtDoctor = box(frameDoctor, "txtDoctor");
    cmdDoctorHelp = ui::named(new QPushButton(QStringLiteral("...")), "cmdDoctorHelp");
    lblDoctor = ui::named(new QLabel, "lblDoctor");
    txtPayment = box(frameDoctor, "txtPayment");
    txtWithHoldingTax = box(frameDoctor, "txtWithHoldingTax");
    // Payment and tax are set by cmdDoctorHelp_Click or from a found voucher; their validators
    // still run through m_checks.
    for (QLineEdit* filled : {txtPayment, txtWithHoldingTax}) {
        filled->setAlignment(Qt::AlignRight);
        filled->setReadOnly(true); // filled by the program, yet takes the focus
    }
    auto* doctorGrid = new QGridLayout(frameDoctor);
    doctorGrid->addWidget(new QLabel(QStringLiteral("Name")), 0, 0);
    doctorGrid->addWidget(txtDoctor, 0, 1);
    doctorGrid->addWidget(cmdDoctorHelp, 0, 2);
    doctorGrid->addWidget(lblDoctor, 0, 3);
    doctorGrid->addWidget(new QLabel(QStringLiteral("Payment")), 1, 0);
    doctorGrid->addWidget(txtPayment, 1, 1);
    doctorGrid->addWidget(new QLabel(QStringLiteral("W/ Tax")), 1, 2);
    doctorGrid->addWidget(txtWithHoldingTax, 1, 3);

    txtRecipient = box(this, "txtRecipient");
    txtRelationship = box(this, "txtRelationship");
    auto* recipient = new QGridLayout;
    recipient->addWidget(new QLabel(QStringLiteral("Recipient")), 0, 0);
    recipient->addWidget(txtRecipient, 0, 1);
    recipient->addWidget(new QLabel(QStringLiteral("Relationship")), 1, 0);
    recipient->addWidget(txtRelationship, 1, 1);

    cmdNew = ui::named(new QPushButton(QStringLiteral("&New Refund")), "cmdNew");
    cmdIssue = ui::named(new QPushButton(QStringLiteral("&Save / Print")), "cmdIssue");
    cmdExit = ui::named(new QPushButton(QStringLiteral("E&xit")), "cmdExit");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {cmdNew, cmdIssue, cmdExit}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    // Neither lookup button becomes a default button, so Enter in a box is left to the
    // returnPressed handlers below.
    for (QPushButton* button : {cmdSearch, cmdDoctorHelp}) {
        button->setAutoDefault(false);
        button->setFixedWidth(32);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInstruction);
    layout->addLayout(top);
    layout->addWidget(frameRefundType);
    layout->addWidget(frameDoctor);
    layout->addLayout(recipient);
    layout->addLayout(buttons);

    // Its keys reach the boxes as typed, whatever the window that opened it does to its own.
    ui::filterKeys(this, ui::KeyRules());
    // Each check returns false to refuse; passed() is asked before every command except Exit.
    m_checks->add(txtAmount, [this] { return txtAmount_Validate(); });
    m_checks->add(txtPayment, [this] { return txtPayment_Validate(); });
    m_checks->add(txtWithHoldingTax, [this] { return txtWithHoldingTax_Validate(); });
    // Each length is the most characters that box may hold, checked by ui::textFits with the
    // caption passed along.
    const struct {
        QLineEdit* box;
        QString caption;
        int length;
    } typedColumns[] = {{txtSpecification, QStringLiteral("Description"), 60},
                        {txtRecipient, QStringLiteral("Recipient"), 30},
                        {txtRelationship, QStringLiteral("Relationship"), 30}};
    for (const auto& column : typedColumns)
        m_checks->add(column.box, [column] {
            return ui::textFits(*column.box, column.caption, column.length);
        });

    // Wraps a handler so it runs only when every registered check passes, and then inside
    // ui::guarded. Exit is connected directly, so the window closes even while a box is refused.
    const auto command = [this](QPushButton* button, void (frmRefundVoucher::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] {
            if (m_checks->passed())
                ui::guarded([this, handler] { (this->*handler)(); });
        });
    };
    command(cmdNew, &frmRefundVoucher::cmdNew_Click);
    command(cmdSearch, &frmRefundVoucher::cmdSearch_Click);
    command(cmdDoctorHelp, &frmRefundVoucher::cmdDoctorHelp_Click);
    command(cmdIssue, &frmRefundVoucher::cmdIssue_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::close);
    // Enter in the R.V. box searches only when the box holds more than spaces.
    connect(txtRvNum, &QLineEdit::returnPressed, this, [this] {
        if (!txtRvNum->text().trimmed().isEmpty())
            ui::guarded([this] { cmdSearch_Click(); });
    });
    // Enter in the doctor box runs the same lookup and withholding step as its "..." button, but
    // without asking the field checks first.
    connect(txtDoctor, &QLineEdit::returnPressed, this,
            [this] { ui::guarded([this] { cmdDoctorHelp_Click(); }); });
}

frmRefundVoucher::~frmRefundVoucher() = default;

// Reloads only when the window has loaded once and the number changed. Setting the same number
// leaves the fields alone, and a number set before the first show is picked up by showEvent's
// load.
void frmRefundVoucher::setIDNum(const QString& idNum) {
    const bool other = idNum != m_idNum;
    m_idNum = idNum;
    // The open window taken over for another bill starts again.
    if (m_loaded && other)
        ui::guarded([this] { Form_Load(); });
}

// Loads on the first show only; later shows keep what was typed.
void frmRefundVoucher::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_loaded)
        ui::guarded([this] { Form_Load(); });
}

// Returns to the idle state: no doctor picked, payment and tax picks at "0.00", no type, neither
// new nor found, every box empty, the amount disabled, both frames off, and only New Refund
// enabled.
void frmRefundVoucher::Form_Load() {
    m_loaded = true;
    m_pickCode.clear();
    m_pickName.clear();
    // The picks keep the last doctor lookup, so choosing a doctor option again restores them in
    // optRefundType_Click.
    m_pickPayment = m_pickTax = QStringLiteral("0.00");
    m_type.clear();
    m_newMode = false;
    m_workingHospNum.clear();
    m_workingAccount.clear();
    m_found.reset();
    for (QLineEdit* edit : {txtRvNum, txtAmount, txtSpecification, txtDoctor, txtPayment,
                            txtWithHoldingTax, txtRecipient, txtRelationship})
        edit->clear();
    lblExcess->clear();
    lblDoctor->clear();
    txtRvNum->setReadOnly(false);
    txtAmount->setReadOnly(false);
    txtAmount->setEnabled(false);
    selectOption(-1);
    frameRefundType->setEnabled(false);
    frameDoctor->setEnabled(false);
    cmdNew->setEnabled(true);
    cmdIssue->setEnabled(false);
    setWindowTitle(QStringLiteral("Refund Voucher: ") + m_idNum);
    remark(QStringLiteral("Click Refund Voucher for Patient.# ") + m_idNum + QLatin1Char(';'));
}

// Checks only the button at index; an index of -1 leaves every button unchecked.
void frmRefundVoucher::selectOption(int index) {
    for (int i = 0; i < kRefundOptionCount; ++i) {
        // Unchecking needs the group's exclusivity off for a moment.
        QButtonGroup* group = optRefundType[i]->group();
        group->setExclusive(false);
        optRefundType[i]->setChecked(i == index);
        group->setExclusive(true);
    }
}

// Clears the doctor, payment, tax and description first, then sets the option's type and preset
// text. A doctor option restores the last doctor pick and its split. Any option enables Save /
// Print.
void frmRefundVoucher::optRefundType_Click(int index) {
    const RefundOption& option = refundOption(index);
    selectOption(index);
    frameDoctor->setEnabled(false);
    txtDoctor->clear();
    lblDoctor->clear();
    txtPayment->setText(QStringLiteral("0.00"));
    txtWithHoldingTax->setText(QStringLiteral("0.00"));
    txtSpecification->clear();
    m_type = option.type;
    txtSpecification->setText(option.preset);
    frameDoctor->setEnabled(option.doctor);
    cmdIssue->setEnabled(true);
    if (option.doctor) {
        txtDoctor->setText(m_pickCode);
        lblDoctor->setText(m_pickName);
        txtPayment->setText(m_pickPayment);
        txtWithHoldingTax->setText(m_pickTax);
        txtDoctor->setFocus();
    }
}

// Works on the current bill: the working hospital and account numbers come from m_hospNum and
// m_accountNum, lblExcess shows m_hospitalBill, and the default amount is derived from that text.
// If the voucher series is not set up, the window closes after the message.
void frmRefundVoucher::cmdNew_Click() {
    m_workingHospNum = m_hospNum;
    m_workingAccount = m_accountNum;
    lblExcess->setText(base::formatNumber(m_hospitalBill, kMoneyFormat));
    m_newMode = true;
    m_found.reset();
    if (!RefundStore(app::session()).seriesReady()) {
        ui::message(QStringLiteral("Information"), seriesNotSetUpMessage(), ui::Icon::Critical);
        close();
        return;
    }
    txtRvNum->setText(QStringLiteral("NEW"));
    txtRvNum->setReadOnly(true);
    txtAmount->setReadOnly(false);
    txtAmount->setEnabled(true);
    frameRefundType->setEnabled(true);
    txtAmount->setText(defaultRefundAmount(lblExcess->text()));
    // Focus is set only when the box can take it, since this may run before the window is shown.
    if (isVisible() && txtAmount->isVisible() && txtAmount->isEnabled())
        txtAmount->setFocus();
    cmdNew->setEnabled(false);
}

void frmRefundVoucher::cmdSearch_Click() {
    // The number of a voucher being written is "NEW": there is nothing to look for, and a
    // search would only take its Save / Print away.
    if (m_newMode)
        return;
    const std::optional<FoundVoucher> found = RefundStore(app::session()).find(txtRvNum->text());
    // Clearing m_found and the working account keeps a later Save / Print from reaching the
    // previously found voucher.
    if (!found) {
        ui::message(QStringLiteral("Message"), kNotFound, ui::Icon::Information);
        frameRefundType->setEnabled(true);
        txtAmount->setReadOnly(false);
        cmdIssue->setEnabled(false);
        m_found.reset();
        m_workingAccount.clear();
        return;
    }
    // The voucher's own hospital and account numbers become the working ones. The net bill shows
    // the negated amount.
    txtRvNum->setText(found->number);
    m_workingHospNum = found->hospNum;
    m_workingAccount = found->accountNum;
    txtAmount->setText(money(found->amount));
    lblExcess->setText(money(-found->amount));
    m_type = found->type;
    // optRefundType_Click clears the doctor fields, so the found doctor, payment and tax are
    // written after it; a type matching no option leaves every button unchecked.
    const int option = optionOfType(found->type);
    if (option >= 0)
        optRefundType_Click(option);
    else
        selectOption(-1);
    txtDoctor->setText(found->doctorCode);
    lblDoctor->setText(found->doctorName);
    // Payment is amount less tax; for example, an amount of 1000 with a tax of 100 shows 900.00.
    txtPayment->setText(money(found->amount - found->tax));
    txtWithHoldingTax->setText(money(found->tax));
    txtRecipient->setText(found->recipient);
    txtRelationship->setText(found->relationship);
    // With both frames off and the amount read-only, only the recipient and relationship remain
    // editable on a found voucher.
    frameRefundType->setEnabled(false);
    frameDoctor->setEnabled(false);
    txtAmount->setReadOnly(true);
    cmdIssue->setEnabled(true);
    m_newMode = false;
    m_found = found;
}

// Searches doctors (listing kind 1) by the typed text; a hit fills the code and "DR. last, first"
// and becomes the pick. The withholding question is asked even when the search found nothing.
void frmRefundVoucher::cmdDoctorHelp_Click() {
    components::clsCodeSearch& search = *app::gCodeSearch;
    if (search.SearchListing(1, txtDoctor->text())) {
        txtDoctor->setText(search.DoctorRecord.ResultCode);
        lblDoctor->setText(QStringLiteral("DR. ") + search.DoctorRecord.LastName +
                           QStringLiteral(", ") + search.DoctorRecord.FirstName);
        m_pickCode = txtDoctor->text();
        m_pickName = lblDoctor->text();
    }
    const bool withhold = ui::ask(app::applicationTitle(),
                                  QStringLiteral("Do you wish to withhold tax?"),
                                  ui::Buttons::YesNo, ui::Icon::Critical) == ui::Answer::Yes;
    const std::optional<double> rate =
        withhold ? RefundStore(app::session()).withholdingRate(txtDoctor->text()) : std::nullopt;
    // Without withholding the rate is nullopt; withholding() splits the typed amount using the
    // rate and app::gClientCode, and the result goes to both the boxes and the picks.
    const Withholding split = withholding(txtAmount->text(), rate, app::gClientCode, withhold);
    txtPayment->setText(split.payment);
    txtWithHoldingTax->setText(split.tax);
    m_pickPayment = split.payment;
    m_pickTax = split.tax;
    (withhold ? txtPayment : txtRecipient)->setFocus();
}

// A refusal shows its message, puts its reset text in the box and returns false, which FieldChecks
// treats as refused.
bool frmRefundVoucher::txtAmount_Validate() {
    const auto refusal = checkRefundAmount(txtAmount->text(), lblExcess->text());
    if (!refusal)
        return true;
    ui::message(QStringLiteral("Warning!"), refusal->message, ui::Icon::Critical);
    txtAmount->setText(refusal->resetText);
    return false;
}

bool frmRefundVoucher::txtPayment_Validate() {
    const auto refusal =
        checkRefundPayment(txtAmount->text(), txtPayment->text(), txtWithHoldingTax->text());
    if (!refusal)
        return true;
    ui::message(QStringLiteral("Warning!"), refusal->message, ui::Icon::Critical);
    txtPayment->setText(refusal->resetText);
    return false;
}

bool frmRefundVoucher::txtWithHoldingTax_Validate() {
    const auto refusal =
        checkRefundTax(txtAmount->text(), txtPayment->text(), txtWithHoldingTax->text());
    if (refusal) {
        ui::message(QStringLiteral("Warning!"), refusal->message, ui::Icon::Critical);
        txtWithHoldingTax->setText(refusal->resetText);
        return false;
    }
    // After a passing tax check the type is recomputed from the tax, so editing the tax changes
    // m_type; cmdIssue_Click recomputes it again before saving.
    m_type = typeWithTax(m_type, typedRefundAmount(txtWithHoldingTax->text()));
    return true;
}

// Shows the refusal as a warning; returns true only when the voucher was saved.
bool frmRefundVoucher::SaveRefundVoucher(const RefundVoucher& voucher) {
    const std::optional<QString> refusal = saveRefusal(voucher);
    if (refusal)
        ui::message(QStringLiteral("Warning"), *refusal, ui::Icon::Critical);
    return !refusal;
}

// Returns nullopt on success and a failure text for other std::exception failures; anything not
// derived from std::exception passes straight through.
std::optional<QString> frmRefundVoucher::saveRefusal(const RefundVoucher& voucher) {
    try {
        RefundStore(app::session()).saveVoucher(voucher);
        return std::nullopt;
    } catch (const std::exception& e) {
        const auto* dbError = dynamic_cast<const db::DbError*>(&e);
        // Met another workstation's save, or the server's restart: the whole issue runs again,
        // not this step alone.
        if (dbError && (dbError->kind() == db::DbError::Kind::Conflict ||
                        dbError->kind() == db::DbError::Kind::Lost))
            throw;
        return ui::saveFailureText(e);
    }
}

// Requires posting rights. Only a new voucher re-validates its amount. The texts are parsed
// through typedRefundAmount to doubles, and the type is recomputed from the tax.
void frmRefundVoucher::cmdIssue_Click() {
    if (!app::mayProcess(app::postingRights()))
        return;
    // A found voucher keeps the amount it was saved with.
    if (m_newMode && !txtAmount_Validate()) {
        txtAmount->setFocus();
        return;
    }
    const double amount = typedRefundAmount(txtAmount->text()).toDouble();
    const double payment = typedRefundAmount(txtPayment->text()).toDouble();
    const double tax = typedRefundAmount(txtWithHoldingTax->text()).toDouble();
    m_type = typeWithTax(m_type, base::Money::fromDouble(tax));
    // Without an ID number nothing is saved, and endCommand unlocks the number box.
    if (m_idNum.isEmpty()) {
        ui::message(app::applicationTitle(),
                    QStringLiteral("Something went wrong. Kindly open refund voucher window"),
                    ui::Icon::None);
        endCommand();
        return;
    }
    // Built with the working hospital number but m_accountNum; for a save again, idNum and
    // accountNum are replaced by the found voucher's below.
    RefundVoucher voucher{txtRvNum->text(), m_idNum,          m_workingHospNum, amount,
                          m_type,           txtDoctor->text(), m_accountNum,     tax,
                          txtRecipient->text(), txtRelationship->text(),
                          app::gCurrentUser->employeecode()};
    if (m_newMode) {
        // Revenue matching is on only when app::gActivateRevenueMatch is exactly 1.
        const RefundIssue issue{m_workingAccount, payment, txtSpecification->text(),
                                app::gActivateRevenueMatch == 1, voucher.employeeCode};
        RefundStore store(app::session());
        std::optional<QString> refusal;
        // issue calls the lambda to save the voucher; the lambda records the refusal text and
        // returns false so that issue reports SaveRefused, and the message waits until issue has
        // returned.
        const RefundStore::Outcome outcome =
            store.issue(voucher, issue, [&](const RefundVoucher& v) {
                refusal = saveRefusal(v);
                return !refusal;
            });
        // Told after the rollback: a box inside the issue would hold every workstation's save.
        if (outcome == RefundStore::Outcome::SaveRefused)
            ui::message(QStringLiteral("Warning"), *refusal, ui::Icon::Critical);
        if (outcome == RefundStore::Outcome::NotSetUp)
            ui::message(QStringLiteral("Information"), seriesNotSetUpMessage(), ui::Icon::Critical);
        if (outcome == RefundStore::Outcome::AboveWhatIsLeft) {
            ui::message(QStringLiteral("Warning!"), aboveWhatIsLeftMessage(store.left()),
                        ui::Icon::Critical);
            txtAmount->setFocus();
        }
        // Every outcome other than Issued returns here, including any that none of the branches
        // above report.
        if (outcome != RefundStore::Outcome::Issued)
            return; // nothing was written: the voucher stays as it was prepared
        txtRvNum->setText(voucher.number);
        ui::message(QStringLiteral("Information"), QStringLiteral("Data was successfully saved."),
                    ui::Icon::Information);
        // A new voucher prints with m_idNum, while a found voucher prints with its own idNum.
        printAndClose(m_idNum);
        return;
    }
    // Outside a new voucher only the voucher the last search found is saved again, on its
    // own bill.
    if (!m_found) {
        ui::message(QStringLiteral("Message"), kNotFound, ui::Icon::Information);
        return;
    }
    voucher.idNum = m_found->idNum;
    voucher.accountNum = m_workingAccount;
    // A refused save logs the attempt and unlocks the number box without printing.
    if (!SaveRefundVoucher(voucher)) {
        remark(QStringLiteral("Save Refund Voucher for Patient.# ") + m_idNum +
               QStringLiteral(" RV#: ") + txtRvNum->text() + QLatin1Char(';'));
        endCommand();
        return;
    }
    printAndClose(m_found->idNum);
}

// Loads the report, closes the window, and shows the report only if loading succeeded. The remark
// and endCommand run either way, and the first failure is rethrown last so that the surrounding
// ui::guarded receives it; the number is read before close.
void frmRefundVoucher::printAndClose(const QString& printedIdNum) {
    const QString number = txtRvNum->text();
    // By now the voucher is saved: whatever the report does, the window finishes the command.
    std::exception_ptr failure;
    try {
        // The report file is chosen by printer name and joined to app::gReportPath with a
        // backslash.
        report::service().LoadReport(app::gReportPath + QStringLiteral("\\") +
                                         refundReportFile(app::gPrinterName),
                                     {number, m_type, printedIdNum});
    } catch (...) {
        failure = std::current_exception();
    }
    close();
    if (!failure) {
        try {
            report::service().ShowReport(false, QStringLiteral("Refund Voucher"), false, true);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    remark(QStringLiteral("Save Refund Voucher for Patient.# ") + m_idNum + QStringLiteral(" RV#: ") +
           number + QLatin1Char(';'));
    endCommand();
    if (failure)
        std::rethrow_exception(failure);
}

// Unlocks the number box and leaves new mode; the other fields keep their contents.
void frmRefundVoucher::endCommand() {
    txtRvNum->setReadOnly(false);
    m_newMode = false;
}

} // namespace accounts
