/*
 * Edits, saves and prints the promissory note of the admission held in m_form. The first show runs
 * Form_Load, which adapts labels and frames to app::gClientCode, fills the form from the stored
 * note or starts a new one, and then overwrites balance, total and doctors' fee with current
 * figures. Amount boxes mirror m_amounts: an edit is passed into it, and its changed callback
 * writes text back to the box that m_amountBoxes maps to each NoteAmounts box. form() gathers the
 * controls into a NoteForm that the save and both prints use, and m_newNote tells the store
 * whether the note exists yet.
 */
#include "accounts/frmPromisory.h"

#include "accounts/promissory_store.h"
#include "app/application_title.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/text_helpers.h"
#include "app/user_rights.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "base/typed_amount.h"
#include "components/billing.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "lookup/frmARSearcher.h"
#include "report/report_service.h"
#include "ui/busy_cursor.h"
#include "ui/cell_values.h"
#include "ui/ctlGrid.h"
#include "ui/error_boundary.h"
#include "ui/key_filter.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <vector>

namespace accounts {

namespace {

using B = NoteAmounts;

// Falls back to the local clock's date when app::gServerDate does not parse.
QDate serverDate() {
    const auto server = base::parseDateTime(app::gServerDate);
    return server ? server->date() : QDate::currentDate();
}

// A column that is null or does not parse as a date yields the server date, so every picker always
// gets a date.
QDate storedDate(const db::Recordset& row, const QString& column) {
    const auto when = base::parseDateTime(row.text(column));
    return when ? when->date() : serverDate();
}

// A column's value as plain text: numbers without a trailing ".0".
QString valueText(const db::Recordset& row, const QString& column) {
    // A null value gives an empty string. Int, long long and double values go through
    // base::generalNumber, and anything else through QVariant::toString.
    const QVariant value = row.field(column);
    if (value.isNull())
        return QString();
    if (value.userType() == QMetaType::Double || value.userType() == QMetaType::LongLong ||
        value.userType() == QMetaType::Int)
        return base::generalNumber(value.toDouble());
    return value.toString();
}

// A stored amount in the one form every figure of the note shows in; none shows as 0.
QString amountText(const db::Recordset& row, const QString& column) {
    return ui::shownText(row.isNull(column) ? QVariant(0) : row.field(column), ui::Shown::Amount);
}

// A stored amount as above, none leaving the box empty.
QString storedAmount(const db::Recordset& row, const QString& column) {
    return ui::shownText(row.field(column), ui::Shown::Amount);
}

QLineEdit* box(const QString& name) {
    return ui::named(new QLineEdit, name);
}

QDateEdit* picker(const QString& name) {
    auto* date = ui::named(new QDateEdit, name);
    date->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    date->setCalendarPopup(true);
    return date;
}

} // namespace

frmPromisory::frmPromisory(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPromisory"));
    setWindowTitle(QStringLiteral("Promissory Note"));
    txtPN = box("txtPN");
    txtPNBIR = box("txtPNBIR");
    txtPNBIR->setReadOnly(true);
    dtpDueDate = picker("dtpDueDate");
    dtpNoticeDate = picker("dtpNoticeDate");
    for (int i = 0; i < 7; ++i)
        txtSDate[i] = picker(QStringLiteral("txtSDate%1").arg(i + 1));
    txtRemarks = ui::named(new QTextEdit, "txtRemarks");
    txtRemarks->setAcceptRichText(false);
    txtARBalance = box("txtARBalance");
    txtTotal = box("txtTotal");
    txtPF = box("txtPF");
    txtAmount = box("txtAmount");
    txtInterestRate = box("txtInterestRate");
    // The interest rate starts at 0 and, unlike the other figures, is not bound to m_amounts.
    txtInterestRate->setText(QStringLiteral("0"));
    txtDeduction = box("txtDeduction");
    txtLOA = box("txtLOA");
    txtCreditCard = box("txtCreditCard");
    txtMBF = box("txtMBF");
    for (int i = 0; i < 4; ++i)
        txtGuarantee[i] = box(QStringLiteral("txtGuarantee%1").arg(i + 1));
    txtGuaranteeTotal = box("txtGuaranteeTotal");
    txtApprovedBy = box("txtApprovedBy");
    txtAdmitting = box("txtAdmitting");
    txtBilling = box("txtBilling");
    txtAR = box("txtAR");
    lblAdmitting = new QLabel(QStringLiteral("Admitting"));
    lblBilling = new QLabel(QStringLiteral("Billing"));
    lblAR = new QLabel(QStringLiteral("A / R "));
    txtCollateral = box("txtCollateral");
    txtTermofPayment = box("txtTermofPayment");
    for (int i = 0; i < 6; ++i) {
        txtAdd[i] = box(QStringLiteral("txtAdd%1").arg(i + 1));
        // The third value box is named txtAddval3, with a lower-case v, and anything that finds it
        // by name must use that spelling.
        txtAddVal[i] =
            box(i == 2 ? QStringLiteral("txtAddval3") : QStringLiteral("txtAddVal%1").arg(i + 1));
    }
    for (int i = 0; i < 7; ++i) {
        txtDescription[i] = ui::named(new QLineEdit, "txtDescription", i);
        txtSAmount[i] = ui::named(new QLineEdit, "txtSAmount", i);
    }
    chkTCT = ui::named(new QCheckBox(QStringLiteral("TCT")), "chkTCT");
    chkRCM = ui::named(new QCheckBox(QStringLiteral("RCM")), "chkRCM");
    chkCHM = ui::named(new QCheckBox(QStringLiteral("CHM")), "chkCHM");
    chkPostDated = ui::named(new QCheckBox(QStringLiteral("POSTDATED CHECKS")), "chkPostDated");
    chkOthers = ui::named(new QCheckBox(QStringLiteral("OTHERS")), "chkOthers");
    grdMaker = ui::named(new ui::ctlGrid(this), "grdMaker");
    // Ten columns and six rows: row 0 holds the headings, and rows 1 to 5 hold the maker and
    // co-makers that LoadPromissoryNote fills and form() reads.
    grdMaker->setCols(10);
    grdMaker->setRows(6);
    cboMD = ui::named(new QComboBox, "cboMD");
    const char* captions[] = {"&Save/Print", "&Cancel", "&Reprint"};
    for (int i = 0; i < 3; ++i) {
        cmdOptions[i] =
            ui::named(new QPushButton(QString::fromLatin1(captions[i])), "cmdOptions", i);
        cmdOptions[i]->setAutoDefault(false);
    }

    // Layout.
    const auto grid = [](QGroupBox* frame, const QList<QPair<QString, QWidget*>>& rows) {
        auto* g = new QGridLayout(frame);
        int r = 0;
        for (const auto& [caption, widget] : rows) {
            g->addWidget(new QLabel(caption), r, 0);
            g->addWidget(widget, r++, 1);
        }
        return g;
    };
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("PN Number")), 0, 0);
    auto* pn = new QHBoxLayout;
    pn->addWidget(txtPN);
    pn->addWidget(txtPNBIR);
    top->addLayout(pn, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Notice Date")), 0, 2);
    top->addWidget(dtpNoticeDate, 0, 3);
    top->addWidget(new QLabel(QStringLiteral("Due Date")), 1, 2);
    top->addWidget(dtpDueDate, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("Interest Rate")), 1, 0);
    top->addWidget(txtInterestRate, 1, 1);

    auto* amounts = new QGroupBox(QStringLiteral("Amount"));
    grid(amounts, {{"AR Balance", txtARBalance},
                   {"Total Hosp", txtTotal},
                   {"PF", txtPF},
                   {"Amount Due", txtAmount},
                   {"Doctor", cboMD}});
    fraDeductions = ui::named(new QGroupBox(QStringLiteral("Deductions")), "fraDeductions");
    grid(fraDeductions, {{"LOA", txtLOA},
                         {"Credit Card", txtCreditCard},
                         {"MBF", txtMBF},
                         {"Total", txtDeduction}});
    fraGuarantees = ui::named(new QGroupBox(QStringLiteral("Guarantees")), "fraGuarantees");
    grid(fraGuarantees, {{"PCSO", txtGuarantee[0]},
                         {"DSWD", txtGuarantee[1]},
                         {"City Government", txtGuarantee[2]},
                         {"HMO/Company", txtGuarantee[3]},
                         {"Total", txtGuaranteeTotal}});
    // Guarantees stay hidden unless Form_Load shows them for the ZELTA client, in place of the
    // deductions.
    fraGuarantees->hide();
    fraAdditional = ui::named(new QGroupBox(QStringLiteral("ADDITIONAL(S)")), "fraAdditional");
    auto* add = new QGridLayout(fraAdditional);
    for (int i = 0; i < 6; ++i) {
        add->addWidget(new QLabel(QStringLiteral("%1.").arg(i + 1)), i, 0);
        add->addWidget(txtAdd[i], i, 1);
        add->addWidget(txtAddVal[i], i, 2);
    }
    fraToxa = ui::named(new QGroupBox, "fraToxa");
    auto* toxa = new QVBoxLayout(fraToxa);
    for (QCheckBox* check : {chkTCT, chkRCM, chkCHM, chkPostDated, chkOthers})
        toxa->addWidget(check);
    // Shown only for the TOXA client, by Form_Load.
    fraToxa->hide();
    auto* money = new QHBoxLayout;
    money->addWidget(amounts);
    money->addWidget(fraDeductions);
    money->addWidget(fraGuarantees);
    money->addWidget(fraAdditional);
    money->addWidget(fraToxa);

    auto* schedule = new QGroupBox(QStringLiteral("Schedule of Payment"));
    auto* s = new QGridLayout(schedule);
    for (int i = 0; i < 7; ++i) {
        s->addWidget(txtSDate[i], i, 0);
        s->addWidget(txtDescription[i], i, 1);
        s->addWidget(txtSAmount[i], i, 2);
    }
    auto* staff = new QGroupBox(QStringLiteral("Hospital Employees"));
    auto* st = new QGridLayout(staff);
    st->addWidget(new QLabel(QStringLiteral("Approved By")), 0, 0);
    st->addWidget(txtApprovedBy, 0, 1);
    st->addWidget(lblAdmitting, 1, 0);
    st->addWidget(txtAdmitting, 1, 1);
    st->addWidget(lblBilling, 2, 0);
    st->addWidget(txtBilling, 2, 1);
    st->addWidget(lblAR, 3, 0);
    st->addWidget(txtAR, 3, 1);
    auto* terms = new QGridLayout;
    terms->addWidget(new QLabel(QStringLiteral("Collateral")), 0, 0);
    terms->addWidget(txtCollateral, 0, 1);
    terms->addWidget(new QLabel(QStringLiteral("Terms")), 1, 0);
    terms->addWidget(txtTermofPayment, 1, 1);
    terms->addWidget(new QLabel(QStringLiteral("Remarks")), 2, 0);
    terms->addWidget(txtRemarks, 2, 1);
    auto* lower = new QHBoxLayout;
    lower->addWidget(schedule);
    lower->addWidget(staff);
    lower->addLayout(terms);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : cmdOptions)
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdMaker, 1);
    layout->addLayout(money);
    layout->addLayout(lower);
    layout->addLayout(buttons);
    resize(15000 / ui::kTwipsPerPixel, 10500 / ui::kTwipsPerPixel);

    // Keys: the window's, and the amount boxes' own.
    ui::filterKeys(this, ui::KeyRules().movingOnWithEnter().withoutApostrophes().upperCased());
    // Pairs each amount box with its NoteAmounts box. The pairs fill m_amountBoxes, which the
    // changed callback below uses to find the box to write.
    const std::pair<B::Box, QLineEdit*> ruled[] = {{B::ARBalance, txtARBalance},
                                                   {B::LOA, txtLOA},
                                                   {B::CreditCard, txtCreditCard},
                                                   {B::MBF, txtMBF},
                                                   {B::Deduction, txtDeduction},
                                                   {B::Total, txtTotal},
                                                   {B::PF, txtPF},
                                                   {B::Amount, txtAmount},
                                                   {B::Guarantee1, txtGuarantee[0]},
                                                   {B::Guarantee2, txtGuarantee[1]},
                                                   {B::Guarantee3, txtGuarantee[2]},
                                                   {B::Guarantee4, txtGuarantee[3]},
                                                   {B::GuaranteeTotal, txtGuaranteeTotal}};
    for (const auto& [which, edit] : ruled) {
        m_amountBoxes[which] = edit;
        // textEdited comes only from typing, not from setText, so text written back by m_amounts
        // does not feed into it again.
        connect(edit, &QLineEdit::textEdited, this, [this, which = which](const QString& text) {
            ui::guarded([this, which, text] { m_amounts.set(which, text); });
        });
        // A typed amount takes the form of the figures around it once the clerk moves on.
        connect(edit, &QLineEdit::editingFinished, this, [this, which = which] {
            const QString typed = m_amountBoxes[which]->text();
            // A blank box, or one that noteBoxAmount refuses, is left as typed. Otherwise the
            // parsed number is stored in ui::shownText's amount form.
            const auto amount = noteBoxAmount(typed);
            if (amount && !typed.trimmed().isEmpty())
                ui::guarded([this, which, amount] {
                    m_amounts.set(which, ui::shownText(QVariant::fromValue(*amount),
                                                       ui::Shown::Amount));
                });
        });
    }
    m_amounts.changed = [this](B::Box which, const QString& text) {
        // Writing only when the text differs keeps setText from moving the cursor in a box the
        // clerk is typing in.
        if (m_amountBoxes[which] && m_amountBoxes[which]->text() != text)
            m_amountBoxes[which]->setText(text);
    };
    // These boxes accept only unsigned amount keys. txtARBalance and txtGuaranteeTotal are bound
    // but not filtered, and the six additional value boxes are filtered but not bound.
    for (QLineEdit* amount :
         {txtAmount, txtTotal, txtPF, txtLOA, txtCreditCard, txtMBF, txtDeduction, txtGuarantee[0],
          txtGuarantee[1], txtGuarantee[2], txtGuarantee[3], txtAddVal[0], txtAddVal[1],
          txtAddVal[2], txtAddVal[3], txtAddVal[4], txtAddVal[5]})
        ui::filterKeys(amount, ui::KeyRules().movingOnWithEnter().only(ui::unsignedAmountKeys()));
    // The amount and the PN number are checked when focus leaves them; see eventFilter.
    txtAmount->installEventFilter(this);
    txtPN->installEventFilter(this);

    connect(grdMaker, &ui::ctlGrid::BrowseClick, this,
            [this] { ui::guarded([this] { grdMaker_Browse(); }); });
    connect(cmdOptions[0], &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdSavePrint_Click(); }); });
    // Cancel is also held back while the amount is invalid or a visible PN Number is empty.
    connect(cmdOptions[1], &QPushButton::clicked, this, [this] {
        if (!heldByAField())
            reject();
    });
    connect(cmdOptions[2], &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdReprint_Click(); }); });
}

