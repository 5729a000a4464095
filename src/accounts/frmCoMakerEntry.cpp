/*
 * Maintains co-makers. Typing in the search box reloads a grid of matching co-makers from a stored
 * procedure. Picking a row copies its values into the edit fields and loads the patient list for
 * that co-maker's code. The buttons add, save or delete a co-maker through PromissoryStore. All
 * thirteen edit fields sit in txtFileValue, indexed by the Field enum plus employer fields 10 to
 * 12, and the grid's columns map onto them in one fixed order that both ShowSelectedCoMaker and
 * cmdSave_Click rely on. Save and Delete start disabled, and the zip field looks up its address on
 * Enter or when focus leaves it.
 */
#include "accounts/frmCoMakerEntry.h"

#include "accounts/maintenance_rules.h"
#include "accounts/promissory_rules.h"
#include "accounts/promissory_store.h"
#include "app/lookups.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/text_helpers.h"
#include "app/user_rights.h"
#include "components/code_search.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "ui/bound_grid.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/key_filter.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "ui/twips.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace accounts {

namespace {

// Indexes into txtFileValue; fields 10 to 12 (employer name, address, telephone) follow Relation
// without names.
enum Field { Search = 0, ZipDesc, Code, Last, First, Middle, Street, Zip, Tel, Relation };

// Column order of the co-maker grid: ShowSelectedCoMaker copies columns 0 to 5 into Code through
// Zip and columns 6 to 10 into Tel through field 12, so the list procedure's columns have to come
// in this order.
const QStringList kMakerHeadings{" CODE ",
                                 " LAST NAME ",
                                 " FIRST NAME ",
                                 " MIDDLE NAME ",
                                 " STREET ",
                                 " ZIP CODE ",
                                 " TEL NO ",
                                 " RELATIONSHIP ",
                                 " EMPLOYER'S NAME ",
                                 " EMPLOYER'S ADDRESS ",
                                 " EMPLOYER'S TEL. NO."};
// One width per heading; street and zip code get width 0, so those columns are loaded and copied
// into the fields but not shown.
const int kMakerWidths[] = {1000, 1500, 1500, 1500, 0, 0, 1500, 2000, 3000, 4000, 1500};
const QStringList kPatientHeadings{"IDNUM ",           " PATIENT NAME ",   " ADDRESS ",
                                   " CONTACT NUMBER ", " ADMISSION DATE ", " DISCHARGED DATE"};
const int kPatientWidths[] = {1000, 3000, 3000, 2000, 1500, 1500};

// Writes the headings into row 0 and sets each column's width. The column count is only ever
// raised, when the bound data has fewer columns than headings, never lowered; widths must hold at
// least as many entries as headings.
void layOut(ui::BoundGrid* grid, const QStringList& headings, const int* widths) {
    if (grid->cols() < headings.size())
        grid->setCols(int(headings.size()));
    for (int c = 0; c < headings.size(); ++c) {
        grid->setText(0, c, headings[c]);
        grid->setColWidth(c, widths[c]);
    }
}

} // namespace

