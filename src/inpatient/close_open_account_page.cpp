/*
 * Runs the Close/Open Account page, which records whether each cost centre may charge the
 * admission, plus guarantees, credit limit, approver, LOA date and remarks. OpenPage loads the
 * stored flags from the shared admission state into the boxes. While it does, m_loading and the
 * "System" tag stop the box handlers from writing log lines; after that, each toggle by the user
 * appends a line to the patient log. cmdSave_Click checks the amounts and sends every flag to
 * sp_BILLING_CloseOpenAccount in one transaction. Only when that succeeds does it copy the new
 * flags and remarks into the admission state.
 */
#include "inpatient/close_open_account_page.h"

#include "app/application_title.h"
#include "app/patients.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/user_rights.h"
#include "app/window_opener.h"
#include "base/typed_amount.h"
#include "components/billing.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "inpatient/account_rules.h"
#include "inpatient/amount_boxes.h"
#include "ui/busy_cursor.h"
#include "ui/cell_values.h"
#include "ui/error_boundary.h"
#include "ui/key_filter.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "workspace/admission_header.h"
#include "workspace/admission_header_panel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace inpatient {

namespace {

using Flags = workspace::CostCentreFlags;

// One row per cost-centre box: its object name, the caption shown, the word used in its log
// remark, and the admission flag it loads from and saves to.
struct CostCentre {
    const char* name;
    const char* caption;
    const char* remark;
    // This is a pointer to a bool member of CostCentreFlags, so one table drives loading (f.*flag)
    // and saving (saved.*flag) for every box.
    bool Flags::*flag;
};

// In the order the cash-basis box sets them.
const std::array<CostCentre, CloseOpenAccountPage::kCostCentres> kBoxes{{
    {"chkPH", "Pharmacy", "Pharmacy", &Flags::OkeyPH},
    {"chkLB", "Laboratory", "Laboratory", &Flags::okeylab},
    {"chkXR", "X-ray", "Xray", &Flags::okeyxray},
    {"chkPT", "Rehab. Med.", "Rehab Med", &Flags::okeypt},
    {"chkCS", "CS", "CS", &Flags::okeycs},
    {"chkUS", "Ultra", "Ultra", &Flags::okeyultra},
    {"chkCT", "CT Scan", "CT Scan", &Flags::okeyct},
    {"chkRTS", "RTS", "RTS", &Flags::okeyrts},
    {"chkDR", "Delivery Room", "Delivery Room", &Flags::okeyDR},
    {"chkNursery", "Nursery", "Nursery", &Flags::OkeyNursery},
    {"chkICU", "ICU", "ICU", &Flags::OkeyICU},
    {"chkDiet", "Dietary", "Dietary", &Flags::OkeyDiet},
    {"chkER", "ER", "ER", &Flags::okeyER},
    {"chkNuclear", "Nuclear", "Nuclear", &Flags::okeynu},
    {"chkAudio", "Audio", "Audio", &Flags::okeyau},
    {"chkHS", "Heart", "Heart", &Flags::okeyhs},
    {"chkDI", "Hemodialysis", "Hemodialysis", &Flags::okeyDI},
    {"chkMammo", "Mammo", "Mammo", &Flags::OkeyMammo},
    {"chkEndo", "Endo", "Endo", &Flags::OkeyEndo},
    {"chk3D", "3D", "3D", &Flags::Okey3D},
    {"chkBrachy", "Brachy", "Branchy", &Flags::OkeyBrachy},
    {"chkChemo", "Chemo", "Chemo", &Flags::OkeyChemo},
    {"chkLinac", "Linac", "Linac", &Flags::OkeyLinac},
    {"chkECG", "ECG", "ECG", &Flags::OkeyECG},
    {"chkPICU", "PICU", "PICU", &Flags::okeyPICU},
    {"chkOR", "OR", "OR", &Flags::OkeyOR},
    {"chkMinorOR", "Minor OR", "Minor OR", &Flags::OkeyMinorOR},
    {"chkRadiation", "Radiation", "Radiation", &Flags::OkeyRadiation},
    {"chkMRI", "MRI", "MRI", &Flags::OkeyMRI},
    {"chkWC", "Center for Women", "Center for Women", &Flags::okeyOB},
    {"chkCCU", "CCU", "CCU", &Flags::okeyCU},
    {"chkEye", "Eye Center", "Eye Center", &Flags::okeyLR},
    {"chkNurse", "Nursing Stations", "Nursing Station", &Flags::okeyNS},
    {"chkOxygen", "Oxygen", "Oxygen", &Flags::OkeyOX},
}};

// The order in which entering the page sets the boxes.
const char* const kLoadOrder[] = {"chkCashBasis", "chkPH",     "chkCT",
                                  "chkLB",        "chkDR",     "chkNuclear",
                                  "chkER",        "chkICU",    "chkPICU",
                                  "chkDiet",      "chkAudio",  "chkNursery",
                                  "chkPT",        "chkCS",     "chkUS",
                                  "chkXR",        "chkRTS",    "chkHS",
                                  "chkDI",        "chkMammo",  "chkEndo",
                                  "chk3D",        "chkBrachy", "chkChemo",
                                  "chkLinac",     "chkECG",    "chkOptionalMedicare",
                                  "chkPromisory", "chkOR",     "chkMinorOR",
                                  "chkRadiation", "chkMRI",    "chkPHICOptional",
                                  "chkWC",        "chkEye",    "chkCCU",
                                  "chkNurse",     "chkOxygen"};

// The remark is followed by the admission number and a semicolon. For example,
// remarkText("Pharmacy") gives "Click Pharmacy Checkbox.# ", which is logged as "Click Pharmacy
// Checkbox.# <IDNum>;".
QString remarkText(const char* what) {
    return QStringLiteral("Click ") + QString::fromLatin1(what) + QStringLiteral(" Checkbox.# ");
}

// Turns a box's state into the 1 or 0 that the save and the PHIC update send.
int tick(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

} // namespace

CloseOpenAccountPage::CloseOpenAccountPage(workspace::AdmissionState& state,
                                           workspace::AdmissionHeaderPanel& header, Hooks hooks,
                                           QWidget* parent)
    : QWidget(parent), m_state(state), m_header(header), m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("FraOptions_4"));
    // The controls must exist before connectHandlers, which connects to them and looks boxes up by
    // object name.
    buildControls();
    connectHandlers();
}