void frmPromisory::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_loaded)
        return;
    // The flag is set before loading, so a failed load is not tried again on a later show.
    m_loaded = true;
    // A note that could not be read whole is not shown: a save would write over the stored one.
    if (!ui::guarded([this] { Form_Load(); }))
        QTimer::singleShot(0, this, &QDialog::reject);
}

bool frmPromisory::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && (watched == txtAmount || watched == txtPN)) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The check is posted so it runs after focus has settled on the new widget, and
        // heldByAField then takes focus back if needed. Switching windows or opening a pop-up does
        // not trigger it.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QTimer::singleShot(0, this, [this] { heldByAField(); });
    }
    return QDialog::eventFilter(watched, event);
}

bool frmPromisory::heldByAField() {
    // The amount is checked before the PN number, and only the first problem is reported. True
    // means focus was sent back to the offending field.
    if (!isNoteAmount(txtAmount->text())) {
        ui::message(app::applicationTitle(), QStringLiteral("Please enter a valid amount"));
        txtAmount->setFocus();
        return true;
    }
    // txtPN is hidden in BIR mode, where the number shows as [AUTO], so an empty txtPN is not
    // refused there.
    if (txtPN->isVisible() && txtPN->text().isEmpty()) {
        ui::message(app::applicationTitle(), QStringLiteral("Please enter PN Number"));
        txtPN->setFocus();
        return true;
    }
    return false;
}