frmCoMakerEntry::frmCoMakerEntry(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCoMakerEntry"));
    setWindowTitle(QStringLiteral("Build File of Co-Maker"));
    // Thirteen fields: the ten named by Field plus the three employer fields.
    for (int i = 0; i < 13; ++i)
        txtFileValue[i] = ui::named(new QLineEdit, "txtFileValue", i);
    // The zip description and the code are filled by the form, not typed.
    txtFileValue[ZipDesc]->setReadOnly(true);
    txtFileValue[Code]->setReadOnly(true);
    txtFileValue[Code]->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192)"));
    const char* captions[] = {"", "...", "&Add New", "&Delete", "&Save", "&Close"};
    // Slot 0 is unused; 1 is the zip lookup, 2 Add New, 3 Delete, 4 Save, 5 Close.
    cmdFileValue[0] = nullptr;
    for (int i = 1; i <= 5; ++i) {
        cmdFileValue[i] =
            ui::named(new QPushButton(QString::fromLatin1(captions[i])), "cmdFileValue", i);
        // With auto-default off, Enter in a field does not click one of these buttons; Enter in
        // the zip field is handled by eventFilter instead.
        cmdFileValue[i]->setAutoDefault(false);
    }
    mshFileValue = ui::named(new ui::BoundGrid(this), "mshFileValue");
    mshFlexPx = ui::named(new ui::BoundGrid(this), "mshFlexPx");
    for (ui::BoundGrid* grid : {mshFileValue, mshFlexPx}) {
        grid->setFixedCols(0);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    }

    const auto label = [](const char* text, int index) {
        return ui::named(new QLabel(QString::fromLatin1(text)), "lblFileValue", index);
    };
    auto* search = new QHBoxLayout;
    search->addWidget(label("SEARCH Code / Last Name ", 0));
    search->addWidget(txtFileValue[Search], 1);
    auto* help = new QLabel(QStringLiteral(
        "Type Code / First Few letters of Co-Maker's Last Name to Search existing Co-Makers "
        "otherwise Click ADD button to ADD new Co-Maker."));
    help->setWordWrap(true);

    auto* maker = new QGroupBox(QStringLiteral("MAKER'S INFO"));
    auto* m = new QGridLayout(maker);
    const std::pair<int, const char*> makerFields[] = {
        {Code, "Code "},          {Last, "Last Name "},       {First, "First Name "},
        {Middle, "Middle Name "}, {Street, "Street / Brgy "}, {Zip, "Zip Code "},
        {Tel, "Tel. No. "},       {Relation, "Relationship"}};
    int row = 0;
    for (const auto& [index, caption] : makerFields) {
        m->addWidget(label(caption, index), row, 0);
        m->addWidget(txtFileValue[index], row, 1);
        // The zip row also carries the lookup button and the read-only description beside the code
        // being looked up.
        if (index == Zip) {
            m->addWidget(cmdFileValue[1], row, 2);
            m->addWidget(txtFileValue[ZipDesc], row, 3);
        }
        ++row;
    }
    auto* employer = new QGroupBox(QStringLiteral("EMPLOYER'S INFO"));
    auto* e = new QGridLayout(employer);
    const std::pair<int, const char*> employerFields[] = {
        {10, "Name "}, {11, "Address"}, {12, "Tel. No. "}};
    row = 0;
    for (const auto& [index, caption] : employerFields) {
        e->addWidget(label(caption, index), row, 0);
        e->addWidget(txtFileValue[index], row++, 1);
    }
    // Several co-makers in sight at once, however many fields the window has to fit.
    mshFileValue->setMinimumHeight(mshFileValue->horizontalHeader()->sizeHint().height() +
                                   6 * mshFileValue->verticalHeader()->defaultSectionSize() +
                                   2 * mshFileValue->frameWidth());
    auto* makers = new QGroupBox(QStringLiteral(" List of Co-Makers "));
    (new QVBoxLayout(makers))->addWidget(mshFileValue);
    auto* patients = new QGroupBox(QStringLiteral(" List of Patient(s)"));
    (new QVBoxLayout(patients))->addWidget(mshFlexPx);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int i = 2; i <= 5; ++i)
        buttons->addWidget(cmdFileValue[i]);
    auto* fields = new QHBoxLayout;
    fields->addWidget(maker, 2);
    fields->addWidget(employer, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(help);
    layout->addWidget(makers, 2);
    layout->addLayout(fields);
    layout->addWidget(patients, 1);
    layout->addLayout(buttons);
    // A fixed 12000 by 9000 twips, converted to pixels.
    resize(12000 / ui::kTwipsPerPixel, 9000 / ui::kTwipsPerPixel);

    // Search, name, street and telephone fields force upper case; relationship and employer fields
    // keep the case typed. All of them apply the apostrophe rule.
    for (int i : {int(Search), int(Last), int(First), int(Middle), int(Street), int(Tel)})
        ui::filterKeys(txtFileValue[i], ui::KeyRules().upperCased().backQuotingApostrophes());
    for (int i : {9, 10, 11, 12})
        ui::filterKeys(txtFileValue[i], ui::KeyRules().backQuotingApostrophes());
    // Lets eventFilter see Enter and focus loss on the zip field.
    txtFileValue[Zip]->installEventFilter(this);

    // Each keystroke in the search box reloads the co-maker list with the new text.
    connect(txtFileValue[Search], &QLineEdit::textChanged, this,
            [this] { ui::guarded([this] { LoadCoMakers(); }); });
    connect(mshFileValue, &QTableWidget::cellClicked, this,
            [this](int r) { ui::guarded([this, r] { ShowSelectedCoMaker(r); }); });
    // Follows keyboard moves through the list too; while LoadCoMakers rebinds the grid, the move
    // is ignored so the fields are not filled from a row the user never picked.
    connect(mshFileValue, &QTableWidget::currentCellChanged, this, [this](int r) {
        if (!m_reloading)
            ui::guarded([this, r] { ShowSelectedCoMaker(r); });
    });
    connect(cmdFileValue[1], &QPushButton::clicked, this, [this] {
        // The busy cursor covers the lookup only when it starts from the button.
        const ui::BusyCursor busy;
        ui::guarded([this] { searchAddress(); });
    });
    connect(cmdFileValue[2], &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdAddNew_Click(); }); });
    connect(cmdFileValue[3], &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdDelete_Click(); }); });
    connect(cmdFileValue[4], &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdSave_Click(); }); });
    connect(cmdFileValue[5], &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdClose_Click(); }); });
}