void CloseOpenAccountPage::buildControls() {
    auto* frame = new QGroupBox(QStringLiteral("Credit Status (During Admission)"), this);
    auto* note = new QLabel(
        QStringLiteral("This option closes the patient's account.  Additional charges will not "
                       "be processed by the profit centers except for Oxygen and Apparatus. In "
                       "case of special arrangement, just indicate if patient is OK to avail of "
                       "the hospital's services and facilities by <checking> the options below "
                       "or <unchecking> it if not."),
        frame);
    // Plain text keeps "<checking>" and "<unchecking>" visible. In rich text they would be read as
    // tags and disappear.
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    auto* grid = new QGridLayout;
    const auto check = [this](const char* name, const char* caption) {
        return ui::named(new QCheckBox(QString::fromLatin1(caption), this),
                         QString::fromLatin1(name));
    };
    for (int i = 0; i < kCostCentres; ++i) {
        costCentres[i] = check(kBoxes[i].name, kBoxes[i].caption);
        // Six boxes per row, filled in table order. For example, index 13 goes to row 2, column 1.
        grid->addWidget(costCentres[i], i / 6, i % 6);
    }
    chkCashBasis = check("chkCashBasis", "Cash Basis (All Cost Centers)");
    chkPromisory = check("chkPromisory", "With Promisory Note");
    chkOptionalMedicare = check("chkOptionalMedicare", "Optional Medicare Computation");
    chkPHICOptional = check("chkPHICOptional", "Exclude PHIC (Summary of Accounts)");
    chkOthers = check("chkOthers", "Other Revenues");
    auto* flags = new QHBoxLayout;
    for (QCheckBox* b :
         {chkCashBasis, chkPromisory, chkOptionalMedicare, chkPHICOptional, chkOthers})
        flags->addWidget(b);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(note);
    frameLayout->addLayout(flags);
    frameLayout->addLayout(grid);

    txtCheck = ui::named(new QLineEdit(this), QStringLiteral("txtCheck"));
    txtCard = ui::named(new QLineEdit(this), QStringLiteral("txtCard"));
    txtLOA = ui::named(new QLineEdit(this), QStringLiteral("txtLOA"));
    txtCreditLimit = ui::named(new QLineEdit(this), QStringLiteral("txtCreditLimit"));
    for (int i = 0; i < 2; ++i)
        txtApproved[i] = ui::named(new QLineEdit(this), QStringLiteral("txtApproved"), i);
    cmdFind = ui::named(new QToolButton(this), QStringLiteral("cmdFind"));
    cmdFind->setText(QStringLiteral("..."));
    chkLOADate = check("chkLOADate", "LOA Date:");
    dtpLOADate = ui::named(new QDateEdit(this), QStringLiteral("dtpLOADate"));
    dtpLOADate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    // The LOA date can be edited only while chkLOADate is ticked; connectHandlers links the two.
    dtpLOADate->setEnabled(false);
    txtRemark = ui::named(new QLineEdit(this), QStringLiteral("txtRemark"));
    cmdLOAInfo = ui::named(new QPushButton(QStringLiteral("Additional LOA Information"), this),
                           QStringLiteral("cmdLOAInfo"));
    cmdSave = ui::named(new QPushButton(QStringLiteral("&Save "), this), QStringLiteral("cmdSave"));
    cmdCancel2 =
        ui::named(new QPushButton(QStringLiteral("&Cancel"), this), QStringLiteral("cmdCancel2"));

    auto* approver = new QHBoxLayout;
    approver->addWidget(txtApproved[0]);
    // The stretch factor 1 gives the approver name box the spare width, so the code box stays
    // narrow.
    approver->addWidget(txtApproved[1], 1);
    approver->addWidget(cmdFind);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Check"), txtCheck);
    form->addRow(QStringLiteral("Card"), txtCard);
    form->addRow(QStringLiteral("LOA"), txtLOA);
    form->addRow(QStringLiteral("Credit Limit"), txtCreditLimit);
    form->addRow(QStringLiteral("Approved By"), approver);
    form->addRow(chkLOADate, dtpLOADate);
    form->addRow(QStringLiteral("Remarks"), txtRemark);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdLOAInfo);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