void frmPromisory::setAmount(B::Box which, const QString& text) {
    m_amounts.set(which, text);
}

void frmPromisory::Form_Load() {
    // The YTB client relabels the three staff captions.
    if (app::gClientCode == QLatin1String("YTB")) {
        lblAdmitting->setText(QStringLiteral("P.N. IN CHARGE"));
        lblAR->setText(QStringLiteral("ACCOUNTANT"));
        lblBilling->setText(QStringLiteral("ADMIN. ASST."));
    }
    fraToxa->setVisible(app::gClientCode == QLatin1String("TOXA"));
    // For ZELTA, guarantees take the place of deductions on screen.
    if (app::gClientCode == QLatin1String("ZELTA")) {
        fraDeductions->hide();
        fraGuarantees->show();
    }
    fraAdditional->show();
    // The note is loaded before InitializeMakerGrid writes the row 0 headings, column widths and
    // locks over the grid.
    LoadPromissoryNote();
    LoadPFDoctors();
    InitializeMakerGrid();
    // With app::gActivateBIRPrintSequence equal to 1, the PN box is swapped for the read-only BIR
    // box showing [AUTO].
    const bool bir = app::gActivateBIRPrintSequence == 1;
    txtPN->setVisible(!bir);
    txtPNBIR->setVisible(bir);
    if (bir)
        txtPNBIR->setText(QStringLiteral("[AUTO]"));
}

