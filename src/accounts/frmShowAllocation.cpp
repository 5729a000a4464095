/*
 * Lets the clerk pick a lump-sum payment by its OR number, then a patient allocated to it, and
 * opens frmAllocationPayment with the picked values. On the first show, Form_Activate lists the
 * payments matching the OR box for m_formType. Picking a payment stores its fields, including the
 * account that the patient search then uses. Select rechecks both picks and sets them on the
 * posting window as properties. It shows that window modally and then relists the payments.
 * Whether each list is enabled stands for whether it holds anything to pick. The event filter
 * turns Enter and leaving the OR box into these same steps.
 */
#include "accounts/frmShowAllocation.h"

#include "accounts/allocation_store.h"
#include "accounts/frmAllocationPayment.h"
#include "app/application_title.h"
#include "app/session.h"
#include "db/recordset.h"
#include "ui/bound_grid.h"
#include "ui/busy_cursor.h"
#include "ui/cell_values.h"
#include "ui/column_widths.h"
#include "ui/error_boundary.h"
#include "ui/key_filter.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "ui/standard_icon.h"
#include "ui/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

namespace accounts {

namespace {

// Appended as a second line to every note, below its main text.
const QString kSearched = QStringLiteral("Note: Be sure you have searched records");

void note(const QString& text) {
    ui::message(app::applicationTitle(), text + QLatin1Char('\n') + kSearched,
                ui::Icon::Information);
}

// A search that fails shows why, with the pointer restored, and what was listed stays.
template <typename Search> std::optional<db::Recordset> searched(Search search) {
    // Stays empty when the search throws, and callers then return without touching the list's
    // enabled state.
    std::optional<db::Recordset> rows;
    ui::guarded(
        [&] {
            ui::BusyCursor busy;
            rows = search();
        },
        app::applicationTitle());
    return rows;
}

// Only key presses count, so one press acts once even though its release also reaches the filter;
// both the main Return and the keypad Enter qualify.
bool isEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

frmShowAllocation::frmShowAllocation(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmShowAllocation"));
    setWindowTitle(QString());

    lblTitle = ui::named(new QLabel(QStringLiteral("List of Lumpsum Deposits")), "lblTitle");
    lblSTitle = ui::named(new QLabel(QStringLiteral("List of Lumpsum Deposits")), "lblSTitle");
    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblSTitle->setFont(titleFont);
    lblSTitle->setStyleSheet(QStringLiteral("color: gray"));
    // Both titles share one grid cell; the gray one is added first and lies beneath the other.
    auto* titles = new QGridLayout;
    titles->addWidget(lblSTitle, 0, 0, Qt::AlignCenter);
    titles->addWidget(lblTitle, 0, 0, Qt::AlignCenter);

    auto* paymentsFrame = new QGroupBox(QStringLiteral("List of Payments"), this);
    txtORNum = ui::named(new QLineEdit(paymentsFrame), "txtORNum");
    lvwLookUp = ui::named(new QTreeWidget(paymentsFrame), "lvwLookUp");
    lvwLookUp->setRootIsDecorated(false);
    lvwLookUp->setUniformRowHeights(true);
    lvwLookUp->setAllColumnsShowFocus(true);
    lvwLookUp->header()->setSectionsClickable(true);
    lvwLookUp->setMinimumHeight(160);
    auto* patientsFrame = new QGroupBox(QStringLiteral("List of Patients"), this);
    cboSearch = ui::named(new QComboBox(patientsFrame), "cboSearch");
    cboSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Hospital #"),
                         QStringLiteral("Admission #")});
    // Patients are searched by hospital number unless the clerk changes it.
    cboSearch->setCurrentIndex(1);
    txtLastName = ui::named(new QLineEdit(patientsFrame), "txtLastName");
    lvwPatients = ui::named(new ui::BoundGrid(patientsFrame), "lvwPatients");
    lvwPatients->setMinimumHeight(160);
    // cmdFind[0] searches patients and cmdFind[1] searches payments, as wired below.
    for (int i : {0, 1}) {
        cmdFind[i] = ui::named(new QPushButton(this), "cmdFind", i);
        cmdFind[i]->setFlat(true);
        cmdFind[i]->setAutoDefault(false);
        cmdFind[i]->setIcon(ui::standardIcon(QStyle::SP_FileDialogContentsView));
    }
    auto* orRow = new QHBoxLayout;
    orRow->addWidget(new QLabel(QStringLiteral("OR #:")));
    orRow->addWidget(txtORNum);
    orRow->addWidget(cmdFind[1]);
    orRow->addStretch();
    auto* paymentsLayout = new QVBoxLayout(paymentsFrame);
    paymentsLayout->addLayout(orRow);
    paymentsLayout->addWidget(lvwLookUp);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search by")));
    searchRow->addWidget(cboSearch);
    searchRow->addWidget(txtLastName);
    searchRow->addWidget(cmdFind[0]);
    searchRow->addStretch();
    auto* patientsLayout = new QVBoxLayout(patientsFrame);
    patientsLayout->addLayout(searchRow);
    patientsLayout->addWidget(lvwPatients);

