/*
 * Lets the user mark which charge items of one admission or visit the HMO covers, and prints the
 * HMO detailed statement. On first show LoadGrid calls one stored procedure for the admission,
 * then another returns its rows (all departments, or one picked from the revenue list) into the
 * bound grid; column 12 of each row holds its mark, shown as a picture in column 0. Each click
 * writes the row's mark to Billing..tmpHMO and resums the rows marked '1' there. OK sends 19
 * header values, gathered once at load, to the report sink.
 */
#include "soa/frmForHMODetailed.h"

#include "app/program_state.h"
#include "app/session.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "components/current_user.h"
#include "components/patient_search.h"
#include "db/connection.h"
#include "db/recordset.h"
#include "soa/statements.h"
#include "soa/billing_drugs_soa.h"
#include "ui/bound_grid.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "ui/standard_icon.h"
#include "workspace/others_soa.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace soa {

namespace {

const QString kForHmo = QStringLiteral("For HMO");
const QString kNotForHmo = QStringLiteral("Not For HMO");
const QString kTemplate = QStringLiteral("StatementOfAccountHMOByDepartment.rpt");

// Standard style icons: the apply icon marks an item For HMO and the cancel icon Not For HMO, in
// the legend and the grid alike.
QIcon picture(bool forHmo) {
    return ui::standardIcon(forHmo ? QStyle::SP_DialogApplyButton : QStyle::SP_DialogCancelButton);
}

// An invalid date or time, as left when no admission or visit was opened, gives an empty field on
// the statement rather than a default date.
QString usDate(const QDateTime& value) {
    return value.isValid() ? base::formatDateTime(value, QStringLiteral("MM/dd/yyyy")) : QString();
}

QString usTime(const QDateTime& value) {
    return value.isValid() ? base::formatDateTime(value, QStringLiteral("Hh:Nn AM/PM")) : QString();
}

} // namespace