void frmPromisory::LoadPromissoryNote() {
    PromissoryStore store(app::session());
    const QString id = m_form.admissionNumber;
    const db::Recordset note = store.note(id);
    // No stored row means a new note; this flag is handed to the store at save time.
    m_newNote = note.eof();
    if (!m_newNote) {
        txtPN->setText(note.text("PnNumber"));
        setAmount(B::Amount, storedAmount(note, "Amount"));
        dtpDueDate->setDate(storedDate(note, "DueDate"));
        dtpNoticeDate->setDate(storedDate(note, "PromisoryDate"));
        txtRemarks->setPlainText(note.text("Remarks"));
        // A null rate shows 0. Otherwise valueText gives the number trimmed, so a stored 12.0
        // shows as 12.
        txtInterestRate->setText(note.isNull("InterestRate") ? QStringLiteral("0")
                                                        : valueText(note, "InterestRate").trimmed());
        setAmount(B::Deduction, amountText(note, "deduction"));
        // The Total and PF set here are overwritten after the branch by the current hospital
        // balance and the confinement fee.
        setAmount(B::Total, amountText(note, "HospBill"));
        setAmount(B::PF, amountText(note, "ProfFee"));
        setAmount(B::LOA, amountText(note, "loa"));
        setAmount(B::MBF, amountText(note, "MBF"));
        setAmount(B::CreditCard, amountText(note, "CreditCard"));
        txtApprovedBy->setText(note.text("ApprovedBy"));
        txtAdmitting->setText(note.text("AdmittingStaff"));
        txtBilling->setText(note.text("BillingStaff"));
        txtAR->setText(note.text("ReceivableStaff"));
        txtCollateral->setText(note.text("Collateral"));
        txtTermofPayment->setText(note.text("Terms"));
        // Clients that keep additionals as text read the trimmed Additional and AdditionalValue
        // columns. Other clients read Add, and Addval formatted as an amount.
        const bool asText = keepsAdditionalAsText(app::gClientCode);
        for (int i = 0; i < 6; ++i) {
            const QString n = QString::number(i + 1);
            txtAdd[i]->setText(asText ? note.text("Additional" + n).trimmed()
                                      : note.text("Add" + n));
            txtAddVal[i]->setText(asText ? note.text("AdditionalValue" + n).trimmed()
                                         : storedAmount(note, "Addval" + n));
        }
        // Steps from Guarantee1 by i to reach each of the four guarantee boxes.
        for (int i = 0; i < 4; ++i)
            setAmount(B::Box(B::Guarantee1 + i),
                      storedAmount(note, QStringLiteral("Guarantee%1").arg(i + 1)));
        for (int i = 0; i < 7; ++i) {
            const QString n = QString::number(i + 1);
            txtDescription[i]->setText(note.text("Description" + n));
            txtSAmount[i]->setText(storedAmount(note, "SAmount" + n));
            txtSDate[i]->setDate(storedDate(note, "Sdate" + n));
        }
        if (app::gClientCode == QLatin1String("TOXA")) {
            chkTCT->setChecked(note.flag("TCT"));
            chkRCM->setChecked(note.flag("RCM"));
            chkCHM->setChecked(note.flag("CHM"));
            chkPostDated->setChecked(note.flag("PostDated"));
            chkOthers->setChecked(note.flag("Others"));
        }
        // Rows 1 to 5 take the maker code and four co-maker codes in column 1. Each row with a
        // code then gets that co-maker's eight details in columns 2 to 9: detail 0 in column 2, up
        // to detail 7 in column 9.
        const db::Recordset again = store.note(id);
        if (!again.eof()) {
            grdMaker->setCols(10);
            const char* codes[] = {"MakerCode", "CoMakerCode", "CoMaker3", "CoMaker4", "CoMaker5"};
            for (int row = 1; row <= 5; ++row)
                grdMaker->SetText(row, 1, again.text(QString::fromLatin1(codes[row - 1])));
            for (int row = 1; row < grdMaker->Rows(); ++row) {
                const QString code = grdMaker->GetText(row, 1).trimmed();
                if (code.isEmpty())
                    continue;
                const QStringList details = LoadCoMakerDetails(code);
                for (int col = 2; col <= 9; ++col)
                    grdMaker->SetText(row, col, details.value(col - 2));
            }
        }
    } else {
        // A new note takes the store's next PN number, and every date picker gets today's server
        // date.
        txtPN->setText(store.nextPnNumber());
        const QDate today = serverDate();
        dtpDueDate->setDate(today);
        dtpNoticeDate->setDate(today);
        for (QDateEdit* date : txtSDate)
            date->setDate(today);
        InitializeMakerGrid();
    }
    // What is still owed on the hospital's part, as the workspace shows it.
    const QString bill = ui::shownText(app::gBilling->HospitalBalance(id), ui::Shown::Amount);
    // The balance goes into both AR Balance and Total, replacing any stored hospital bill.
    setAmount(B::ARBalance, bill);
    setAmount(B::Total, bill);
    const db::Recordset confinement =
        app::session().call(QStringLiteral("Billing..sp_PARS_LoadConfinementBill"), {id});
    // With no confinement bill row, the fee shows as zero.
    setAmount(B::PF, confinement.eof() ? ui::shownText(0, ui::Shown::Amount)
                                       : amountText(confinement, QStringLiteral("ProfFee")));
    // m_amounts.refreshAmount runs last, after every figure it holds has been set.
    m_amounts.refreshAmount();
}

