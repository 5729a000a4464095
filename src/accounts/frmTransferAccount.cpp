/*
 * Edits how an admission's bill is split between a primary account and partition slots. The window
 * has a patient header, a primary page and one tab per partition slot, and each slot shows an
 * account, company, hospital share, fee, total and doctors' fee grid. The figures live in m_state:
 * pull copies the boxes into it and push copies it back, so the rule functions (placeRows,
 * recomputePrimary, clearDuplicates, hospitalShareLeft, addFee, removeFee, validatePartition) run
 * between a pull and a push. Form_Load, on the first show, fills the header, places the saved
 * rows, loads fee lists and recomputes the primary. Leaving an account, hospital or total box
 * triggers validation through the event filter, and OK validates and saves the whole state.
 */
#include "accounts/frmTransferAccount.h"

#include "app/application_title.h"
#include "app/patients.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/user_rights.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "components/billing.h"
#include "components/current_user.h"
#include "components/patient_search.h"
#include "db/connection.h"
#include "partition/account_check.h"
#include "ui/bound_grid.h"
#include "ui/busy_cursor.h"
#include "ui/cell_values.h"
#include "ui/column_widths.h"
#include "ui/error_boundary.h"
#include "ui/key_filter.h"
#include "ui/named.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace accounts {

namespace {

// Indexed by a slot's position among the partitions. Used for tab captions and, in the Second
// generation, for the per-page button captions.
const char* const kOrdinals[] = {"1st", "2nd", "3rd", "4th", "5th",
                                 "6th", "7th", "8th", "9th", "10th"};

// Gives an empty code when no user is signed in, so logging and saving still get a value.
QString employee() {
    return app::gCurrentUser ? app::gCurrentUser->employeecode() : QString();
}

// A null date shows as an empty box rather than a formatted placeholder.
QString dateText(const QDateTime& value) {
    return value.isNull() ? QString() : base::formatDateTime(value, QStringLiteral("General Date"));
}

// Boxes are read-only unless the caller passes false, as slotBox does for the account and
// hospital-share boxes.
QLineEdit* box(const QString& name, QWidget* parent, bool readOnly = true) {
    auto* edit = ui::named(new QLineEdit(parent), name);
    edit->setReadOnly(readOnly);
    return edit;
}

// For example, ("txtAccount", 3) gives "txtAccount_3", so each slot's boxes get distinct names.
QString boxName(const char* name, int slot) {
    return QString::fromLatin1(name) + QLatin1Char('_') + QString::number(slot);
}

} // namespace