// m_sink starts at the program's report service; setReportSink may swap it before OK.
frmForHMODetailed::frmForHMODetailed(QWidget* parent) : QDialog(parent), m_sink(&serviceSink()) {
    setObjectName(QStringLiteral("frmForHMODetailed"));
    setWindowTitle(QStringLiteral("List of Charges for HMO"));
    auto* search = new QGroupBox(QStringLiteral("Search"), this);
    cboRevenueID = ui::named(new QComboBox(search), "cboRevenueID");
    cmdSearch = ui::named(new QPushButton(QStringLiteral("&Search"), search), "cmdSearch");
    auto* searchLayout = new QHBoxLayout(search);
    searchLayout->addWidget(cboRevenueID, 1);
    searchLayout->addWidget(cmdSearch);
    grdForHMO = ui::named(new ui::BoundGrid(this), "grdForHMO");
    grdForHMO->setEditTriggers(QAbstractItemView::NoEditTriggers);
    txtTotal = ui::named(new QLineEdit(QStringLiteral("0.00"), this), "txtTotal");
    txtTotal->setReadOnly(true);
    cmdSavePrint = ui::named(new QPushButton(QStringLiteral("&OK"), this), "cmdSavePrint");
    cmdExit = ui::named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdExit");
    for (QPushButton* b : {cmdSearch, cmdSavePrint, cmdExit})
        b->setAutoDefault(false);

    auto* legend = new QHBoxLayout;
    auto* forIcon = new QLabel(this);
    forIcon->setPixmap(picture(true).pixmap(16, 16));
    auto* notIcon = new QLabel(this);
    notIcon->setPixmap(picture(false).pixmap(16, 16));
    legend->addWidget(new QLabel(QStringLiteral("Click on the lists you want to view for HMO"), this));
    legend->addStretch();
    legend->addWidget(forIcon);
    legend->addWidget(new QLabel(kForHmo, this));
    legend->addWidget(notIcon);
    legend->addWidget(new QLabel(kNotForHmo, this));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(txtTotal);
    bottom->addStretch();
    bottom->addWidget(cmdSavePrint);
    bottom->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(search);
    layout->addLayout(legend);
    layout->addWidget(grdForHMO, 1);
    layout->addLayout(bottom);
    resize(1000, 600);

    cboRevenueID->installEventFilter(this);
    // Choosing a department runs a search at once, so cmdSearch only repeats the last choice.
    ui::connectGuarded(cboRevenueID, &QComboBox::currentIndexChanged, this,
                       [this] { cboRevenueID_Click(); });
    ui::connectGuarded(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(grdForHMO, &QTableWidget::cellClicked, this,
            [this](int row, int) { ui::guarded([this, row] { grdForHMO_Click(row); }); });
    ui::connectGuarded(cmdSavePrint, &QPushButton::clicked, this,
                       [this] { cmdSavePrint_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

QString frmForHMODetailed::departmentCode(const QString& entry) {
    if (entry.trimmed().isEmpty())
        return QString();
    // An entry with no dash gives its whole trimmed text, for example "XRAY" stays "XRAY".
    return entry.section(QLatin1Char('-'), 0, 0).trimmed();
}

frmForHMODetailed::Click frmForHMODetailed::clickMark(const QString& col1, const QString& col4,
                                                      const QString& mark) {
    // A row missing column 1 or 4 keeps its mark and is never flagged as already selected.
    if (col1.isEmpty() || col4.isEmpty())
        return {mark};
    if (mark.isEmpty())
        return {QStringLiteral("1")};
    if (mark == QLatin1String("1"))
        return {QString()};
    // Worked case: mark "2" comes back unchanged with alreadySelected set, so the caller shows the
    // message; any other mark, such as "3", stays silently.
    return {mark, mark == QLatin1String("2")};
}

QVariantList frmForHMODetailed::reportValues(const ReportData& d) {
    // The name is left blank when no hospital number is set; the address is always built, so
    // without patient data it is only spaces and a comma.
    const QString name = d.hospNumber.isEmpty()
                             ? QString()
                             : d.lastName.trimmed() + QStringLiteral(", ") + d.firstName.trimmed() +
                                   QLatin1Char(' ') + d.middleName.trimmed();
    const QString address = d.houseStreet.trimmed() + QLatin1Char(' ') + d.barangay.trimmed() +
                            QLatin1Char(' ') + d.town.trimmed() + QStringLiteral(", ") +
                            d.province + QLatin1Char(' ') + d.zipCode;
    // Positional: the 19 values go to LoadReport in this order, with the admission, discharge and
    // billing moments each split into a date string and a time string.
    return {d.admissionNumber, d.accountNumber, d.companyAddress, name, address, d.company,
            d.hospNumber, usDate(d.admission), usDate(d.discharge), d.room, d.roomRate,
            usTime(d.admission), usTime(d.discharge), d.userName, usDate(d.billing),
            usTime(d.billing), d.tinNo, d.contactNo, d.doctor};
}

void frmForHMODetailed::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The form loads once, on the first show; showing the same dialog again keeps the marks and
    // the list as they are.
    if (m_loaded)
        return;
    m_loaded = true;
    ui::guarded([this] { Form_Load(); });
}

bool frmForHMODetailed::eventFilter(QObject* watched, QEvent* event) {
    // Any key but the arrows locks the department list for this opening.
    if (watched == cboRevenueID && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down) {
            cboRevenueID->setEnabled(false);
            // Consuming the key keeps it from the combo, so typing cannot change the selection.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmForHMODetailed::Form_Load() {
    // Clearing the department means a Search with nothing picked asks for the same rows as the
    // first load.
    m_department.clear();
    // Order matters: the grid is bound before widths and pictures are set, the total is read after
    // LoadGrid has run its procedure, and the report data is gathered once here, not at OK.
    LoadGrid();
    Grid_Init();
    CompareGrid();
    ComputeHMOTotal();
    LoadRevenueList();
    m_report = gatherReportData();
}

bool frmForHMODetailed::bindItems(const QString& department) {
    db::Recordset rows =
        app::session().call(QStringLiteral("Billing..sp_PARS_RepStatementOfAccountTempHMO"),
                            {m_admissionNumber, department});
    // An empty result leaves the grid as it was and does not enable it, so a department with no
    // items still shows the previous rows.
    if (rows.eof())
        return false;
    grdForHMO->setEnabled(true);
    grdForHMO->bind(rows);
    return true;
}

void frmForHMODetailed::LoadGrid() {
    app::session().call(QStringLiteral("Billing..sp_PARS_RepStatementOfAccountForHMODetailed"),
                        {m_admissionNumber});
    // An empty department string is passed here, the same as a search with no department picked.
    bindItems(QString());
}

void frmForHMODetailed::Grid_Init() {
    static const int widths[] = {250, 1300, 1000, 1000, 1200, 500, 3000, 1000, 800, 800, 2500,
                                 2000};
    grdForHMO->setUpdatesEnabled(false);
    // Widens the grid to 14 columns if the bound result had fewer, then hides the fixed first
    // column and sizes result columns 0 to 11 at grid columns 1 to 12; the mark column col(12)
    // keeps its width.
    if (grdForHMO->cols() < col(13))
        grdForHMO->setCols(col(13));
    grdForHMO->setColWidth(0, 0);
    for (int c = 0; c < 12; ++c)
        grdForHMO->setColWidth(col(c), widths[c]);
    grdForHMO->setUpdatesEnabled(true);
}

void frmForHMODetailed::setPicture(int row, bool forHmo) {
    QTableWidgetItem* item = grdForHMO->item(row, col(0));
    if (!item) {
        // A cell with no item is given one by rewriting its own text, so the icon and the mark
        // label have somewhere to go.
        grdForHMO->setText(row, col(0), grdForHMO->text(row, col(0)));
        item = grdForHMO->item(row, col(0));
    }
    item->setIcon(picture(forHmo));
    // The label kept under UserRole is what markPicture reads back.
    item->setData(Qt::UserRole, forHmo ? kForHmo : kNotForHmo);
}

QString frmForHMODetailed::markPicture(int row) const {
    const QTableWidgetItem* item = grdForHMO->item(row, col(0));
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void frmForHMODetailed::CompareGrid() {
    // Row 0 is skipped and rows with an empty column 1 get no picture; marks other than "" and
    // "1", such as "2", keep whatever picture the row has.
    for (int row = 1; row < grdForHMO->rows(); ++row) {
        if (grdForHMO->text(row, col(1)).isEmpty())
            continue;
        const QString mark = grdForHMO->text(row, col(12));
        if (mark.isEmpty())
            setPicture(row, false);
        else if (mark == QLatin1String("1"))
            setPicture(row, true);
    }
}

void frmForHMODetailed::ComputeHMOTotal() {
    const QVariant sum = app::session().scalar(
        "SELECT SUM(Amount) FROM Billing..tmpHMO WHERE IDNum = ? AND isHMO = '1'",
        {m_admissionNumber});
    // SUM over no matching rows is NULL, shown as 0.00; 1234.5 shows as 1,234.50.
    // cmdSavePrint_Click compares this text with "0.00".
    txtTotal->setText(base::formatNumber(sum.isNull() ? 0.0 : sum.toDouble(),
                                         QStringLiteral("#,##0.00")));
}

void frmForHMODetailed::LoadRevenueList() {
    // A non-numeric admission number is taken as an out-patient visit, which picks the out-patient
    // ledgers for both halves of the query and the "O" code.
    const bool outPatient = !base::isNumeric(m_admissionNumber);
    // The first half lists the revenue codes of non-drug lines, leaving out the listed codes and
    // DrCr 'P'; the second maps drug lines to revenue codes through their location. Both
    // placeholders take the admission number.
    const QString sql =
        QStringLiteral(
            "SELECT y.RevenueID AS RevenueID, y.ItemName AS ItemName FROM %1 z "
            "LEFT JOIN Build_File..TbCoRevenueCode y ON z.RevenueID = y.RevenueID "
            "WHERE z.IDNum = ? AND z.RevenueID NOT IN ('BB','TB','GS','MP','MJ','CP','PY') "
            "AND z.LGRP NOT IN ('D') AND z.DrCr NOT IN ('P') GROUP BY y.RevenueID, y.ItemName "
            "UNION ALL SELECT y.RevenueID AS RevenueID, y.ItemName AS ItemName FROM %2 z "
            "LEFT JOIN Build_File..TbCoRevenueCode y ON z.LocationID = y.LocationID "
            "WHERE z.IDNum = ? GROUP BY y.RevenueID, y.ItemName")
            .arg(workspace::othersSOA(outPatient ? QStringLiteral("O") : QStringLiteral("I")),
                 billingDrugsSOA(outPatient));
    // Signals are blocked while refilling, so clearing and the -1 index below do not fire
    // cboRevenueID_Click and a search.
    const QSignalBlocker quiet(cboRevenueID);
    cboRevenueID->clear();
    for (db::Recordset r = app::session().query(sql, {m_admissionNumber, m_admissionNumber});
         !r.eof(); r.next())
        cboRevenueID->addItem(r.text("RevenueID") + QStringLiteral(" - ") + r.text("ItemName"));
    cboRevenueID->setCurrentIndex(-1);
}

void frmForHMODetailed::cboRevenueID_Click() {
    m_department = departmentCode(cboRevenueID->currentText());
    cmdSearch_Click();
}

void frmForHMODetailed::cmdSearch_Click() {
    bindItems(m_department);
    Grid_Init();
    CompareGrid();
}

void frmForHMODetailed::grdForHMO_Click(int row) {
    if (row < 1 || row >= grdForHMO->rows())
        return;
    const Click click = clickMark(grdForHMO->text(row, col(1)), grdForHMO->text(row, col(4)),
                                  grdForHMO->text(row, col(12)));
    if (click.alreadySelected)
        ui::message(QString(), QStringLiteral("Patient already selected!"), ui::Icon::None);
    else if (click.mark != grdForHMO->text(row, col(12))) {
        grdForHMO->setText(row, col(12), click.mark);
        setPicture(row, click.mark == QLatin1String("1"));
    }
    // The update runs for every click in range, refused or not, and writes the mark now in column
    // 12; rows are matched by RefNum, RevenueID and ItemID from columns 4, 9 and 8.
    app::session().execute("UPDATE Billing..tmpHMO SET isHMO = ? WHERE IDNum = ? AND Refnum = ? "
                           "AND RevenueID = ? AND ItemID = ?",
                           {grdForHMO->text(row, col(12)), m_admissionNumber,
                            grdForHMO->text(row, col(4)), grdForHMO->text(row, col(9)),
                            grdForHMO->text(row, col(8))});
    ComputeHMOTotal();
}

frmForHMODetailed::ReportData frmForHMODetailed::gatherReportData() const {
    ReportData d;
    d.admissionNumber = m_admissionNumber;
    d.hospNumber = m_hospNumber;
    d.companyAddress = app::gCompanyAddress;
    d.userName = app::gCurrentUser ? app::gCurrentUser->employeename() : QString();
    d.tinNo = app::gTinNo;
    d.contactNo = app::gContactNo;
    // Without the patient search component only the admission, hospital number and the global
    // company and user fields are filled.
    if (!app::gPatientSearch)
        return d;
    components::clsPatientMaster& master = app::gPatientSearch->Patientmaster();
    // A numeric admission number is an in-patient admission: names come from the admission, and
    // the patient master is loaded only if it opened. For an out-patient visit the master is
    // loaded either way and supplies the names.
    if (base::isNumeric(m_admissionNumber)) {
        components::clsAdmission& a = app::gPatientSearch->Admission();
        if (a.OpenAdmission(components::HospitalNumber(m_hospNumber),
                            components::AdmissionNumber(m_admissionNumber))) {
            d.accountNumber = a.Account.AccountNumber;
            d.company = a.Account.Company;
            d.admission = a.AdmissionDate;
            d.discharge = a.DischargeDate;
            d.billing = a.BillingDate;
            d.room = a.Room.RoomID;
            d.roomRate = base::generalNumber(a.Room.RoomRate);
            d.doctor = a.AttendingDoctor1.CompleteName;
            d.lastName = a.Patient.LastName;
            d.firstName = a.Patient.FirstName;
            d.middleName = a.Patient.MiddleName;
            master.LoadPatient(m_hospNumber);
        }
    } else {
        components::clsOutPatient& v = app::gPatientSearch->clsoutpatient();
        if (v.OpenOutPatient(components::AdmissionNumber(m_admissionNumber))) {
            d.accountNumber = v.Account.AccountNumber;
            d.company = v.Account.Company;
            d.admission = v.AdmissionDate;
            d.discharge = v.DischargeDate;
            d.billing = v.BillingDate;
            d.doctor = v.Doctor1.CompleteName;
        }
        master.LoadPatient(m_hospNumber);
        d.lastName = master.LastName;
        d.firstName = master.FirstName;
        d.middleName = master.MiddleName;
    }
    d.houseStreet = master.Address.HouseStreet;
    d.barangay = master.Address.Barangay;
    d.town = master.Address.Town;
    d.province = master.Address.Province;
    d.zipCode = master.Address.ZipCode;
    return d;
}

void frmForHMODetailed::cmdSavePrint_Click() {
    // A zero total means nothing is marked For HMO: the user is told and the dialog still closes
    // through accept.
    if (txtTotal->text() == QLatin1String("0.00")) {
        ui::message(QString(), QStringLiteral("There are no entries to save!"),
                    ui::Icon::Information);
        accept();
        return;
    }
    ReportSink& reports = *m_sink;
    try {
        reports.LoadReport(kTemplate, reportValues(m_report));
    } catch (const std::exception& e) {
        // Nothing was printed: no success is claimed and the window stays.
        ui::message(QString(),
                    QStringLiteral("The statement %1 could not be opened: %2")
                        .arg(kTemplate, QString::fromUtf8(e.what())),
                    ui::Icon::Critical);
        return;
    }
    ui::message(QString(), QStringLiteral("Data Successfullt Saved"), ui::Icon::Information);
    reports.ShowReport(true, QStringLiteral("HMO Statement of Account Detailed"), false, true);
    accept();
}

} // namespace soa