void frmPromisory::InitializeMakerGrid() {
    grdMaker->setCols(10);
    // Column 0 gets width 0 and so stays out of view. Columns 2 to 9 are locked, and only column
    // 1, the ID, is marked for browsing; its browse click reaches grdMaker_Browse.
    const int widths[] = {0, 1500, 3000, 3000, 1500, 1500, 3000, 3000, 1500, 4000};
    const QStringList headers{"",
                              "ID",
                              "NAME",
                              "ADDRESS",
                              "TEL. NO.",
                              "RELATIONSHIP",
                              "EMPLOYER",
                              "EMPLOYER'S ADDRESS",
                              "EMPLOYER'S TEL. NO.",
                              "REMARKS"};
    for (int col = 0; col < 10; ++col) {
        grdMaker->SetColWidth(col, widths[col]);
        grdMaker->SetText(0, col, headers[col]);
        if (col >= 2)
            grdMaker->SetColumnLock(col, true);
    }
    grdMaker->SetColumnBrowse(1, true);
}

void frmPromisory::LoadPFDoctors() {
    cboMD->clear();
    // An empty first entry leaves no doctor chosen until the clerk picks one.
    cboMD->addItem(QString());
    for (db::Recordset fees = app::session().call(QStringLiteral("Billing..sp_BILLING_LoadPF"),
                                                  {m_form.admissionNumber});
         !fees.eof(); fees.next())
        if (!fees.isNull("Description") && !fees.text("Description").isEmpty())
            cboMD->addItem(fees.text("Description"));
}