    cmdSelect = ui::named(new QPushButton(QStringLiteral("&Select")), "cmdSelect");
    cmdCancel = ui::named(new QPushButton(QStringLiteral("&Cancel")), "cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {cmdSelect, cmdCancel}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(titles);
    layout->addWidget(paymentsFrame);
    layout->addWidget(patientsFrame);
    layout->addLayout(buttons);
    // The width is 14000 twips converted to pixels; the height is in pixels.
    resize(14000 / ui::kTwipsPerPixel, 560);

    const auto rules = ui::KeyRules().movingOnWithEnter().withoutApostrophes().upperCased().escaping(
        [this] { reject(); });
    ui::filterKeys(this, rules);
    // Their Enter acts first; the Tab follows.
    ui::KeyRules own = rules;
    // The last-name box keeps the other rules but not moving on with Enter, because eventFilter
    // runs its search on Enter and then queues a Tab itself.
    own.enterMovesOn = false;
    ui::filterKeys(txtLastName, own);
    for (QObject* watched : {static_cast<QObject*>(txtORNum), static_cast<QObject*>(txtLastName),
                             static_cast<QObject*>(lvwLookUp), static_cast<QObject*>(lvwPatients)})
        watched->installEventFilter(this);

    // Both lists start disabled. GetSelectedPayment and GetSelectedPatient read a disabled list as
    // nothing to pick.
    InitializeColumns(QString());
    lvwLookUp->setEnabled(false);
    lvwPatients->setEnabled(false);

    connect(cmdFind[1], &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdFindPayments_Click(); }); });
    connect(cmdFind[0], &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdFindPatients_Click(); }); });
    connect(lvwLookUp, &QTreeWidget::itemClicked, this,
            [this] { ui::guarded([this] { choosePayment(); }); });
    // One flag serves every column, so each header click reverses the direction, whichever column
    // was clicked before.
    connect(lvwLookUp->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        m_ascending = !m_ascending;
        lvwLookUp->sortItems(column, m_ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    });
    // Double-clicking a patient does the same as Select.
    connect(lvwPatients, &QTableWidget::cellDoubleClicked, this,
            [this] { ui::guarded([this] { cmdSelect_Click(); }); });
    connect(cmdSelect, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdSelect_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Form_Activate runs on the first show only; after a posting, cmdSelect_Click calls it again
// itself.
void frmShowAllocation::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    ui::guarded([this] { Form_Activate(); });
}

void frmShowAllocation::Form_Activate() {
    lvwLookUp->setEnabled(false);
    InitializeColumns(QString());
    LoadData();
}

// An empty kind resets the payment list: its rows are cleared and the headings and widths set. Any
// other kind gives the patient grid at least 9 columns and applies its widths.
void frmShowAllocation::InitializeColumns(const QString& kind) {
    if (kind.isEmpty()) {
        lvwLookUp->clear();
        const QStringList headings{"OR #",    "Account #", "Company",      "Date",
                                   "Check #", "Amount",    "Collector ID", "Company ID"};
        const int widths[] = {1500, 1500, 3000, 1500, 1500, 1500, 1500, 1000};
        lvwLookUp->setColumnCount(int(headings.size()));
        lvwLookUp->setHeaderLabels(headings);
        for (int c = 0; c < headings.size(); ++c) {
            lvwLookUp->setColumnWidth(c, widths[c] / ui::kTwipsPerPixel);
            lvwLookUp->headerItem()->setTextAlignment(c, Qt::AlignLeft);
        }
        return;
    }
    if (lvwPatients->cols() < 9)
        lvwPatients->setCols(9);
    const int widths[] = {100, 1000, 3000, 1000, 1000, 1000, 1000, 1000, 1000};
    for (int c = 0; c < 9; ++c)
        lvwPatients->setColWidth(c, widths[c]);
}

