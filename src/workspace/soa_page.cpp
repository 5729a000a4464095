/*
 * Builds a workspace's statement-of-account page: the charge and fee lists on the left, the
 * summary and payments in the middle, the guarantor slots on the right, and a row of statement
 * buttons and flags below. The settings functions give each workspace its captions and slot
 * layout, and say whether it is a visit page; that choice decides AMOUNT DUE against PROFESSIONAL
 * FEE, the account list and the PHIC flags. refresh loads the bill into these widgets in a fixed
 * order and needs the host set first. ComputeSummaryTotals reads what refresh left in the boxes
 * and in m_companyShares. storedStatement works out the same figures from the server alone,
 * without the page's boxes.
 */
#include "workspace/soa_page.h"

#include "app/program_state.h"
#include "app/session.h"
#include "app/user_rights.h"
#include "base/convert.h"
#include "components/billing.h"
#include "db/connection.h"
#include "ui/column_widths.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/standard_icon.h"
#include "ui/tally_grid.h"
#include "workspace/admission_state.h"
#include "workspace/header_lookups.h"
#include "workspace/summary_totals.h"
#include "workspace/visit_slots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace workspace {

namespace {

// Totals are shown, never typed: the box is read-only and right-aligned so the figures of a column
// line up.
QLineEdit* amountBox(const QString& name, QWidget* parent) {
    auto* box = ui::named(new QLineEdit(parent), name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// Without margins, a row of totals lines up with the edges of the list above it.
QWidget* row(QWidget* parent, std::initializer_list<QWidget*> widgets) {
    auto* line = new QWidget(parent);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets)
        layout->addWidget(w);
    return line;
}

// The panels keep their spacing tight, so that on a short screen they fit above the statement
// buttons without scrolling.
template <typename Layout> Layout* tight(Layout* layout) {
    layout->setContentsMargins(6, 2, 6, 4);
    layout->setSpacing(2);
    return layout;
}

// What each payer but the primary carries, as its slot would show it: every payer of the bill,
// whether the layout has a slot for it or not.
QStringList companyShares(const QVector<GuarantorRow>& rows) {
    // One entry for each non-primary payer, in the bill's order, empty for a payer without an
    // amount. Rows of primary, A at 500 and B with a null amount give two entries: the text of 500
    // and an empty one.
    QStringList shares;
    for (const GuarantorRow& row : rows)
        if (!row.isPrimary)
            shares << (row.amount.isNull() ? QString() : amountText(base::toDouble(row.amount)));
    return shares;
}

// The slots of the bill's payers as the layout places them, and after its last slot, in the
// bill's order, each payer it has no slot for.
QVector<SlotAssignment> everyPayersSlot(const QVector<GuarantorRow>& rows,
                                        const SlotLayout& layout) {
    // allocateSlots returns the payers it could place and puts the rest into `left`, in the bill's
    // order.
    QVector<GuarantorRow> left;
    QVector<SlotAssignment> placed = allocateSlots(rows, layout, &left);
    const QVector<int> all = layout.all();
    // Numbering goes on from the highest slot number, not from the slot count: with slots 1, 2 and
    // 5 and two payers left over, these get 6 and 7.
    int past = *std::max_element(all.begin(), all.end());
    for (const GuarantorRow& row : left)
        placed.push_back({++past, row});
    return placed;
}

} // namespace

// Button captions are indexed by button number. Index 0 and each empty caption get no button, so
// this page has no button 7. The closing false leaves it a non-visit page.
SOAPageSettings inPatientStatementPage() {
    return {{Generation::First, PatientKind::InPatient},
            inPatientLists(),
            {QString(), QStringLiteral("by Date"), QStringLiteral("by Dept"),
             QStringLiteral("by User"), QStringLiteral("        Summary"),
             QStringLiteral("Exec. Plan"), QStringLiteral("Specific Date"), QString(),
             QStringLiteral("Company")},
            QStringLiteral("Consolidated w/ OPD #"),
            false};
}

// The same page with no caption beside the primary slot, and with each slot's account number shown
// in its own column.
SOAPageSettings secondInPatientStatementPage() {
    SOAPageSettings settings = inPatientStatementPage();
    settings.kind = {Generation::Second, PatientKind::InPatient};
    settings.primaryCaption.clear();
    settings.slotAccountNumbers = true;
    // With ActivatePartitionV2 at 1 the slots come with the ten-account editor's slot numbers.
    settings.slotsByPartitionSwitch = true;
    return settings;
}

// The closing true makes this a visit page: AMOUNT DUE instead of PROFESSIONAL FEE, the account
// list hidden until a bill has several companies, and the PHIC exclusion box shown.
SOAPageSettings outPatientStatementPage() {
    return {{Generation::First, PatientKind::OutPatient},
            outPatientLists(),
            {QString(), QStringLiteral("by Date"), QStringLiteral("by Dept"),
             QStringLiteral("by User"), QStringLiteral("Summary"), QStringLiteral("Executive Plan"),
             QStringLiteral("Company")},
            QStringLiteral("Consolidated with Adm Number"),
            true};
}

// With fee tags off, refresh clears each row's doctor's-fee value before the slots are loaded.
SOAPageSettings secondOutPatientStatementPage() {
    SOAPageSettings settings = outPatientStatementPage();
    settings.kind.generation = Generation::Second;
    settings.accountsCaption = QStringLiteral("Account(s)");
    settings.slotProcedure = GuarantorProcedure::Ver3;
    settings.slotFeeTags = false;
    return settings;
}

// chooser is handed the account list and the slot boxes, so both must exist before it is
// constructed. slotBoxes takes its slot layout from the page's kind.
SOAPage::SOAPage(workspace::AdmissionState& state, QWidget* parent, const SOAPageSettings& settings)
    : QWidget(parent), cboAccount(ui::named(new QComboBox(this), QStringLiteral("cboAccount"))),
      slotBoxes(workspace::slotLayout(settings.kind), this), chooser(*cboAccount, slotBoxes, state),
      m_state(state), m_settings(settings) {
    setObjectName(QStringLiteral("FraOptions_0"));
    fraProf = ui::named(new QGroupBox(QStringLiteral("PROFESSIONAL FEES"), this),
                        QStringLiteral("fraProf"));
    // The fee grid and its totals live inside fraProf, which stays hidden until chkPF is ticked.
    grdPF = ui::named(new ui::TallyGrid(fraProf), QStringLiteral("grdPF"));
    txtAmountPF = amountBox(QStringLiteral("txtAmountPF"), fraProf);
    txtPHICPF = amountBox(QStringLiteral("txtPHICPF"), fraProf);
    txtExcessPF = amountBox(QStringLiteral("txtExcessPF"), fraProf);
    auto* profLayout = tight(new QVBoxLayout(fraProf));
    profLayout->addWidget(grdPF);
    profLayout->addWidget(
        row(fraProf, {new QLabel(QStringLiteral("TOTAL PROFESSIONAL FEES"), fraProf), txtAmountPF,
                      txtPHICPF, txtExcessPF}));
    chkPF = ui::named(new QCheckBox(QStringLiteral("SHOW PROF. FEE CHARGES"), this),
                      QStringLiteral("chkPF"));
    chkPHICDeductReady =
        ui::named(new QCheckBox(QStringLiteral("Ready for PHIC Computation"), this),
                  QStringLiteral("chkPHICDeductReady"));

    auto* chargeBox = new QGroupBox(QStringLiteral("SUMMARY OF CHARGES"), this);
    lvwCharges = ui::named(new QTreeWidget(chargeBox), QStringLiteral("lvwCharges"));
    workspace::setUpChargeList(*lvwCharges);
    txtAmountCharges = amountBox(QStringLiteral("txtAmountCharges"), chargeBox);
    txtPHICCharges = amountBox(QStringLiteral("txtPHICCharges"), chargeBox);
    txtExcessCharges = amountBox(QStringLiteral("txtExcessCharges"), chargeBox);
    auto* chargeLayout = tight(new QVBoxLayout(chargeBox));
    chargeLayout->addWidget(lvwCharges);
    chargeLayout->addWidget(row(chargeBox, {new QLabel(QStringLiteral("TOTAL CHARGES"), chargeBox),
                                            txtAmountCharges, txtPHICCharges, txtExcessCharges}));

    auto* paymentBox = new QGroupBox(QStringLiteral("LIST OF PAYMENTS"), this);
    lvwPayments = ui::named(new QTreeWidget(paymentBox), QStringLiteral("lvwPayments"));
    workspace::setUpPaymentList(*lvwPayments);
    txtAmountPayments = amountBox(QStringLiteral("txtAmountPayments"), paymentBox);
    auto* paymentLayout = tight(new QVBoxLayout(paymentBox));
    paymentLayout->addWidget(lvwPayments);
    paymentLayout->addWidget(row(
        paymentBox, {new QLabel(QStringLiteral("TOTAL PAYMENTS"), paymentBox), txtAmountPayments}));

    auto* summaryBox = new QGroupBox(QStringLiteral("SUMMARY"), this);
    auto* summary = tight(new QFormLayout(summaryBox));
    txtTotalCharges = amountBox(QStringLiteral("txtTotalCharges"), summaryBox);
    txtTotalPayment = amountBox(QStringLiteral("txtTotalPayment"), summaryBox);
    txtTotalMedicare = amountBox(QStringLiteral("txtTotalMedicare"), summaryBox);
    txtTotalHospbill = amountBox(QStringLiteral("txtTotalHospbill"), summaryBox);
    txtProfFee = amountBox(QStringLiteral("txtProfFee"), summaryBox);
    txtTotalDue = amountBox(QStringLiteral("txtTotalDue"), summaryBox);
    summary->addRow(QStringLiteral("TOTAL CHARGES"), txtTotalCharges);
    summary->addRow(QStringLiteral("TOTAL PAYMENTS"), txtTotalPayment);
    summary->addRow(QStringLiteral("TOTAL MEDICARE"), txtTotalMedicare);
    summary->addRow(QStringLiteral("TOTAL HOSP. BILL"), txtTotalHospbill);
    // Both boxes are built on every page, but only one is laid out. A visit writes AMOUNT DUE, an
    // admission writes the professional fee, and the other box stays hidden.
    if (settings.visit) {
        summary->addRow(QStringLiteral("AMOUNT DUE"), txtTotalDue);
        txtProfFee->hide();
    } else {
        summary->addRow(QStringLiteral("PROFESSIONAL FEE"), txtProfFee);
        txtTotalDue->hide();
    }
    lblOPDNum = ui::named(new QLabel(settings.consolidatedCaption, summaryBox),
                          QStringLiteral("lblOPDNum"));
    txtOPDNum = ui::named(new QLineEdit(summaryBox), QStringLiteral("txtOPDNum"));
    txtOPDNum->setReadOnly(true);
    summary->addRow(lblOPDNum, txtOPDNum);

    auto* distribution = new QGroupBox(QStringLiteral("RECEIVABLE DISTRIBUTION"), this);
    // Where the page is short the slot list scrolls, not the page under the statement buttons.
    auto* slotScroll = m_slotScroll =
        ui::named(new QScrollArea(distribution), QStringLiteral("slotScroll"));
    slotScroll->setFrameShape(QFrame::NoFrame);
    slotScroll->setFocusPolicy(Qt::NoFocus);
    slotScroll->setWidgetResizable(true);
    auto* slotList = new QWidget(slotScroll);
    auto* slotGrid = new QGridLayout(slotList);
    slotGrid->setContentsMargins(0, 0, 0, 0);
    lblAccountNames = new QLabel(settings.accountsCaption, slotList);
    // Column plan with account numbers: 0 caption, 1 account, 2 dash, 3 name, 4 amount. Without
    // them: 0 caption, 1 name, 2 amount. A visit page always has account numbers.
    const bool accountNumbers = settings.visit || settings.slotAccountNumbers;
    const int nameColumn = accountNumbers ? 3 : 1;
    const int amountColumn = nameColumn + 1;
    if (settings.visit) {
        // The list and its caption show only for a bill split among several companies.
        lblAccountNames->setObjectName(QStringLiteral("Lable1_9"));
        slotGrid->addWidget(lblAccountNames, 0, 0);
        slotGrid->addWidget(cboAccount, 0, 1, 1, 4);
        lblAccountNames->hide();
        cboAccount->hide();
    } else {
        // With account numbers the list sits over the name column alone; without them it spans
        // columns 0 to 2 of the first row. Its caption goes under it in row 1, above the names.
        slotGrid->addWidget(cboAccount, 0, accountNumbers ? nameColumn : 0, 1,
                            accountNumbers ? 1 : 3);
        slotGrid->addWidget(lblAccountNames, 1, nameColumn);
    }
    slotGrid->addWidget(new QLabel(QStringLiteral("Amount"), slotList), 1, amountColumn);
    // Grid rows 0 and 1 hold the list and the headings, so the slot at position i of the layout's
    // order goes on row i + 2.
    const QVector<int> order = slotBoxes.layout().all();
    for (int i = 0; i < order.size(); ++i) {
        const int slot = order[i];
        // The first slot of the order is the primary and takes the settings' caption, which may be
        // empty; the others are numbered from 1. An order of three shows the caption, "1." and
        // "2.".
        const QString caption =
            i == 0 ? settings.primaryCaption : QString::number(i) + QLatin1Char('.');
        slotGrid->addWidget(new QLabel(caption, slotList), i + 2, 0);
        slotGrid->addWidget(slotBoxes.txtCompany(slot), i + 2, nameColumn);
        slotGrid->addWidget(slotBoxes.txtTransferAmount(slot), i + 2, amountColumn);
        if (accountNumbers) {
            slotGrid->addWidget(slotBoxes.txtAccountTransfer(slot), i + 2, 1);
            slotGrid->addWidget(new QLabel(QStringLiteral("  - "), slotList), i + 2, 2);
        } else {
            // The account numbers are kept, not shown.
            slotBoxes.txtAccountTransfer(slot)->hide();
        }
    }
    // Spare height stays below the last slot.
    slotGrid->setRowStretch(int(order.size()) + 2, 1);
    // The names take the spare width.
    slotGrid->setColumnStretch(nameColumn, 2);
    slotScroll->setWidget(slotList);
    // The filter sees the list's layout requests, so the scroll area's width can follow whatever
    // the list needs.
    slotList->installEventFilter(this);
    // A change of a name or an amount refits every slot's columns; the account numbers are
    // measured again at those times too.
    for (int slot : order)
        for (QLineEdit* box : {slotBoxes.txtCompany(slot), slotBoxes.txtTransferAmount(slot)})
            connect(box, &QLineEdit::textChanged, this, [this] { fitSlotColumns(); });
    auto* distributionLayout = tight(new QVBoxLayout(distribution));
    distributionLayout->addWidget(slotScroll);

    auto* statements = new QWidget(this);
    auto* statementRow = new QHBoxLayout(statements);
    // Starts at 1 because index 0 never gets a button. A skipped caption leaves its entry of
    // cmdStatementOfAccounts unset, as index 7 is under the admission settings.
    for (int i = 1; i < settings.statementCaptions.size(); ++i) {
        if (settings.statementCaptions[i].isEmpty())
            continue;
        auto* button =
            ui::named(new QToolButton(statements), QStringLiteral("cmdStatementOfAccounts"), i);
        button->setText(settings.statementCaptions[i]);
        button->setPopupMode(QToolButton::MenuButtonPopup);
        cmdStatementOfAccounts[i] = button;
        statementRow->addWidget(button);
    }
    cmdRefresh = ui::named(new QPushButton(this), QStringLiteral("cmdRefresh"));
    cmdRefresh->setIcon(ui::standardIcon(QStyle::SP_BrowserReload));
    statementRow->addWidget(cmdRefresh);
    statementRow->addSpacing(12);

    // Only [1] and [2] get captions; [0] starts without text.
    for (int i = 0; i < 3; ++i)
        lblMedicareType[i] = ui::named(new QLabel(this), QStringLiteral("lblMedicareType"), i);
    lblMedicareType[1]->setText(QStringLiteral("Medicare Type:"));
    lblMedicareType[2]->setText(QStringLiteral("Control #:"));
    lblControlNum = ui::named(new QLabel(this), QStringLiteral("lblControlNum"));
    lblAccountNum1 = ui::named(new QLabel(this), QStringLiteral("lblAccountNum1"));
    chkPHICOptional =
        ui::named(new QCheckBox(QStringLiteral("Exclude PHIC (Summary of Accounts)"), this),
                  QStringLiteral("chkPHICOptional"));
    if (!settings.visit)
        chkPHICOptional->hide();
    // All of these start hidden; within this file only fraProf is shown again, through
    // chkPF_Click.
    for (QWidget* w :
         {static_cast<QWidget*>(lblMedicareType[0]), static_cast<QWidget*>(lblMedicareType[1]),
          static_cast<QWidget*>(lblMedicareType[2]), static_cast<QWidget*>(lblControlNum),
          static_cast<QWidget*>(lblAccountNum1), static_cast<QWidget*>(chkPHICDeductReady),
          static_cast<QWidget*>(fraProf)})
        w->hide();
    // A visit's doctors' fees can be shown from the start; an admission's once it has loaded.
    chkPF->setVisible(settings.visit);

    // Three columns over one line of commands: the charges and the fees; the summary and the
    // payments; the slots, whose list scrolls where the page is short. Every list may shrink
    // to a few lines.
    for (QAbstractScrollArea* list : {static_cast<QAbstractScrollArea*>(lvwCharges),
                                      static_cast<QAbstractScrollArea*>(lvwPayments),
                                      static_cast<QAbstractScrollArea*>(grdPF)})
        list->setMinimumHeight(list->fontMetrics().height() * 3);
    // The fee grid's rows are taller than a line: its headings and a whole fee at least.
    grdPF->setMinimumHeight(grdPF->verticalHeader()->defaultSectionSize() * 2 +
                            2 * grdPF->frameWidth());
    // Stretch factors share out the spare room. On the left, charges get 3 parts to the fees' 2;
    // in the middle, payments take the spare height. The three columns split the width 5, 3 and 4.
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(chargeBox, 3);
    left->addWidget(fraProf, 2);
    auto* middle = new QVBoxLayout;
    middle->setSpacing(2);
    middle->addWidget(summaryBox);
    middle->addWidget(paymentBox, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 5);
    top->addLayout(middle, 3);
    top->addWidget(distribution, 4);
    statementRow->setContentsMargins(0, 0, 0, 0);
    // The caption label [1] goes ahead of [0] on the command line.
    for (QWidget* w :
         {static_cast<QWidget*>(lblMedicareType[1]), static_cast<QWidget*>(lblMedicareType[0]),
          static_cast<QWidget*>(lblMedicareType[2]), static_cast<QWidget*>(lblControlNum),
          static_cast<QWidget*>(lblAccountNum1), static_cast<QWidget*>(chkPHICDeductReady),
          static_cast<QWidget*>(chkPHICOptional), static_cast<QWidget*>(chkPF)})
        statementRow->addWidget(w);
    // The company's name shows whole beside the buttons; where the page is too narrow for both
    // it scrolls sideways rather than cut the name.
    statementRow->setStretchFactor(lblAccountNum1, 1);
    statementRow->addStretch(1);
    // On a short screen the panels scroll above the statement buttons.
    auto* panels = new QWidget(this);
    panels->setLayout(top);
    top->setContentsMargins(0, 0, 0, 0);
    auto* panelScroll = ui::named(new QScrollArea(this), QStringLiteral("panelScroll"));
    panelScroll->setFrameShape(QFrame::NoFrame);
    panelScroll->setFocusPolicy(Qt::NoFocus);
    panelScroll->setWidgetResizable(true);
    panelScroll->setWidget(panels);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 2, 4, 2);
    page->setSpacing(2);
    // Only the panels grow with the page; the statement buttons keep their own height at its foot.
    page->addWidget(panelScroll, 1);
    page->addWidget(statements);