QStringList frmPromisory::LoadCoMakerDetails(const QString& code) {
    const db::Recordset row = PromissoryStore(app::session()).coMaker(code);
    // An unknown code gives eight empty strings, so callers can still read positions 0 to 7.
    if (row.eof())
        return QStringList(8, QString());
    // Positions follow grid columns 2 to 9: name, address, telephone, relationship, employer name,
    // employer address, employer telephone and remarks.
    return {coMakerName(row.text("LastName"), row.text("FirstName"), row.text("MiddleName")),
            coMakerAddress(row.text("Barangay"), row.text("ZipCode")),
            row.text("TelNo"),
            row.text("Relationship"),
            row.text("Employer Name"),
            row.text("Employer Address"),
            row.text("Employer Tel. No."),
            row.text("Remarks")};
}

bool frmPromisory::SearchCoMaker(const QString& text, QString& code, QString& description) {
    const QString utility = QStringLiteral("BILLING..sp_Pars_Load_CoMakers_Utility");
    const db::Recordset rows = app::session().call(utility, {text});
    // coMakerSearch decides, from the text and the number of matching rows, whether to take the
    // first row, refuse the code, or open the list.
    switch (coMakerSearch(text, rows.recordCount())) {
    case CoMakerSearch::TakeRow:
        code = rows.text("code");
        description = rows.text("Description");
        return true;
    case CoMakerSearch::InvalidCode:
        ui::message(app::applicationTitle(), QStringLiteral("Invalid Code!"), ui::Icon::Critical);
        return false;
    case CoMakerSearch::OpenList:
        break;
    }
    lookup::frmARSearcher& list = lookup::frmARSearcher::shared();
    list.SearchCaption = QStringLiteral("List of Co-Makers");
    list.Criteria = text;
    // The list runs the same utility, with a fixed parameter in place of the typed text.
    list.Query = {utility, {QStringLiteral("##")}};
    // A list closed without a choice gives false.
    if (!list.showFor(this))
        return false;
    code = list.ResultCode;
    description = list.Description;
    return true;
}