void CloseOpenAccountPage::connectHandlers() {
    for (int i = 0; i < kCostCentres; ++i) {
        QCheckBox* b = costCentres[i];
        const QString remark = remarkText(kBoxes[i].remark);
        // Each connection captures its own box and prebuilt remark, so one handler serves every
        // cost centre.
        ui::connectGuarded(b, &QCheckBox::toggled, this,
                           [this, b, remark] { boxChanged(b, remark); });
    }
    ui::connectGuarded(chkPromisory, &QCheckBox::toggled, this,
                       [this] { boxChanged(chkPromisory, remarkText("With Promisory Note")); });
    ui::connectGuarded(chkOptionalMedicare, &QCheckBox::toggled, this, [this] {
        boxChanged(chkOptionalMedicare, remarkText("Optional Medicare"));
    });
    ui::connectGuarded(chkCashBasis, &QCheckBox::toggled, this, [this] { chkCashBasis_Click(); });
    // Bound to clicked rather than toggled, so only a user click opens the cash basis tag window;
    // setChecked from code does not.
    ui::connectGuarded(chkOthers, &QCheckBox::clicked, this, [this] { chkOthers_Click(); });
    ui::connectGuarded(chkPHICOptional, &QCheckBox::toggled, this,
                       [this] { chkPHICOptional_Click(); });
    // A plain connect: enabling the date needs no error guard and writes no log.
    connect(chkLOADate, &QCheckBox::toggled, dtpLOADate, &QWidget::setEnabled);
    // The laboratory box is watched for key presses so that eventFilter can show the optional hook
    // message.
    box(QStringLiteral("chkLB"))->installEventFilter(this);

    for (QLineEdit* amount : {txtCheck, txtCard, txtLOA, txtCreditLimit})
        ui::filterKeys(amount, ui::KeyRules().only(ui::amountKeys()));
    // Typing in any of the three guarantees recomputes the credit limit. Editing the credit limit
    // itself does not.
    for (QLineEdit* amount : {txtCheck, txtCard, txtLOA})
        connect(amount, &QLineEdit::textChanged, this, [this] { recomputeCreditLimit(); });
    for (QLineEdit* selecting : {txtCreditLimit, txtApproved[0], txtApproved[1], txtRemark})
        selectAllOnFocus(selecting);
    // Both approver boxes run the same lookup, which always searches by the code in
    // txtApproved[0].
    for (QLineEdit* approver : txtApproved)
        ui::connectGuarded(approver, &QLineEdit::editingFinished, this,
                           [this] { txtApproved_Validate(); });
    // The LOA date is watched so that leaving it triggers the admission date check.
    dtpLOADate->installEventFilter(this);
    ui::connectGuarded(cmdFind, &QToolButton::clicked, this, [this] { cmdFind_Click(); });
    ui::connectGuarded(cmdLOAInfo, &QPushButton::clicked, this, [this] { cmdLOAInfo_Click(); });
    ui::connectGuarded(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    ui::connectGuarded(cmdCancel2, &QPushButton::clicked, this, [this] { cmdCancel2_Click(); });
}

bool CloseOpenAccountPage::eventFilter(QObject* watched, QEvent* event) {
    // The key-press message appears only when the hook flag is set.
    if (m_hooks.laboratoryKeyMessage && watched == box(QStringLiteral("chkLB")) &&
        event->type() == QEvent::KeyPress) {
        ui::message(app::applicationTitle(), QStringLiteral("keypress"), ui::Icon::None);
    } else if (watched == dtpLOADate && event->type() == QEvent::FocusOut) {
        ui::guarded([this] { dtpLOADate_LostFocus(); });
    }
    // The base result is returned, so the watched widgets still receive their key and focus
    // events.
    return QWidget::eventFilter(watched, event);
}

// Looks the box up by object name among this page's children. If no child has that name, it
// returns nullptr.
QCheckBox* CloseOpenAccountPage::box(const QString& name) const {
    return findChild<QCheckBox*>(name);
}

void CloseOpenAccountPage::fill(const workspace::CreditStatus& status) {
    // Stored figures show in the one form the page's own sums take.
    const auto shown = [](const QString& stored) {
        return ui::shownText(stored, ui::Shown::Amount);
    };
    txtCheck->setText(shown(status.check));
    txtCard->setText(shown(status.card));
    txtLOA->setText(shown(status.loa));
    txtCreditLimit->setText(shown(status.creditLimit));
    chkLOADate->setVisible(status.loaDateShown);
    dtpLOADate->setVisible(status.loaDateShown);
    // While the LOA date is hidden, its tick and date are left as they were.
    if (status.loaDateShown) {
        chkLOADate->setChecked(status.loaDateTicked);
        dtpLOADate->setDate(status.loaDate);
    }
}

void CloseOpenAccountPage::log(const QString& remark) const {
    app::gPatients.Update_LogFile(app::gEmployeeCode, remark);
}

void CloseOpenAccountPage::boxChanged(QCheckBox* b, const QString& remark) {
    // Nothing is logged during loading or while setBySystem has tagged the box, so only the user's
    // own clicks reach the log.
    if (!m_loading && b->property("Tag").toString().isEmpty())
        log(remark + m_header.txtIDNum->text() + QLatin1Char(';'));
}

// Lists a remark for every cost centre whose state differs from onCredit, which are the boxes the
// cash-basis change is about to flip. For example, when cash basis is ticked (onCredit false),
// each box still ticked gets a remark, then the closing "Click Cash Basis on All Cost Centers.# "
// line.
QString CloseOpenAccountPage::cashBasisRemarks(bool onCredit) const {
    const QString idNum = m_header.txtIDNum->text() + QLatin1Char(';');
    QString remarks;
    for (int i = 0; i < kCostCentres; ++i)
        if (costCentres[i]->isChecked() != onCredit)
            remarks += remarkText(kBoxes[i].remark) + idNum;
    return remarks + QStringLiteral("Click Cash Basis on All Cost Centers.# ") + idNum;
}

void CloseOpenAccountPage::chkCashBasis_Click() {
    // Cash basis closes every cost centre; clearing it opens them all.
    const bool onCredit = !chkCashBasis->isChecked();
    // Whether to log is decided before the boxes change, while the tag and the loading state are
    // still the caller's.
    const bool logged = !m_loading && chkCashBasis->property("Tag").toString().isEmpty();
    // The remarks are built before the loop. Afterwards every box equals onCredit and none would
    // be listed.
    const QString remarks = cashBasisRemarks(onCredit);
    {
        // Raising m_loading silences each box's own handler during the loop. The rollback then
        // restores the previous value, which is still true when OpenPage is loading.
        const QScopedValueRollback quiet(m_loading, true);
        for (QCheckBox* b : costCentres)
            b->setChecked(onCredit);
    }
    if (logged)
        log(remarks);
}

QString CloseOpenAccountPage::closingRemarks() const {
    // Empty when cash basis is ticked. Otherwise it lists the ticked cost centres, as ticking cash
    // basis would.
    return chkCashBasis->isChecked() ? QString() : cashBasisRemarks(false);
}

void CloseOpenAccountPage::showClosed() {
    // Ticking cash basis here clears every cost centre through chkCashBasis_Click, and m_loading
    // keeps any of it from being logged.
    const QScopedValueRollback quiet(m_loading, true);
    chkCashBasis->setChecked(true);
}

void CloseOpenAccountPage::chkOthers_Click() {
    // The window receives the admission number under the key "IDNum". The log line is written
    // after the window is opened.
    app::openWindow(QStringLiteral("frmCashBasisTag"), this,
                    {{"IDNum", m_header.txtIDNum->text()}});
    log(remarkText("Other Revenue") + m_header.txtIDNum->text() + QLatin1Char(';'));
}

void CloseOpenAccountPage::chkPHICOptional_Click() {
    // Written to the patient table as soon as the box toggles, without waiting for Save.
    // OpenPage's load also toggles it, which writes back the value it just read.
    app::session().execute(
        "UPDATE Patient_Data..tbPatient SET isPHIC = ? WHERE IDNum = ?",
        {QString::number(tick(chkPHICOptional)), m_header.txtIDNum->text().trimmed()});
}

void CloseOpenAccountPage::recomputeCreditLimit() {
    // The base credit limit from the admission state and the three guarantee texts are passed to
    // account::creditLimit, and the result replaces the box text.
    txtCreditLimit->setText(account::creditLimit(m_state.CreditLimitText, txtCheck->text(),
                                                 txtCard->text(), txtLOA->text()));
}

void CloseOpenAccountPage::setBySystem(QCheckBox* b, bool ticked) {
    // The "System" tag tells boxChanged and chkCashBasis_Click not to log. The tag is cleared
    // right afterwards, so later user clicks are logged.
    b->setProperty("Tag", QStringLiteral("System"));
    b->setChecked(ticked);
    b->setProperty("Tag", QString());
}

bool CloseOpenAccountPage::OpenPage() {
    log(QStringLiteral("Click Close/Open Account Tab;"));
    // isPHIC is read before the rights check, so the query runs even for a user who is then
    // refused.
    const db::Recordset patient =
        app::session().query("SELECT isPHIC FROM Patient_Data..tbPatient WHERE IDNum = ?",
                             {m_header.txtIDNum->text().trimmed()});
    // With no patient row, the PHIC box loads as unticked.
    const bool excludePhic = !patient.eof() && patient.flag(QStringLiteral("isPHIC"));
    if (!app::CheckUserRights(QStringLiteral("ATEKS"))) {
        ui::message(app::applicationTitle(),
                    QStringLiteral("Sorry you are not allowed to open/close patient's account!"),
                    ui::Icon::Information);
        // When refused, the page's boxes are left untouched and the caller is told not to show the
        // page.
        return false;
    }
    txtCheck->setFocus();
    // Saved so that cmdSave_Click can tell whether the remark was edited and ask before saving it.
    RemarkBeforeEdit = m_state.AdmissionRemarks;
    txtRemark->setText(m_state.AdmissionRemarks);

    const Flags& f = m_state.Flags;
    m_loading = true;
    // The guard clears m_loading on every exit from here on, including an exception from a
    // handler.
    const auto done = qScopeGuard([this] { m_loading = false; });
    const auto stored = [&](QCheckBox* b) {
        if (b == chkCashBasis)
            return f.AdmissionCashBasis;
        if (b == chkOptionalMedicare)
            return f.OptionalMedicareComputation;
        if (b == chkPromisory)
            return f.WithPromisoryNote;
        if (b == chkPHICOptional)
            return excludePhic;
        // Any name that is not one of the four special boxes is looked up among the cost centres
        // to find its table row and flag.
        const auto at = std::find(costCentres.begin(), costCentres.end(), b) - costCentres.begin();
        return f.*kBoxes[at].flag;
    };
    // chkCashBasis comes first in kLoadOrder. Its handler flips all cost centres together, and the
    // loop then sets each one to its own stored flag.
    for (const char* name : kLoadOrder) {
        QCheckBox* b = box(QString::fromLatin1(name));
        setBySystem(b, stored(b));
    }
    return true;
}

void CloseOpenAccountPage::cmdSave_Click() {
    // The audit append binds its text, so an apostrophe in a remark cannot stop the save.
    log(QStringLiteral("Click Save(Close/Open Account Tab) ") +
        (m_hooks.hbpsRemarks ? m_hooks.hbpsRemarks() : QString()) + QStringLiteral("; Remarks: ") +
        txtRemark->text() + QStringLiteral("; Credit limit: ") + txtCreditLimit->text() +
        QStringLiteral(";"));
    // A guarantee the parse refuses leaves the credit limit it adds to blank: the clerk is sent
    // to the box typed wrong, not to the sum.
    std::optional<double> guarantees[3];
    // Boxes are checked in order: check, card, LOA. The first one refused gets the focus and stops
    // the save.
    QLineEdit* const guaranteeBoxes[3] = {txtCheck, txtCard, txtLOA};
    for (int i = 0; i < 3; ++i)
        if (!(guarantees[i] = account::guaranteeArgument(guaranteeBoxes[i]->text()))) {
            ui::message(app::applicationTitle(), base::amountRefusedMessage(), ui::Icon::Critical);
            guaranteeBoxes[i]->setFocus();
            return;
        }
    // Checked after the guarantees, so a wrong guarantee is reported before the credit limit.
    const auto limit = account::creditLimitArgument(txtCreditLimit->text());
    if (!limit) {
        ui::message(app::applicationTitle(),
                    QStringLiteral("Please enter a valid amount in Credit Limit."),
                    ui::Icon::Information);
        txtCreditLimit->setFocus();
        return;
    }
    const QString loaDate = account::loaDateArgument(tick(chkLOADate) == 1, dtpLOADate->date());
    // The confirmation defaults to No. Any answer other than Yes abandons the save, and nothing
    // has been written yet.
    if (txtRemark->text() != RemarkBeforeEdit &&
        ui::ask(app::applicationTitle(),
                QStringLiteral("You are about to make changes in (Remarks). Do you want to "
                               "proceed with the changes?"),
                ui::Buttons::YesNo, ui::Icon::Question, ui::Answer::No) != ui::Answer::Yes)
        return;

    // The workspace takes the page's values only once they are saved.
    Flags saved = m_state.Flags;
    // The box itself is not read: cash basis is saved as true whenever at least one cost centre is
    // unticked. All ticked gives false; one unticked gives true.
    saved.AdmissionCashBasis = false;
    for (int i = 0; i < kCostCentres; ++i) {
        saved.*kBoxes[i].flag = costCentres[i]->isChecked();
        if (!costCentres[i]->isChecked())
            saved.AdmissionCashBasis = true;
    }
    saved.WithPromisoryNote = chkPromisory->isChecked();
    saved.OptionalMedicareComputation = chkOptionalMedicare->isChecked();

    const auto flag = [this](const char* name) { return tick(box(QString::fromLatin1(name))); };
    // The values are passed by position, so adding or moving one means changing the procedure call
    // to match.
    const QVariantList args{m_state.AdmissionNumber,
                            flag("chkLB"),
                            flag("chkRTS"),
                            flag("chkXR"),
                            flag("chkUS"),
                            flag("chkCT"),
                            flag("chkPT"),
                            account::savedRemark(txtRemark->text()),
                            *limit,
                            txtApproved[0]->text(),
                            flag("chkPH"),
                            flag("chkCS"),
                            saved.AdmissionCashBasis ? 1 : 0,
                            flag("chkNursery"),
                            tick(chkPromisory),
                            flag("chkDR"),
                            flag("chkNuclear"),
                            flag("chkER"),
                            flag("chkICU"),
                            flag("chkDiet"),
                            flag("chkAudio"),
                            flag("chkHS"),
                            flag("chkDI"),
                            app::gCurrentUser->employeecode(),
                            tick(chkOptionalMedicare),
                            *guarantees[0],
                            *guarantees[1],
                            *guarantees[2],
                            flag("chkMammo"),
                            flag("chkEndo"),
                            flag("chk3D"),
                            flag("chkBrachy"),
                            flag("chkChemo"),
                            flag("chkLinac"),
                            flag("chkECG"),
                            flag("chkOR"),
                            flag("chkMinorOR"),
                            flag("chkRadiation"),
                            flag("chkMRI"),
                            flag("chkPICU"),
                            flag("chkWC"),
                            flag("chkEye"),
                            flag("chkCCU"),
                            loaDate,
                            flag("chkNurse"),
                            flag("chkOxygen")};
    // The call and commit run in one transaction. If the call throws, the commit is skipped and
    // guarded reports the error under the application title.
    const bool ok = ui::guarded(
        [&] {
            const ui::BusyCursor busy;
            db::Connection& c = app::session();
            auto tx = c.transaction();
            c.call("Billing..sp_BILLING_CloseOpenAccount", args);
            tx.commit();
        },
        app::applicationTitle());
    // On failure the admission state keeps its old flags and remarks, and the boxes keep what was
    // typed.
    if (!ok)
        return;
    m_state.Flags = saved;
    m_state.AdmissionRemarks = txtRemark->text();
    // The boxes show what was stored, each in the one form of an amount; the credit limit as
    // saved, not summed again.
    for (int i = 0; i < 3; ++i) {
        // Signals are blocked so that rewriting a guarantee does not recompute and overwrite the
        // credit limit being shown.
        const QSignalBlocker quiet(guaranteeBoxes[i]);
        guaranteeBoxes[i]->setText(ui::shownText(*guarantees[i], ui::Shown::Amount));
    }
    txtCreditLimit->setText(ui::shownText(*limit, ui::Shown::Amount));
    ui::message(app::applicationTitle(), QStringLiteral("Data successfully saved!"),
                ui::Icon::Information);
    // selectPage is optional; without it the page stays in view after saving.
    if (m_hooks.selectPage)
        m_hooks.selectPage(0);
}

// Cancel puts nothing back: the boxes keep their edits until OpenPage loads them again.
void CloseOpenAccountPage::cmdCancel2_Click() {
    log(QStringLiteral("Click Cancel (Close/Open Account Tab);"));
    if (m_hooks.selectPage)
        m_hooks.selectPage(0);
}

void CloseOpenAccountPage::txtApproved_Validate() {
    // On a match, both boxes take the code and name that the lookup leaves in gBilling. Otherwise
    // both are cleared, including the code that was typed.
    if (app::gBilling->SearchApprovedBy(txtApproved[0]->text().trimmed())) {
        txtApproved[0]->setText(app::gBilling->ApprovedBy);
        txtApproved[1]->setText(app::gBilling->ApproveByName);
    } else {
        txtApproved[0]->clear();
        txtApproved[1]->clear();
    }
}

void CloseOpenAccountPage::cmdFind_Click() {
    // Focus moves to the code box first, so that it has the focus when the lookup runs and when
    // focus leaves it below.
    txtApproved[0]->setFocus();
    txtApproved_Validate();
    // The search ran; moving on must not run it again.
    const QSignalBlocker quiet(txtApproved[0]);
    // This focus change makes txtApproved[0] finish editing, and the blocked signal keeps that
    // from running the lookup a second time.
    txtApproved[1]->setFocus();
}

void CloseOpenAccountPage::dtpLOADate_LostFocus() {
    // Nothing happens when account::loaBeforeAdmission finds the LOA date is not before the
    // admission date shown in the header.
    if (!account::loaBeforeAdmission(dtpLOADate->date(), m_header.txtAdmDate->text()))
        return;
    ui::message(QStringLiteral("WARNING!"),
                QStringLiteral("Invalid LOA Date. It should be greater than Admission Date."),
                ui::Icon::Information);
    // The focus goes back to the date, so the warning repeats each time the user leaves it with a
    // date still before admission.
    dtpLOADate->setFocus();
}

void CloseOpenAccountPage::cmdLOAInfo_Click() {
    const auto& name = m_header.txtPatientName;
    app::openWindow(QStringLiteral("frmLOAInfo"), this,
                    {{"IDNum", m_header.txtIDNum->text()},
                     {"HospNum", m_header.txtHospNum->text()},
                     {"PatientName", name[0]->text() + QStringLiteral(", ") + name[1]->text() +
                                         QLatin1Char(' ') + name[2]->text()},
                     {"AccountName", m_state.AccountCompany},
                     {"AccountNum", m_header.txtAccount->property("Tag")}});
}

} // namespace inpatient