    // toggled fires on programmatic changes too, so any code that sets the PHIC tick without
    // blocking signals also writes it to the patient record.
    connect(chkPF, &QCheckBox::toggled, this, [this] { chkPF_Click(); });
    connect(chkPHICDeductReady, &QCheckBox::toggled, this, [this] { chkPHICDeductReady_Click(); });
    // activated comes only from the user's choice. refresh changes the list without it, and so
    // calls cboAccount_Click itself.
    ui::connectGuarded(cboAccount, &QComboBox::activated, this,
                       [this] { chooser.cboAccount_Click(); });
    ui::connectGuarded(cmdRefresh, &QPushButton::clicked, this, [this] { refresh(); });
}

// The second admission page sets the switch flag: it reads slots with Ver3 while
// gActivatePartitionV2 is 1, and with its settings' procedure at any other value. Pages without
// the flag always use their settings.
GuarantorProcedure SOAPage::slotProcedure() const {
    return m_settings.slotsByPartitionSwitch && app::gActivatePartitionV2 == 1
               ? GuarantorProcedure::Ver3
               : m_settings.slotProcedure;
}

void SOAPage::refresh() {
    // m_host is used here without a check, so the host must be set before the first refresh.
    StatementPageHost& host = *m_host;
    const QString idNum = m_state.AdmissionNumber;
    host.showStatementPage();
    // A visit's charge and payment lists are not loaded here, and its totals are not recomputed
    // here.
    if (!m_settings.visit) {
        LoadChargeSummary(charges(), idNum, m_settings.lists);
        LoadPaymentList(payments(), idNum, m_settings.lists);
    }
    slotBoxes.ClearGuarantorSlots();
    QVector<GuarantorRow> rows = loadGuarantorRows(idNum, slotProcedure());
    if (!m_settings.slotFeeTags) {
        for (GuarantorRow& row : rows)
            row.profFee.clear();
    }
    // A visit's primary row without an amount keeps the visit's own share its page put there.
    slotBoxes.LoadGuarantorSlots(rows);
    // Kept for ComputeSummaryTotals, which on an admission page takes the other payers' shares
    // from here rather than from the boxes.
    m_companyShares = companyShares(rows);
    // An admission's own share is what the other payers, as just read, leave of its bill.
    if (!m_settings.visit)
        ComputeSummaryTotals();
    slotBoxes.markPersonal(host.hospNumShown());
    const bool multiple = isCompanyMultiple(idNum);
    if (m_settings.visit) {
        // The master account is looked up only when the bill has several companies; otherwise the
        // chooser gets none and nothing is kept.
        const auto master = multiple ? LoadMultipleCompanyMaster(idNum) : std::nullopt;
        chooser.LoadMasterAccountList(multiple, master, lblAccountNames);
        if (master)
            host.keepAccountMaster(*master);
    } else {
        chooser.LoadAccountList(multiple);
    }
    chooser.cboAccount_Click();
    // The fees load last; on an admission page the totals above were computed without reading this
    // grid.
    LoadProfFees(profFees(), idNum);
    host.showServerClock();
}