void frmCoMakerEntry::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // Loads once, on the first show; the search box then takes focus so typing starts a search.
    ui::guarded([this] { Form_Load(); });
    txtFileValue[Search]->setFocus();
}

bool frmCoMakerEntry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtFileValue[Zip]) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter in the zip field runs the lookup and is swallowed so it goes no further.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                ui::guarded([this] { searchAddress(); });
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Focus lost because the window was deactivated or a popup opened does not count, and
            // neither does a zip that is blank after trimming. Otherwise a lookup with no choice
            // puts focus back in the zip field.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                app::TrimLen(txtFileValue[Zip]->text()) > 0) {
                // Starts true, so an exception inside the lookup, caught by guarded, does not hold
                // focus in the field.
                bool found = true;
                ui::guarded([&] { found = searchAddress(); });
                if (!found)
                    txtFileValue[Zip]->setFocus();
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmCoMakerEntry::ClearFields() {
    // Blocked so clearing the search text does not fire textChanged and reload the list; callers
    // reload themselves when they need to.
    const QSignalBlocker quiet(txtFileValue[Search]);
    for (QLineEdit* field : txtFileValue)
        field->clear();
}

void frmCoMakerEntry::FormatGrids() {
    layOut(mshFileValue, kMakerHeadings, kMakerWidths);
    layOut(mshFlexPx, kPatientHeadings, kPatientWidths);
}

void frmCoMakerEntry::Form_Load() {
    ClearFields();
    // The patient list stays empty until a co-maker is picked.
    mshFlexPx->unbind();
    LoadCoMakers();
    // Save waits for a chosen co-maker or Add New, and Delete waits for a chosen co-maker.
    cmdFileValue[4]->setEnabled(false);
    cmdFileValue[3]->setEnabled(false);
}

void frmCoMakerEntry::LoadCoMakers() {
    // Tells the currentCellChanged handler to ignore moves caused by the rebind.
    m_reloading = true;
    const QSignalBlocker quiet(mshFileValue);
    // Painted once, after the whole list is in.
    mshFileValue->setUpdatesEnabled(false);
    mshFileValue->bind(app::session().call(QStringLiteral("Billing..sp_Pars_Load_CoMakers"),
                                           {txtFileValue[Search]->text()}));
    // Runs after the bind, so the headings and widths apply to the rows just bound.
    FormatGrids();
    mshFileValue->setUpdatesEnabled(true);
    m_reloading = false;
}

void frmCoMakerEntry::ShowSelectedCoMaker(int row) {
    // Row 0 holds the headings, so only data rows are taken; anything else, such as -1 when the
    // current cell is cleared, is ignored.
    if (row < 1 || row >= mshFileValue->rows())
        return;
    for (int c = 0; c <= 5; ++c)
        txtFileValue[Code + c]->setText(mshFileValue->text(row, c));
    // The description is looked up from the zip just copied, since the grid has no description
    // column.
    txtFileValue[ZipDesc]->setText(app::GetZipCodeDesc(txtFileValue[Zip]->text()));
    // Columns 6 to 10 go into Tel, Relation and employer fields 10 to 12; for example, column 8
    // lands in field 8 + 2 = 10.
    for (int c = 6; c <= 10; ++c)
        txtFileValue[Tel + (c - 6)]->setText(mshFileValue->text(row, c));
    // Reads the code just placed in txtFileValue[Code], so it has to follow the copying above.
    LoadCoMakerPatients();
    cmdFileValue[4]->setEnabled(true);
    cmdFileValue[3]->setEnabled(true);
}