void frmPromisory::grdMaker_Browse() {
    QString code, description;
    // Called with empty text. A false result, whether the code was refused or the list closed
    // without a choice, ends here with this message.
    if (!SearchCoMaker(QString(), code, description)) {
        ui::message(app::applicationTitle(), QStringLiteral("Co-Maker Code does not exist..."),
                    ui::Icon::Critical);
        return;
    }
    const QStringList details = LoadCoMakerDetails(code);
    const int row = grdMaker->Row();
    grdMaker->SetText(row, 1, code);
    // Column 2 takes the search's description rather than the looked-up name. Columns 3 to 9 take
    // details 1 to 7, so column 3 gets the address at position 1.
    grdMaker->SetText(row, 2, description);
    for (int col = 3; col <= 9; ++col)
        grdMaker->SetText(row, col, details.value(col - 2));
}

NoteForm frmPromisory::form() const {
    // Starts from m_form, so values not on screen, such as the admission number, carry over; each
    // control's value is then laid over it.
    NoteForm f = m_form;
    f.pnNumber = txtPN->text();
    f.dueDate = dtpDueDate->date();
    f.noticeDate = dtpNoticeDate->date();
    f.remarks = txtRemarks->toPlainText();
    f.arBalance = txtARBalance->text();
    f.total = txtTotal->text();
    f.pf = txtPF->text();
    f.amount = txtAmount->text();
    f.interestRate = txtInterestRate->text();
    f.deduction = txtDeduction->text();
    f.loa = txtLOA->text();
    f.creditCard = txtCreditCard->text();
    f.mbf = txtMBF->text();
    f.approvedBy = txtApprovedBy->text();
    f.admitting = txtAdmitting->text();
    f.billing = txtBilling->text();
    f.receivable = txtAR->text();
    f.collateral = txtCollateral->text();
    f.terms = txtTermofPayment->text();
    // Makers come from rows 1 to 5 and columns 1 to 9, indexed as in the grid.
    for (int row = 1; row <= 5; ++row)
        for (int col = 1; col <= 9; ++col)
            f.makers[row][col] = grdMaker->GetText(row, col);
    for (int i = 0; i < 6; ++i) {
        f.additional[i] = txtAdd[i]->text();
        f.additionalValue[i] = txtAddVal[i]->text();
    }
    for (int i = 0; i < 4; ++i)
        f.guarantee[i] = txtGuarantee[i]->text();
    for (int i = 0; i < 7; ++i) {
        f.description[i] = txtDescription[i]->text();
        f.scheduleAmount[i] = txtSAmount[i]->text();
        f.scheduleDate[i] = txtSDate[i]->date();
    }
    f.toxa = {chkTCT->isChecked(), chkRCM->isChecked(), chkCHM->isChecked(),
              chkPostDated->isChecked(), chkOthers->isChecked()};
    f.doctor = cboMD->currentText();
    return f;
}