// Bundles the page's widgets as the loaders expect them; the widgets stay owned by the page.
ChargeList SOAPage::charges() const {
    return {lvwCharges, txtAmountCharges, txtPHICCharges, txtExcessCharges};
}

workspace::PaymentList SOAPage::payments() const {
    return {lvwPayments, txtAmountPayments};
}

workspace::ProfFeeList SOAPage::profFees() const {
    return {grdPF, txtAmountPF, txtPHICPF, txtExcessPF};
}

// Every box of a column gets the same minimum width, the widest any slot needs, so the columns
// stay straight. Names stop at the width of 40 "N"s, and longer ones scroll within their box.
// Example: a widest name of 320 pixels against 280 for the 40 letters gives every name box 280.
void SOAPage::fitSlotColumns() {
    constexpr int longestWholeName = 40;
    const int longest =
        fontMetrics().horizontalAdvance(QString(longestWholeName, QLatin1Char('N')));
    // Each column as wide as its widest box needs.
    const auto widest = [this](QLineEdit* (GuarantorSlotBoxes::*box)(int) const) {
        int width = 0;
        for (int slot : slotBoxes.layout().all()) {
            const QLineEdit& shown = *(slotBoxes.*box)(slot);
            width = std::max(width, ui::boxWidthFor(shown, shown.text()));
        }
        return width;
    };
    const int names = std::min(widest(&GuarantorSlotBoxes::txtCompany), longest);
    const int accounts = widest(&GuarantorSlotBoxes::txtAccountTransfer);
    const int amounts = widest(&GuarantorSlotBoxes::txtTransferAmount);
    for (int slot : slotBoxes.layout().all()) {
        slotBoxes.txtCompany(slot)->setMinimumWidth(names);
        slotBoxes.txtAccountTransfer(slot)->setMinimumWidth(accounts);
        slotBoxes.txtTransferAmount(slot)->setMinimumWidth(amounts);
    }
}