TransferAccountEditor::TransferAccountEditor(workspace::Generation generation, QWidget* parent)
    : QDialog(parent), m_generation(generation) {
    // The kind is set before m_state.primary(), orders() and layout() are first asked below.
    m_state.kind = transferKind(generation);
    setWindowTitle(QStringLiteral(" "));
    auto* layout = new QVBoxLayout(this);
    auto* labels = new QHBoxLayout;
    labels->addWidget(new QLabel(QStringLiteral("Multiple Company"), this));
    labels->addStretch();
    labels->addWidget(new QLabel(QStringLiteral("Multiple Company"), this));
    layout->addLayout(labels);

    auto* header = new QGridLayout;
    // Each caption is paired with the member to fill, and names[] gives that member's object name
    // by the same index i, so the two lists must stay in step.
    const std::pair<const char*, QLineEdit**> fields[] = {
        {"Last Name", &txtLastName},     {"First Name", &txtFirstName},
        {"Middle Name", &txtMiddleName}, {"Hosp. #", &txtHospNum},
        {"Adm. #", &txtIDNum},           {"Account #", &txtAccountNum},
        {"Adm Date", &txtAdmDate},       {"Disch Date", &txtDischDate},
        {"Billing Date", &txtBillingDate}, {"Hosp. Bill", &txtHospBill},
        {"Prof Fee", &txtProfFee}};
    const char* names[] = {"txtLastName", "txtFirstName", "txtMiddleName", "txtHospNum",
                           "txtIDNum",    "txtAccountNum", "txtAdmDate",   "txtDischDate",
                           "txtBillingDate", "txtHospBill", "txtProfFee"};
    int i = 0;
    for (const auto& [caption, target] : fields) {
        *target = box(QString::fromLatin1(names[i]), this);
        // Three fields per row. Captions go in columns 0, 2 and 4 and boxes in 1, 3 and 5; for
        // example, i = 4 ("Adm. #") lands in row 1 with its caption in column 2 and its box in
        // column 3.
        header->addWidget(new QLabel(QString::fromLatin1(caption), this), i / 3, (i % 3) * 2);
        header->addWidget(*target, i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    layout->addLayout(header);

    const int primary = m_state.primary();
    auto* frame2 = ui::named(new QGroupBox(QStringLiteral("Primary Account (Unpartitioned Account)"),
                                           this),
                             QStringLiteral("Frame2"));
    auto* frameLayout = new QVBoxLayout(frame2);
    // The primary slot's widgets are built first, on their own page above the tabs.
    frameLayout->addWidget(slotBox(primary, frame2));
    layout->addWidget(frame2);

    tabPartition = ui::named(new QTabWidget(this), QStringLiteral("tabPartition"));
    const workspace::EditorOrders orders = m_state.orders();
    // Tab k shows slot orders.tabSlots[k], so a tab index is turned back into a slot through the
    // same list.
    for (int k = 0; k < orders.tabSlots.size(); ++k) {
        const int slot = orders.tabSlots[k];
        tabPartition->addTab(slotBox(slot, tabPartition),
                             QString::fromLatin1(kOrdinals[k]) + QStringLiteral(" Partition"));
    }
    layout->addWidget(tabPartition);
    // Shown only when Form_Load finds companies with no slot of their own, which happens in the
    // First generation.
    lblUnshownCompanies = ui::named(new QLabel(this), QStringLiteral("lblUnshownCompanies"));
    lblUnshownCompanies->setWordWrap(true);
    lblUnshownCompanies->hide();
    layout->addWidget(lblUnshownCompanies);

    auto* buttons = new QHBoxLayout;
    if (generation == workspace::Generation::First) {
        // The First generation has one Add/Remove pair stored under key -1, acting on whichever
        // partition tab is current.
        cmdAdd.insert(-1, ui::named(new QPushButton(QStringLiteral("Add >>"), this),
                                    QStringLiteral("cmdAdd")));
        cmdRemove.insert(-1, ui::named(new QPushButton(QStringLiteral("<<Remove"), this),
                                       QStringLiteral("cmdRemove")));
        // The slot is looked up at each click, so switching tabs changes which partition the
        // buttons act on.
        auto currentSlot = [this] { return m_state.orders().tabSlots.value(tabPartition->currentIndex()); };
        ui::connectGuarded(cmdAdd[-1], &QPushButton::clicked, this,
                           [this, currentSlot] { cmdAdd_Click(currentSlot()); });
        ui::connectGuarded(cmdRemove[-1], &QPushButton::clicked, this,
                           [this, currentSlot] { cmdRemove_Click(currentSlot()); });
        buttons->addWidget(cmdAdd[-1]);
        buttons->addWidget(cmdRemove[-1]);
    }
    buttons->addStretch();
    vkResetPartation = ui::named(new QPushButton(QStringLiteral("Reset Partition"), this),
                                 QStringLiteral("vkResetPartation"));
    // Stays hidden unless Form_Load finds that the current employee may reset partitions.
    vkResetPartation->hide();
    cmdAccountOK = ui::named(new QPushButton(QStringLiteral("&OK"), this),
                             QStringLiteral("cmdAccountOK"));
    cmdAccountOK->setFocusPolicy(Qt::StrongFocus);
    // With auto-default off, Enter presses neither OK nor Cancel, and the key filter can move
    // focus on instead.
    cmdAccountOK->setAutoDefault(false);
    cmdAccountCancel = ui::named(new QPushButton(QStringLiteral("&Cancel"), this),
                                 QStringLiteral("cmdAccountCancel"));
    cmdAccountCancel->setAutoDefault(false);
    buttons->addWidget(vkResetPartation);
    buttons->addWidget(cmdAccountOK);
    buttons->addWidget(cmdAccountCancel);
    layout->addLayout(buttons);
    ui::connectGuarded(cmdAccountOK, &QPushButton::clicked, this, [this] { cmdAccountOK_Click(); });
    ui::connectGuarded(cmdAccountCancel, &QPushButton::clicked, this,
                       [this] { cmdAccountCancel_Click(); });
    ui::connectGuarded(vkResetPartation, &QPushButton::clicked, this,
                       [this] { vkResetPartation_Click(); });

    // Applies to the whole dialog: Enter moves on, apostrophes are refused and text is
    // upper-cased.
    ui::filterKeys(this, ui::KeyRules().movingOnWithEnter().withoutApostrophes().upperCased());
    // Runs after every slotBox call, so all slots' hospital boxes are in the map; these boxes
    // accept only unsigned amount keys.
    for (QLineEdit* hospital : txtHospital)
        ui::filterKeys(hospital, ui::KeyRules().movingOnWithEnter().only(ui::unsignedAmountKeys()));
}

// Builds one slot's page and registers its widgets in the per-slot maps. Each slot of the layout
// must pass through here before pull, push or showFees index those maps.
QWidget* TransferAccountEditor::slotBox(int slot, QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* grid = new QGridLayout(page);
    txtAccount.insert(slot, box(boxName("txtAccount", slot), page, false));
    cmdBuild.insert(slot, ui::named(new QPushButton(QStringLiteral("..."), page), QStringLiteral("cmdBuild"), slot));
    txtCompany.insert(slot, box(boxName("txtCompany", slot), page));
    txtHospital.insert(slot, box(boxName("txtHospital", slot), page, false));
    txtPF.insert(slot, box(boxName("txtPF", slot), page));
    txtTotal.insert(slot, box(boxName("txtTotal", slot), page));
    grid->addWidget(txtAccount[slot], 0, 0);
    grid->addWidget(cmdBuild[slot], 0, 1);
    grid->addWidget(txtCompany[slot], 0, 2, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Hosp. Bill"), page), 1, 0);
    grid->addWidget(txtHospital[slot], 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("PF"), page), 1, 2);
    grid->addWidget(txtPF[slot], 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Total"), page), 2, 2);
    grid->addWidget(txtTotal[slot], 2, 3);
    auto* fees = ui::named(new ui::BoundGrid(page), QStringLiteral("grdDoctors"), slot);
    grdDoctors.insert(slot, fees);
    grid->addWidget(fees, 3, 0, 1, 5);
    // The dialog watches focus leaving these three boxes to run ValidateAccount, HospitalShareLeft
    // and SlotTotalLeft.
    txtAccount[slot]->installEventFilter(this);
    txtHospital[slot]->installEventFilter(this);
    txtTotal[slot]->installEventFilter(this);
    ui::connectGuarded(cmdBuild[slot], &QPushButton::clicked, this,
                       [this, slot] { cmdBuild_Click(slot); });
    // In the Second generation, each partition page carries its own pair of buttons, captioned
    // with that slot's position among the partitions.
    if (m_generation == workspace::Generation::Second && slot != m_state.primary()) {
        const int k = int(m_state.layout().others.indexOf(slot));
        const QString ordinal = QString::fromLatin1(kOrdinals[k]);
        cmdAdd.insert(slot, ui::named(new QPushButton(ordinal + QStringLiteral(" >>"), page),
                                      QStringLiteral("cmdAdd"), slot));
        cmdRemove.insert(slot, ui::named(new QPushButton(QStringLiteral("<< ") + ordinal, page),
                                         QStringLiteral("cmdRemove"), slot));
        grid->addWidget(cmdAdd[slot], 4, 0);
        grid->addWidget(cmdRemove[slot], 4, 1);
        ui::connectGuarded(cmdAdd[slot], &QPushButton::clicked, this,
                           [this, slot] { cmdAdd_Click(slot); });
        ui::connectGuarded(cmdRemove[slot], &QPushButton::clicked, this,
                           [this, slot] { cmdRemove_Click(slot); });
    }
    // Draws the grid from whatever fee list the state holds for this slot at build time.
    showFees(slot);
    return page;
}

void TransferAccountEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_loaded) {
        // Set before loading, so a later re-show does not run Form_Load again, even after a
        // failure.
        m_loaded = true;
        ui::guarded([this] { Form_Load(); });
    }
}

void TransferAccountEditor::log(const QString& remark) {
    app::gPatients.Update_LogFile(employee(), remark);
}

// Copies the five boxes of every slot and the header numbers into m_state, and returns it so rule
// functions see what is on screen.
const TransferState& TransferAccountEditor::pull() {
    for (int slot : m_state.layout().all()) {
        TransferSlot& s = m_state.slot(slot);
        s.account = txtAccount[slot]->text();
        s.company = txtCompany[slot]->text();
        s.hospital = txtHospital[slot]->text();
        s.fee = txtPF[slot]->text();
        s.total = txtTotal[slot]->text();
    }
    m_state.idNum = txtIDNum->text();
    m_state.hospNum = txtHospNum->text();
    m_state.billHospital = txtHospBill->text();
    m_state.billFees = txtProfFee->text();
    return m_state;
}

// Writes only the slot boxes back; the header boxes are never changed from the state.
void TransferAccountEditor::push() {
    for (int slot : m_state.layout().all()) {
        const TransferSlot s = m_state.slotAt(slot);
        txtAccount[slot]->setText(s.account);
        txtCompany[slot]->setText(s.company);
        txtHospital[slot]->setText(s.hospital);
        txtPF[slot]->setText(s.fee);
        txtTotal[slot]->setText(s.total);
        // The account box is typed into and left alone; the four shown boxes are kept scrolled so
        // their text is in view.
        for (QLineEdit* shown : {txtCompany[slot], txtHospital[slot], txtPF[slot], txtTotal[slot]})
            ui::keepTextInView(*shown);
    }
}

void TransferAccountEditor::showFees(int slot) {
    ui::BoundGrid* grid = grdDoctors[slot];
    const QVector<FeeRow> rows = m_state.slotAt(slot).fees;
    // With no fees, the grid is one heading row and one blank row. The primary's and partitions'
    // format strings differ only in column widths.
    if (rows.isEmpty()) {
        grid->setRows(2);
        grid->setCols(5);
        grid->initialize();
        grid->applyFormatString(
            slot == m_state.primary()
                ? QStringLiteral("|Code        |Description                                 |Amount             |")
                : QStringLiteral("|Code          |Description                                           |Amount             |"));
    } else {
        grid->setCols(5);
        // One heading row plus one row per fee, so fee r sits on grid row r + 1; currentRow undoes
        // this offset.
        grid->setRows(int(rows.size()) + 1);
        grid->initialize();
        const QStringList headings{{}, QStringLiteral("Code"), QStringLiteral("Description"),
                                   QStringLiteral("Amount"), QStringLiteral("RevenueID")};
        for (int c = 0; c < headings.size(); ++c)
            grid->setText(0, c, headings[c]);
        for (int r = 0; r < rows.size(); ++r) {
            grid->setText(r + 1, 1, rows[r].code);
            grid->setText(r + 1, 2, rows[r].description);
            grid->setText(r + 1, 3, ui::shownText(rows[r].amount, ui::Shown::Amount));
            grid->setText(r + 1, 4, rows[r].revenueId);
        }
    }
    // The revenue code is kept for the transfer, not shown; the rest shows whole.
    grid->setColumnHidden(4, true);
    ui::widenToValues(*grid);
    // Puts the current row on the first fee line, so Add or Remove without a click acts on fee 0.
    grid->setRow(1);
}

int TransferAccountEditor::currentRow(int slot) const {
    // Turns the grid row into a fee index. Grid row 1 gives 0, and the heading row gives -1, which
    // Add and Remove reject.
    return grdDoctors[slot]->row() - 1;
}

void TransferAccountEditor::openHeader() {
    const QString adm = m_admissionNumber;
    bool opened = false;
    QString account, company;
    QDateTime admDate, dischDate, billingDate;
    // A numeric number opens an inpatient admission through gAdmission; anything else is tried as
    // an outpatient visit through the patient search.
    if (base::isNumeric(adm)) {
        components::clsAdmission* admission = app::gAdmission;
        opened = admission && admission->OpenAdmission(components::HospitalNumber(m_hospNum),
                                                       components::AdmissionNumber(adm));
        if (opened) {
            account = admission->Account.AccountNumber;
            company = admission->Account.Company;
            admDate = admission->AdmissionDate;
            dischDate = admission->DischargeDate;
            billingDate = admission->BillingDate;
            // Name boxes are filled only when a hospital number was given.
            if (!m_hospNum.isEmpty()) {
                txtHospNum->setText(admission->Patient.HospitalNumber.trimmed());
                txtLastName->setText(admission->Patient.LastName.trimmed());
                txtFirstName->setText(admission->Patient.FirstName.trimmed());
                txtMiddleName->setText(admission->Patient.MiddleName.trimmed());
            }
        }
    } else if (app::gPatientSearch) {
        auto& visit = app::gPatientSearch->clsoutpatient();
        try {
            opened = visit.OpenOutPatient(components::AdmissionNumber(adm));
        } catch (...) {
            opened = false;
        }
        if (opened) {
            account = visit.Account.AccountNumber;
            company = visit.Account.Company;
            admDate = visit.AdmissionDate;
            dischDate = visit.DischargeDate;
            billingDate = visit.BillingDate;
            auto& master = app::gPatientSearch->Patientmaster();
            master.LoadPatient(m_hospNum);
            if (!m_hospNum.isEmpty()) {
                txtHospNum->setText(master.HospitalNumber.trimmed());
                txtLastName->setText(master.LastName.trimmed());
                txtFirstName->setText(master.FirstName.trimmed());
                txtMiddleName->setText(master.MiddleName.trimmed());
            }
        }
    }
    if (!opened)
        return;
    txtAccountNum->setText(account + QStringLiteral(" - ") + company);
    txtAdmDate->setText(dateText(admDate));
    txtDischDate->setText(dateText(dischDate));
    txtBillingDate->setText(dateText(billingDate));
    // The primary slot's account and company always come from the admission's own account.
    txtAccount[m_state.primary()]->setText(account);
    txtCompany[m_state.primary()]->setText(company);
    if (app::gBilling) {
        txtHospBill->setText(ui::shownText(app::gBilling->HospitalBill(adm), ui::Shown::Amount));
        txtProfFee->setText(ui::shownText(app::gBilling->MedicalFee(adm), ui::Shown::Amount));
    }
    for (QLineEdit* shown : {txtLastName, txtFirstName, txtMiddleName, txtHospNum, txtIDNum,
                             txtAccountNum, txtAdmDate, txtDischDate, txtBillingDate, txtHospBill,
                             txtProfFee})
        ui::keepTextInView(*shown);
}

void TransferAccountEditor::loadPartition() {
    QVector<LoadedRow> rows;
    // With the ten-account editor's slots, so that a company the partitions do not show is
    // saved again in its own.
    for (const workspace::GuarantorRow& r :
         workspace::loadGuarantorRows(m_admissionNumber, workspace::GuarantorProcedure::Ver3))
        rows.push_back({r.isPrimary, r.accountIndex, r.accountNum, r.company, r.amount, r.hospBill,
                        r.profFee});
    // Pulls first, so placeRows works on the current boxes; the push then shows the placed rows.
    pull();
    placeRows(m_state, rows);
    push();
}

void TransferAccountEditor::loadFees(int slot) {
    const QString account = txtAccount[slot]->text();
    // A partition slot with a blank account loads nothing, while the primary always loads, even
    // with a blank account.
    if (account.trimmed().isEmpty() && slot != m_state.primary())
        return;
    m_state.slot(slot).fees = savedFees(m_admissionNumber, account);
    showFees(slot);
}

void TransferAccountEditor::setAddRemoveEnabled(bool enabled) {
    if (m_generation != workspace::Generation::First)
        return;
    cmdAdd[-1]->setEnabled(enabled);
    cmdRemove[-1]->setEnabled(enabled);
}

void TransferAccountEditor::Form_Load() {
    log(QStringLiteral("Open Partition Account;"));
    // The busy cursor lasts until Form_Load returns, on any path.
    ui::BusyCursor busy;
    tabPartition->setCurrentIndex(0);
    txtIDNum->setText(m_admissionNumber);
    openHeader();
    vkResetPartation->setVisible(mayResetPartition(employee()));
    loadPartition();
    const workspace::SlotLayout layout = m_state.layout();
    // In the First generation, every slot with an account loads its fees, and the companies
    // without a slot get theirs in state only. In the Second generation, the partitions load first
    // and the primary always loads last.
    if (m_generation == workspace::Generation::First) {
        for (int slot : layout.all())
            if (!txtAccount[slot]->text().trimmed().isEmpty())
                loadFees(slot);
        // Their fee lists are saved again with them.
        for (TransferSlot& kept : m_state.unshown)
            kept.fees = savedFees(m_admissionNumber, kept.account);
        lblUnshownCompanies->setText(unshownCompaniesNote(m_state));
        lblUnshownCompanies->setVisible(!m_state.unshown.isEmpty());
    } else {
        for (int slot : layout.others)
            if (!txtAccount[slot]->text().trimmed().isEmpty())
                loadFees(slot);
        loadFees(layout.primary);
    }
    pull();
    // The primary is recomputed only after all fee lists are in the state, and the result is
    // pushed to the boxes.
    recomputePrimary(m_state, true);
    push();
    // Add and Remove start enabled only when the first partition slot already holds an account.
    setAddRemoveEnabled(!txtAccount[layout.others.first()]->text().trimmed().isEmpty());
    // The primary's account, search button and company are locked, as they come from the
    // admission.
    txtAccount[layout.primary]->setEnabled(false);
    cmdBuild[layout.primary]->setEnabled(false);
    txtCompany[layout.primary]->setEnabled(false);
}

bool TransferAccountEditor::eventFilter(QObject* watched, QEvent* event) {
    // Only focus leaving a box matters. While ValidateAccount runs, its own focus changes are let
    // through unchecked so they cannot re-enter it.
    if (event->type() != QEvent::FocusOut || m_validating)
        return QDialog::eventFilter(watched, event);
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Switching windows, opening a popup or moving to Cancel skips validation, so Cancel can close
    // without prompts.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        QApplication::focusWidget() == cmdAccountCancel)
        return QDialog::eventFilter(watched, event);
    // The primary's account box is never validated here, since it is locked.
    for (auto it = txtAccount.cbegin(); it != txtAccount.cend(); ++it)
        if (it.value() == watched && it.key() != m_state.primary()) {
            const int slot = it.key();
            ui::guarded([this, slot] { ValidateAccount(slot); });
        }
    for (auto it = txtHospital.cbegin(); it != txtHospital.cend(); ++it)
        if (it.value() == watched) {
            const int slot = it.key();
            ui::guarded([this, slot] { HospitalShareLeft(slot); });
        }
    for (auto it = txtTotal.cbegin(); it != txtTotal.cend(); ++it)
        if (it.value() == watched) {
            const int slot = it.key();
            ui::guarded([this, slot] { SlotTotalLeft(slot); });
        }
    return QDialog::eventFilter(watched, event);
}

bool TransferAccountEditor::ValidateAccount(int slot) {
    // The guard is cleared by Done's destructor on every return and on an exception.
    m_validating = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_validating};
    const bool first = m_generation == workspace::Generation::First;
    QLineEdit* account = txtAccount[slot];
    const QString text = account->text();
    // In the First generation, Add and Remove stay disabled unless a branch below accepts the
    // account and calls unlock.
    if (first)
        setAddRemoveEnabled(false);
    auto unlock = [&] {
        setAddRemoveEnabled(true);
        txtHospital[slot]->setReadOnly(false);
        txtHospital[slot]->setFocus();
    };
    // In the Second generation, an empty account is only refused with a message; nothing is
    // cleared.
    if (text.isEmpty() && !first) {
        ui::message(app::applicationTitle(),
                    QStringLiteral("Please insert valid account number or kindly re-open "
                                   "transfer account."),
                    ui::Icon::None);
        return true;
    }
    // An empty box with no search pending clears the whole slot and keeps focus in the account
    // box. cmdBuild_Click sets gAccountSearched so an empty box is searched instead.
    if (text.isEmpty() && !app::gAccountSearched) {
        account->clear();
        txtCompany[slot]->clear();
        txtTotal[slot]->clear();
        account->setFocus();
    } else if (!base::isNumeric(text)) {
        partition::AccountCheck check(account, txtCompany[slot]);
        account->removeEventFilter(&check);
        if (check.validate() == partition::AccountCheck::Outcome::Found)
            unlock();
        ui::keepTextInView(*txtCompany[slot]);
    } else if (text.trimmed() == txtHospNum->text().trimmed()) {
        unlock();
    } else {
        account->clear();
        txtCompany[slot]->clear();
    }
    // Whatever the branch, duplicates are cleared in the state. Only when one was found is the
    // state pushed back, and focus goes to the first partition.
    pull();
    if (clearDuplicates(m_state)) {
        push();
        ui::message(QStringLiteral("Message"), QStringLiteral("Account Code is allready in the list.."),
                    ui::Icon::Information);
        txtAccount[m_state.layout().others.first()]->setFocus();
    }
    return true;
}