// The list is enabled before the search. A search that throws returns with it enabled and empty,
// so a later pick gets the "select" note. No rows at all disables it.
void frmShowAllocation::LoadData() {
    lvwLookUp->setEnabled(true);
    lvwLookUp->clear();
    const auto rows = searched([this] {
        return AllocationStore(app::session()).payments(txtORNum->text(), m_formType);
    });
    if (!rows)
        return;
    if (rows->eof()) {
        lvwLookUp->setEnabled(false);
        return;
    }
    const char* columns[] = {"ORNum",    "AccountNum", "Company",     "TransDate",
                             "CheckNum", "Amount",     "CollectorID", "CompanyID"};
    db::Recordset r = *rows;
    // Field positions are looked up once by name, not per row.
    int at[8];
    for (int c = 0; c < 8; ++c)
        at[c] = r.indexOf(QLatin1String(columns[c]));
    constexpr int amountColumn = 5;
    QList<QTreeWidgetItem*> items;
    items.reserve(r.recordCount());
    for (; !r.eof(); r.next()) {
        auto* item = new QTreeWidgetItem;
        // Column positions fixed here are what GetSelectedPayment reads back: 0 OR, 1 account, 3
        // date, 4 check, 5 amount, 6 collector, 7 company.
        for (int c = 0; c < 8; ++c)
            ui::showValue(*item, c, r.field(at[c]),
                          c == amountColumn ? ui::Shown::Amount : ui::Shown::Text);
        items << item;
    }
    lvwLookUp->addTopLevelItems(items);
    ui::widenToValues(*lvwLookUp);
    // The first row is the selected one until the clerk moves.
    lvwLookUp->setCurrentItem(items.first());
    lvwLookUp->setFocus();
}

// Blanks every cell, row 0 included, without changing the row count.
void frmShowAllocation::emptyPatientCells() {
    for (int r = 0; r < lvwPatients->rows(); ++r)
        for (int c = 0; c < lvwPatients->cols(); ++c)
            lvwPatients->setText(r, c, QString());
}

// The patient grid shrinks to two blank rows first, so patients of the previous payment cannot be
// selected. When payments are found, the first one becomes the pick and focus moves to the
// last-name box.
void frmShowAllocation::cmdFindPayments_Click() {
    lvwPatients->setRows(2);
    emptyPatientCells();
    lvwLookUp->setEnabled(false);
    InitializeColumns(QString());
    LoadData();
    if (lvwLookUp->isEnabled()) {
        choosePayment();
        txtLastName->setFocus();
    }
}

// Acts only when a payment is read and the last-name box is visible. Blanked patient rows fail
// GetSelectedPatient's admission-number check until a new search.
void frmShowAllocation::choosePayment() {
    if (GetSelectedPayment() && txtLastName->isVisible()) {
        if (lvwPatients->isEnabled())
            emptyPatientCells();
        txtLastName->setFocus();
    }
}

// The search account, remittance, check and document number are cleared first, so a refusal leaves
// them empty and a following patient search uses an empty account. The other payment fields keep
// their earlier values.
bool frmShowAllocation::GetSelectedPayment() {
    m_searchAccount.clear();
    m_remittance.clear();
    m_checkNum.clear();
    m_docNum.clear();
    QTreeWidgetItem* item = lvwLookUp->isEnabled() ? lvwLookUp->currentItem() : nullptr;
    if (!item) {
        note(QStringLiteral("Please select Allocated Payment above!"));
        return false;
    }
    m_accountNum = item->text(1);
    m_searchAccount = m_accountNum;
    m_companyId = item->text(7);
    // Amount and date are read through ui::storedText, not as the formatted text shown.
    m_remittance = ui::storedText(*item, 5);
    m_checkNum = item->text(4);
    // The OR box is set to the picked payment's number.
    txtORNum->setText(item->text(0));
    m_docNum = item->text(0);
    m_collectorId = item->text(6);
    m_paymentDate = ui::storedText(*item, 3);
    return true;
}

// Searches by the account of the last payment picked. Focus moves to the grid only when patients
// were found.
void frmShowAllocation::cmdFindPatients_Click() {
    LoadAllocatedPatients(m_searchAccount);
    if (lvwPatients->isEnabled())
        lvwPatients->setFocus();
}

// The criteria come from the combo text and the box. The search also passes the form type and the
// picked OR as document number.
void frmShowAllocation::LoadAllocatedPatients(const QString& account) {
    InitializeColumns(QStringLiteral("patients"));
    lvwPatients->setEnabled(true);
    const PatientCriteria criteria = patientCriteria(cboSearch->currentText(), txtLastName->text());
    const auto rows = searched([&] {
        return AllocationStore(app::session()).patients(account, criteria, m_formType, m_docNum);
    });
    if (!rows)
        return;
    if (rows->eof()) {
        lvwPatients->setRows(2);
        emptyPatientCells();
        lvwPatients->setEnabled(false);
        return;
    }
    // The old binding is dropped before the new rows bind. Widths are applied again after the
    // bind, and row 1, column 1 becomes current.
    lvwPatients->unbind();
    lvwPatients->bind(*rows);
    InitializeColumns(QStringLiteral("patients"));
    ui::widenToValues(*lvwPatients);
    lvwPatients->setCurrentCell(1, 1);
    lvwPatients->setFocus();
}