bool SOAPage::eventFilter(QObject* watched, QEvent* event) {
    // Whatever widened the list (a box, a name added to the account list), its layout asks
    // again: the room kept follows it.
    if (watched == m_slotScroll->widget() && event->type() == QEvent::LayoutRequest)
        keepSlotListInView();
    return QWidget::eventFilter(watched, event);
}

// The scroll area is kept as wide as the list plus a vertical scroll bar. A bar that appears on a
// short page then covers nothing and never forces sideways scrolling.
void SOAPage::keepSlotListInView() {
    QWidget& list = *m_slotScroll->widget();
    m_slotScroll->setMinimumWidth(list.minimumSizeHint().width() +
                                  m_slotScroll->verticalScrollBar()->sizeHint().width());
}

// A visit page totals its own boxes, using the excess doctors' fees read to two decimals and the
// other slots' amounts as they stand, and writes AMOUNT DUE. An admission page takes the doctors'
// fees from billing and the other payers from m_companyShares, which is empty until the first
// refresh. It writes both the professional fee and the primary slot's share.
SummaryTotals SOAPage::ComputeSummaryTotals() {
    if (m_settings.visit) {
        const SummaryTotals totals =
            computeSummaryTotals({txtAmountCharges->text(), txtPHICCharges->text(),
                                  txtExcessCharges->text(), txtAmountPayments->text(),
                                  readTwoDecimals(txtExcessPF->text()), slotBoxes.otherAmounts()});
        txtTotalCharges->setText(totals.totalCharges);
        txtTotalPayment->setText(totals.totalPayment);
        txtTotalMedicare->setText(totals.totalMedicare);
        txtTotalHospbill->setText(totals.totalHospBill);
        txtTotalDue->setText(totals.totalDue);
        return totals;
    }
    const workspace::SummaryTotals totals = workspace::computeSummaryTotals(
        {txtAmountCharges->text(), txtPHICCharges->text(), txtExcessCharges->text(),
         txtAmountPayments->text(), app::gBilling->MedicalFee(m_state.AdmissionNumber),
         m_companyShares});
    txtTotalCharges->setText(totals.totalCharges);
    txtTotalPayment->setText(totals.totalPayment);
    txtTotalMedicare->setText(totals.totalMedicare);
    txtTotalHospbill->setText(totals.totalHospBill);
    txtProfFee->setText(totals.profFee);
    slotBoxes.txtTransferAmount(slotBoxes.layout().primary)->setText(totals.primaryShare);
    return totals;
}