void TransferAccountEditor::cmdBuild_Click(int slot) {
    app::gAccountSearched = true;
    // A numeric entry is cleared so that ValidateAccount takes the search branch instead of
    // comparing the number.
    const QString typed = txtAccount[slot]->text();
    // The search button always searches, whatever the box holds.
    if (base::isNumeric(typed))
        txtAccount[slot]->clear();
    ValidateAccount(slot);
}

bool TransferAccountEditor::HospitalShareLeft(int slot) {
    // Pushes even when the share is refused, so any correction made to the state shows on screen.
    pull();
    const auto refusal = hospitalShareLeft(m_state, slot, app::applicationTitle());
    push();
    return keepsFocus(refusal, txtHospital[slot]);
}

bool TransferAccountEditor::SlotTotalLeft(int slot) {
    pull();
    // No push follows, because this check only decides whether focus may leave the total.
    return keepsFocus(slotTotalLeft(m_state, slot, app::applicationTitle()), txtTotal[slot]);
}

// Returns true when there is no refusal; otherwise shows it, sends focus back and returns false.
bool TransferAccountEditor::keepsFocus(const std::optional<Refusal>& refusal, QLineEdit* box) {
    if (!refusal)
        return true;
    ui::message(refusal->title, refusal->text, refusal->icon);
    // Back once the focus has settled where the clerk sent it.
    QTimer::singleShot(0, box, [box] { box->setFocus(); });
    return false;
}