// The five patient fields are cleared first, so a refusal leaves none from an earlier pick.
bool frmShowAllocation::GetSelectedPatient() {
    m_admissionNumber.clear();
    m_hospNum.clear();
    m_searchAccount.clear();
    m_pxName.clear();
    m_admDate.clear();
    if (!lvwPatients->isEnabled()) {
        note(QStringLiteral("Please select Allocated Payment above!"));
        return false;
    }
    const int row = lvwPatients->currentRow();
    // A row without an admission number is no patient: the cells were emptied by a search.
    if (row < 1 || row >= lvwPatients->rows() || lvwPatients->text(row, 6).trimmed().isEmpty()) {
        note(QStringLiteral("Please select patient's record from the grid!"));
        return false;
    }
    // Patient columns: 6 admission number, 1 hospital number, 5 account, 2 name, 7 admission date.
    // The account replaces the one the payment set.
    m_admissionNumber = lvwPatients->text(row, 6);
    m_hospNum = lvwPatients->text(row, 1);
    m_searchAccount = lvwPatients->text(row, 5);
    m_pxName = lvwPatients->text(row, 2);
    m_admDate = lvwPatients->text(row, 7);
    return true;
}

// The payment is checked before the patient; either refusal shows its note and stops.
void frmShowAllocation::cmdSelect_Click() {
    if (!GetSelectedPayment() || !GetSelectedPatient())
        return;
    frmAllocationPayment posting(this);
    const QList<QPair<const char*, QString>> properties{
        {"AdmissionNumber", m_admissionNumber},
        {"HospNum", m_hospNum},
        {"AccountNum", m_accountNum},
        {"CompanyID", m_companyId},
        {"PxName", m_pxName},
        {"AdmDate", m_admDate},
        {"Remittance", m_remittance},
        {"CheckNum", m_checkNum},
        {"DocNum", m_docNum},
        {"FormType", m_formType},
        {"CollectorID", m_collectorId},
        {"PaymentDate", m_paymentDate},
    };
    // Properties are set by name with QObject::setProperty. A name the posting window does not
    // declare becomes a dynamic property, not an error.
    for (const auto& [name, value] : properties)
        posting.setProperty(name, value);
    // A bill that cannot be read keeps the window from opening.
    if (!ui::guarded([&] { posting.Form_Load(); }))
        return;
    ui::showModal(posting);
    // The window manager gives the keyboard to no one when the posting window goes.
    activateWindow();
    // Relists the payments, so the list reflects the posting just made.
    Form_Activate();
}

// Posted with a zero timer, so it runs after the current key event and its handler are done. The
// Tab goes to whichever widget has focus by then: for example, the patient grid after an Enter
// search from the last-name box.
void frmShowAllocation::queueTab() {
    QTimer::singleShot(0, this, [] {
        if (QWidget* focused = QApplication::focusWidget()) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(focused, &tab);
        }
    });
}

bool frmShowAllocation::eventFilter(QObject* watched, QEvent* event) {
    // The search is deferred until the focus change completes. Returning false lets the box handle
    // losing focus as usual.
    if (watched == txtORNum && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to a message box or another window searches nothing.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QTimer::singleShot(0, this, [this] { ui::guarded([this] { cmdFindPayments_Click(); }); });
        return false;
    }
    if (watched == txtLastName && isEnter(event)) {
        ui::guarded([this] { cmdFindPatients_Click(); });
        queueTab();
        return true;
    }
    if (watched == lvwLookUp) {
        if (isEnter(event)) {
            ui::guarded([this] { choosePayment(); });
            queueTab();
            return true;
        }
        // After the list has moved its current row for the key, the OR box follows it; the
        // QPointer skips the update if the list is gone by then.
        if (event->type() == QEvent::KeyRelease || event->type() == QEvent::KeyPress)
            QTimer::singleShot(0, this, [list = QPointer<QTreeWidget>(lvwLookUp), this] {
                if (list && list->currentItem())
                    txtORNum->setText(list->currentItem()->text(0));
            });
        return false;
    }
    // Enter on a patient runs Select and is consumed, so the grid does not act on it.
    if (watched == lvwPatients && isEnter(event)) {
        ui::guarded([this] { cmdSelect_Click(); });
        queueTab();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace accounts
