/*
 * One dialog serves two certificate kinds, room and drug, in two modes. In patient mode it lists
 * admitted patients to start a new certificate; otherwise it lists that kind's saved certificates
 * for recalling or reprinting. ReportType, PxSearch and SearchKey must be set before the first
 * show, when Form_Load chooses one of four grid layouts and loads using SearchKey as the first
 * filter. Later text changes and search clicks reload through load, which routes to the room or
 * drug loader. Each loader queries admittedPatients or searchCertificates according to PxSearch. A
 * double-click turns the current row into m_pick and accepts.
 */
#include "notices/frmSearchPCSOCert.h"

#include "app/session.h"
#include "db/recordset.h"
#include "notices/certificate_lists.h"
#include "notices/certificate_printing.h"
#include "notices/certificate_store.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/standard_icon.h"
#include "ui/tally_grid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace notices {

frmSearchPCSOCert::frmSearchPCSOCert(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSearchPCSOCert"));
    setWindowTitle(QString());
    fraSearch =
        ui::named(new QGroupBox(QStringLiteral("Search"), this), QStringLiteral("fraSearch"));
    txtSearch = ui::named(new QLineEdit(fraSearch), QStringLiteral("txtSearch"));
    // Only the search field uses bold Arial.
    QFont bold(QStringLiteral("Arial"));
    bold.setBold(true);
    txtSearch->setFont(bold);
    cmdSearch = ui::named(new QToolButton(fraSearch), QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(ui::standardIcon(QStyle::SP_FileDialogContentsView));
    fraList = ui::named(new QGroupBox(QStringLiteral("List of Admitted Patient"), this),
                        QStringLiteral("fraList"));
    grdCertificate = ui::named(new ui::TallyGrid(fraList), QStringLiteral("grdCertificate"));
    cmdPrint =
        ui::named(new QPushButton(QStringLiteral("&Print"), this), QStringLiteral("cmdPrint"));
    cmdPrint->setAutoDefault(false);

    auto* search = new QHBoxLayout(fraSearch);
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdSearch);
    auto* list = new QVBoxLayout(fraList);
    list->addWidget(grdCertificate);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraSearch);
    layout->addWidget(fraList, 1);
    layout->addLayout(buttons);
    resize(1100, 400);

    // Each edit reloads through load, so the same room-or-drug routing applies to typing as to the
    // first load.
    connect(txtSearch, &QLineEdit::textChanged, this,
            [this](const QString& text) { ui::guarded([&] { load(text); }); });
    connect(cmdSearch, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { load(txtSearch->text()); }); });
    connect(grdCertificate, &QTableWidget::cellDoubleClicked, this,
            [this] { ui::guarded([this] { ChooseRow(); }); });
    connect(cmdPrint, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdPrint_Click(); }); });
}

void frmSearchPCSOCert::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        ui::guarded([this] { Form_Load(); });
    }
}

void frmSearchPCSOCert::Form_Load() {
    // The pick is cleared so a caller reading IDNum after a close with no choice gets an empty
    // value.
    m_pick = {};
    // The patient list has nothing to reprint.
    cmdPrint->setVisible(!m_pxSearch);
    // Any ReportType other than kRoomCertificate takes the drug layout, and load routes the same
    // way, so the layout and the data always match.
    if (m_reportType == kRoomCertificate)
        m_pxSearch ? InitializePxGrid() : InitializeCertGrid();
    else
        m_pxSearch ? InitializePxGridDrug() : InitializeCertGridDrug();
    // The first list is filtered by SearchKey, but txtSearch is not given that text, so the first
    // keystroke replaces this filter.
    load(m_searchKey);
}

void frmSearchPCSOCert::load(const QString& text) {
    if (m_reportType == kRoomCertificate)
        LoadCertificate(text);
    else
        LoadDrugCertificate(text);
}

void frmSearchPCSOCert::LoadCertificate(const QString& text) {
    // PxSearch picks the source, admitted patients or saved certificates, both of the room kind.
    // admissionRows gets the same mode so its rows fit the columns laid out for that mode.
    db::Recordset rows = m_pxSearch ? admittedPatients(app::session(), text, kRoomCertificate)
                                    : searchCertificates(app::session(), text, kRoomCertificate);
    fillGrid(*grdCertificate, admissionRows(rows, kRoomCertificate, m_pxSearch));
}

void frmSearchPCSOCert::LoadDrugCertificate(const QString& text) {
    // This is the drug counterpart of LoadCertificate: the kind is fixed to kDrugCertificate, and
    // PxSearch chooses the source the same way.
    db::Recordset rows = m_pxSearch ? admittedPatients(app::session(), text, kDrugCertificate)
                                    : searchCertificates(app::session(), text, kDrugCertificate);
    fillGrid(*grdCertificate, admissionRows(rows, kDrugCertificate, m_pxSearch));
}

// The four Initialize methods differ only in the kind and mode they pass to admissionLayout; each
// pairs with the loader that Form_Load and load choose for the same settings.
void frmSearchPCSOCert::InitializePxGrid() {
    applyLayout(*grdCertificate, admissionLayout(kRoomCertificate, true));
}

void frmSearchPCSOCert::InitializeCertGrid() {
    applyLayout(*grdCertificate, admissionLayout(kRoomCertificate, false));
}

void frmSearchPCSOCert::InitializePxGridDrug() {
    applyLayout(*grdCertificate, admissionLayout(kDrugCertificate, true));
}

void frmSearchPCSOCert::InitializeCertGridDrug() {
    applyLayout(*grdCertificate, admissionLayout(kDrugCertificate, false));
}

void frmSearchPCSOCert::ChooseRow() {
    // The kind and mode are passed on so the pick reads its fields from the columns of the layout
    // in use.
    m_pick = admissionPickOf(gridRow(*grdCertificate, grdCertificate->currentRow()), m_reportType,
                             m_pxSearch);
    accept();
}

void frmSearchPCSOCert::cmdPrint_Click() {
    // Reprinting goes by the value in column 1 of the current row; the button is hidden in patient
    // mode.
    printCertificate(m_reportType, grdCertificate->text(grdCertificate->currentRow(), 1));
}

} // namespace notices