void TransferAccountEditor::cmdAdd_Click(int slot) {
    log(QStringLiteral("Click Add;"));
    // Switches to the target slot's tab first, so the clerk sees where the fee goes.
    tabPartition->setCurrentIndex(m_state.orders().tabOf(slot));
    pull();
    const int primary = m_state.primary();
    // The fee to move is the one on the primary grid's current row. Heading rows, rows past the
    // list and rows with no description do nothing.
    const int row = currentRow(primary);
    const QVector<FeeRow> fees = m_state.slotAt(primary).fees;
    if (row < 0 || row >= fees.size() || fees[row].description.isEmpty())
        return;
    // Cancelling the prompt gives an empty reply, which is passed to addFee like any typed one.
    const QString reply = ui::input(QStringLiteral("Professional Fee"),
                                    QStringLiteral("Amount To Transfer"), movePrefill(fees[row]))
                              .value_or(QString());
    // When addFee refuses, the state is not pushed, so the boxes keep their values.
    if (!addFee(m_state, slot, row, reply)) {
        ui::message(QStringLiteral("Warning!"),
                    QStringLiteral("Amount entered is either Zero (0) or greater than Total Amount"),
                    ui::Icon::Critical);
        return;
    }
    push();
    // Both grids are redrawn from the state, since the fee leaves the primary's list for the
    // slot's.
    showFees(primary);
    showFees(slot);
}