bool frmPromisory::UpdatePromisory() {
    const ui::BusyCursor busy;
    NoteForm note = form();
    try {
        // m_newNote is handed to the store. Any std::exception from the save gives false with
        // nothing shown here, leaving the message to the caller.
        PromissoryStore(app::session()).saveNote(note, app::gClientCode, m_newNote);
    } catch (const std::exception&) {
        return false;
    }
    // The PN number is read back from the note after the save, so whatever number the store left
    // in it replaces the box.
    txtPN->setText(note.pnNumber);
    // Later saves from this window go to the note that is now stored.
    m_newNote = false;
    return true;
}

void frmPromisory::printNotes(const QString& mark) {
    const NoteForm note = form();
    // The mark goes into the report values: the reprint passes REPRINT, and the first print passes
    // an empty string.
    report::service().LoadReport(app::gReportPath + QStringLiteral("\\PromissoryNote.rpt"),
                                 noteReportValues(note, mark, app::gCompany, app::gCompanyAddress));
    report::service().ShowReport(false, QStringLiteral("Promissory Note"), false, true);
    // The doctors' note prints only when the admission has at least one professional fee row.
    if (!app::session()
             .call(QStringLiteral("Billing..sp_BILLING_LoadPF"), {m_form.admissionNumber})
             .eof()) {
        report::service().LoadReport(app::gReportPath + QStringLiteral("\\DoctorsNote.rpt"),
                                     doctorsNoteValues(note, app::gCurrentUser->employeename()));
        report::service().ShowReport(false, QStringLiteral("Doctors Note"), false, true);
    }
}

QLineEdit* frmPromisory::refusedAmountBox() const {
    // The total may fall below zero; every other box holds zero or more.
    if (!base::parseAmount(txtTotal->text(), {.blankIsZero = true}))
        return txtTotal;
    // Boxes are tried in this order and the first refused one is returned. The amount due is not
    // among them, since heldByAField checks it.
    std::vector<QLineEdit*> boxes{txtInterestRate, txtPF,  txtLOA,
                                  txtCreditCard,   txtMBF, txtDeduction};
    boxes.insert(boxes.end(), std::begin(txtGuarantee), std::end(txtGuarantee));
    boxes.insert(boxes.end(), std::begin(txtSAmount), std::end(txtSAmount));
    // Additional values count as amounts only for clients that do not keep them as text.
    if (!keepsAdditionalAsText(app::gClientCode))
        boxes.insert(boxes.end(), std::begin(txtAddVal), std::end(txtAddVal));
    for (QLineEdit* box : boxes)
        if (!noteBoxAmount(box->text()))
            return box;
    return nullptr;
}

void frmPromisory::cmdSavePrint_Click() {
    // The checks run in order: held fields, then posting rights, then each amount box. Only after
    // all three does the save run.
    if (heldByAField() || !app::mayProcess(app::postingRights()))
        return;
    if (QLineEdit* refused = refusedAmountBox()) {
        ui::message(app::applicationTitle(), QStringLiteral("Please enter a valid amount"));
        refused->setFocus();
        return;
    }
    if (!UpdatePromisory()) {
        ui::message(QStringLiteral("Error"),
                    QStringLiteral("An error occured while saving the data!"), ui::Icon::Critical);
        return;
    }
    ui::message(app::applicationTitle(), QStringLiteral("Data successfully saved"));
    // Printing follows only a successful save, and the window closes after it.
    printNotes(QString());
    accept();
}

void frmPromisory::cmdReprint_Click() {
    if (heldByAField())
        return;
    // Without a stored note, the click does nothing and says nothing.
    if (!PromissoryStore(app::session()).noteExists(m_form.admissionNumber))
        return;
    printNotes(QStringLiteral("REPRINT"));
    accept();
}

} // namespace accounts