void frmCoMakerEntry::LoadCoMakerPatients() {
    mshFlexPx->bind(app::session().call(QStringLiteral("Billing..sp_Pars_Load_PxProm"),
                                        {txtFileValue[Code]->text()}));
    FormatGrids();
}

bool frmCoMakerEntry::searchAddress() {
    // A match replaces the typed zip with the chosen code and shows its town and province.
    // Anything else clears the description and returns false.
    if (app::gCodeSearch->SearchListing(0, txtFileValue[Zip]->text())) {
        const auto& address = app::gCodeSearch->AddressRecord;
        txtFileValue[Zip]->setText(address.ResultCode);
        txtFileValue[ZipDesc]->setText(townText(address.Town, address.Province));
        return true;
    }
    txtFileValue[ZipDesc]->clear();
    return false;
}

void frmCoMakerEntry::cmdAddNew_Click() {
    const ui::BusyCursor busy;
    ClearFields();
    // The code reads NEW until the co-maker is saved, and it is sent with the other fields.
    txtFileValue[Code]->setText(QStringLiteral("NEW"));
    txtFileValue[Last]->setFocus();
    cmdFileValue[4]->setEnabled(true);
    // Add New stays off until a save completes; Delete keeps whatever state it had.
    cmdFileValue[2]->setEnabled(false);
}

void frmCoMakerEntry::cmdSave_Click() {
    // Stops here when mayProcess refuses posting rights.
    if (!app::mayProcess(app::postingRights()))
        return;
    // Names are checked before the street; only the Ask result goes on to the confirmation.
    switch (coMakerCheck(txtFileValue[Last]->text(), txtFileValue[First]->text(),
                         txtFileValue[Street]->text())) {
    case CoMakerCheck::NamesMissing:
        ui::message(QStringLiteral("Important"),
                    QStringLiteral("Please Enter Last Name and First Name."));
        txtFileValue[Last]->setFocus();
        return;
    case CoMakerCheck::StreetMissing:
        ui::message(QStringLiteral("Important"),
                    QStringLiteral("Please Enter Street and Barangay."));
        txtFileValue[Street]->setFocus();
        return;
    case CoMakerCheck::Ask:
        break;
    }
    if (ui::ask(QStringLiteral("Warning"),
                QStringLiteral("Are you sure you want to save this data?"), ui::Buttons::YesNo,
                ui::Icon::Critical) != ui::Answer::Yes) {
        txtFileValue[Last]->setFocus();
        return;
    }
    QStringList fields;
    // Eleven values in grid order, fields Code through 12; the search text and zip description are
    // left out.
    for (int i = Code; i <= 12; ++i)
        fields << txtFileValue[i]->text();
    {
        const ui::BusyCursor busy;
        // A throw here skips the success message and the reset below and reaches the guarded call
        // behind the Save button.
        PromissoryStore(app::session()).saveCoMaker(fields, app::gCurrentUser->employeecode());
    }
    ui::message(QStringLiteral("Message"), QStringLiteral("Data succesfully saved."));
    ClearFields();
    // The search box is empty by now, so the full list is reloaded.
    LoadCoMakers();
    cmdFileValue[4]->setEnabled(false);
    cmdFileValue[2]->setEnabled(true);
}

void frmCoMakerEntry::cmdDelete_Click() {
    if (!app::mayProcess(app::postingRights()))
        return;
    if (ui::ask(QStringLiteral("Warning"),
                QStringLiteral("Are you sure you want to delete this Co-Maker?"),
                ui::Buttons::YesNo, ui::Icon::Critical) != ui::Answer::Yes)
        return;
    {
        const ui::BusyCursor busy;
        // Deletes by whatever code is in the Code field.
        PromissoryStore(app::session()).deleteCoMaker(txtFileValue[Code]->text());
    }
    ui::message(QStringLiteral("Message"), QStringLiteral("Co-Maker was successfully deleted"));
    ClearFields();
    LoadCoMakers();
    cmdFileValue[3]->setEnabled(false);
    // Set after ClearFields, which would otherwise blank it.
    txtFileValue[Code]->setText(QStringLiteral("NEW"));
    txtFileValue[Search]->setFocus();
}

void frmCoMakerEntry::cmdClose_Click() {
    if (ui::ask(QStringLiteral("Warning"), QStringLiteral("Are you sure?"), ui::Buttons::YesNo,
                ui::Icon::Critical) == ui::Answer::Yes)
        close();
}

} // namespace accounts