void TransferAccountEditor::cmdRemove_Click(int slot) {
    log(QStringLiteral("Click Remove;"));
    pull();
    // The row comes from the slot's own grid, and both grids are redrawn afterwards.
    const int row = currentRow(slot);
    const QVector<FeeRow> fees = m_state.slotAt(slot).fees;
    if (row < 0 || row >= fees.size() || fees[row].description.isEmpty())
        return;
    removeFee(m_state, slot, row);
    push();
    showFees(m_state.primary());
    showFees(slot);
}

void TransferAccountEditor::cmdAccountOK_Click() {
    // Without posting rights, nothing is pulled, checked or saved.
    if (!app::mayProcess(app::postingRights()))
        return;
    pull();
    // Validation runs before the busy cursor is taken, so a refusal shows with the normal cursor.
    if (const auto refusal = validatePartition(m_state, app::applicationTitle())) {
        ui::message(refusal->title, refusal->text, refusal->icon);
        return;
    }
    // Held in an optional, so the cursor can be dropped before each message box.
    std::optional<ui::BusyCursor> busy;
    busy.emplace();
    try {
        // Any std::exception from the save shows one general message, and the dialog stays open
        // with its state.
        savePartition(m_state, employee());
    } catch (const std::exception&) {
        busy.reset();
        ui::message(app::applicationTitle(),
                    QStringLiteral("There was a problem while saving the data... "),
                    ui::Icon::Critical);
        return;
    }
    busy.reset();
    // Logging, the success message and closing happen only after the save returned.
    log(QStringLiteral("Click Save ") + txtIDNum->text() + QLatin1Char(';'));
    ui::message(app::applicationTitle(), QStringLiteral("Account successfully transferred... "),
                ui::Icon::Information);
    close();
}