// Works from the server, not from the page's boxes: the guarantor rows are read again, every payer
// is kept even without a slot, and the totals come from billing's figures.
StoredStatement SOAPage::storedStatement() const {
    const QString idNum = m_state.AdmissionNumber;
    const SlotLayout& layout = slotBoxes.layout();
    const QVector<int> all = layout.all();
    const QVector<GuarantorRow> rows = loadGuarantorRows(idNum, slotProcedure());
    const QVector<SlotAssignment> payers = everyPayersSlot(rows, layout);
    StoredStatement stored;
    // payers is indexed by slot number, so it runs to the highest number used. With slots 1 to 3
    // and one payer placed at 4, it holds five entries, and the first is left empty.
    int last = *std::max_element(all.begin(), all.end());
    for (const SlotAssignment& a : payers)
        last = std::max(last, a.slot);
    stored.payers.resize(last + 1);
    for (const SlotAssignment& a : payers)
        stored.payers[a.slot] = {a.row.accountNum, a.row.company,
                                 a.row.amount.isNull() ? QString()
                                                       : amountText(base::toDouble(a.row.amount))};
    // Each page's own reading of the doctors' fees: a visit's the fee list's excess.
    const double fees = m_settings.visit ? app::session()
                                               .call(QStringLiteral("Billing..sp_BILLING_LoadPF"),
                                                     {idNum.trimmed()})
                                               .sum(QStringLiteral("Excess"))
                                               .toDouble()
                                         : app::gBilling->MedicalFee(idNum);
    // No charge or PHIC texts are passed. The hospital bill takes the place the page gives its
    // excess charges, and billing's total payment takes the place of the payment list's total.
    stored.totals = computeSummaryTotals(
        {QString(), QString(), amountText(app::gBilling->HospitalBill(idNum)),
         amountText(app::gBilling->TotalPayment(idNum)), fees, companyShares(rows)});
    // The primary's amount is always the computed share, whatever its row held. It reads PERSONAL
    // when its account is the hospital number shown, which needs a host.
    StoredStatement::Slot& primary = stored.payers[layout.primary];
    primary.amount = stored.totals.primaryShare;
    if (m_host && primary.account == m_host->hospNumShown())
        primary.company = QStringLiteral("PERSONAL");
    return stored;
}

void SOAPage::chkPF_Click() {
    fraProf->setVisible(chkPF->isChecked());
}

// Without posting rights the write is skipped altogether, and the tick is turned back.
void SOAPage::chkPHICDeductReady_Click() {
    const bool ready = chkPHICDeductReady->isChecked();
    const bool stored = app::mayProcess(app::postingRights()) && ui::guarded([this, ready] {
        // Writes "1" or "0" into PHICReady of the admission or visit table, as the page's kind
        // says, keyed by the trimmed account number.
        app::session().execute(
            m_settings.kind.patient == PatientKind::InPatient
                ? "UPDATE Patient_Data..tbPatient SET PHICReady = ? WHERE IDNum = ?"
                : "UPDATE Patient_Data..tbOutPatient SET PHICReady = ? WHERE IDNum = ?",
            {ready ? QStringLiteral("1") : QStringLiteral("0"), m_state.AdmissionNumber.trimmed()});
    });
    if (!stored) {
        // The tick shows what is stored.
        const QSignalBlocker quiet(chkPHICDeductReady);
        // The blocker keeps this reversal from firing toggled and calling this method again.
        chkPHICDeductReady->setChecked(!ready);
    }
}

} // namespace workspace