void TransferAccountEditor::cmdAccountCancel_Click() {
    log(QStringLiteral("Click Cancel;"));
    close();
}

void TransferAccountEditor::vkResetPartation_Click() {
    if (!app::mayProcess(app::postingRights()))
        return;
    const QString idNum = txtIDNum->text();
    // An admission that has an invoice number can never be reset.
    if (CheckIfHasInvoiceNum(idNum)) {
        ui::message(QStringLiteral("Message"),
                    QStringLiteral(" You are not allowed to reset account partation with invoice "
                                   "number !!"),
                    ui::Icon::Information);
        return;
    }
    // Yes is the default button, and any other answer leaves the partition unchanged.
    if (ui::ask(app::applicationTitle(),
                QStringLiteral("Are you sure you want to Reset Partation Account? "),
                ui::Buttons::YesNo, ui::Icon::None, ui::Answer::Yes) != ui::Answer::Yes)
        return;
    // The window closes after the reset, so its figures are not shown again in stale form.
    app::session().call(QStringLiteral("Billing..sp_pars_ResetPartation"), {idNum, employee()});
    ui::message(app::applicationTitle(), QStringLiteral("Reset Partation  successfully done"),
                ui::Icon::Information);
    close();
}

void TransferAccountEditor::keyPressEvent(QKeyEvent* event) {
    // Escape goes through close(), so closeEvent writes the close log.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TransferAccountEditor::closeEvent(QCloseEvent* event) {
    // The close goes ahead whether or not logging succeeds.
    ui::guarded([this] { log(QStringLiteral("Close Partition Account;")); });
    QDialog::closeEvent(event);
}

} // namespace accounts
