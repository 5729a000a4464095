/*
 * Lists the saved certificates of one ReportType, narrowed by the search text, and returns the row
 * the clerk double-clicks. The grid layout is applied at construction and again on the first show.
 * The list reloads on every text change or search click, and each query uses the current
 * ReportType. A double-click copies the current row into m_pick and accepts. Print reprints the
 * certificate named by column 1 of the current row. m_pick is cleared on the first show, so its
 * outputs stay empty unless a row is chosen.
 */
#include "notices/frmSearchCert.h"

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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace notices {

frmSearchCert::frmSearchCert(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSearchCert"));
    setWindowTitle(QStringLiteral("Search"));
    txtSearch = ui::named(new QLineEdit(this), QStringLiteral("txtSearch"));
    cmdSearch = ui::named(new QToolButton(this), QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(ui::standardIcon(QStyle::SP_FileDialogContentsView));
    fraCertificates = ui::named(new QGroupBox(QStringLiteral("Existing Certificates"), this),
                                QStringLiteral("fraCertificates"));
    grdCertificate =
        ui::named(new ui::TallyGrid(fraCertificates), QStringLiteral("grdCertificate"));
    cmdPrint =
        ui::named(new QPushButton(QStringLiteral("&Print"), this), QStringLiteral("cmdPrint"));
    cmdPrint->setAutoDefault(false);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search"), this));
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdSearch);
    auto* list = new QVBoxLayout(fraCertificates);
    list->addWidget(grdCertificate);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(fraCertificates, 1);
    layout->addLayout(buttons);
    resize(1000, 420);

    // Every keystroke runs a fresh query; text is captured by reference because guarded runs the
    // call before the slot returns.
    connect(txtSearch, &QLineEdit::textChanged, this,
            [this](const QString& text) { ui::guarded([&] { LoadCertificate(text); }); });
    connect(cmdSearch, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { LoadCertificate(txtSearch->text()); }); });
    connect(grdCertificate, &QTableWidget::cellDoubleClicked, this,
            [this] { ui::guarded([this] { SelectCertificate(); }); });
    connect(cmdPrint, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdPrint_Click(); }); });
    // The layout is applied here so the grid has columns before any show; Form_Load applies it
    // again.
    Initialize();
}

void frmSearchCert::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show loads, so setReportType must be called before then, because that load
    // queries by m_reportType.
    if (!m_loaded) {
        m_loaded = true;
        ui::guarded([this] { Form_Load(); });
    }
}

void frmSearchCert::Form_Load() {
    m_pick = {};
    Initialize();
    // The first list uses an empty search text.
    LoadCertificate(QString());
}

void frmSearchCert::Initialize() {
    applyLayout(*grdCertificate, procedureCertificateLayout());
}

void frmSearchCert::LoadCertificate(const QString& text) {
    db::Recordset rows = searchCertificates(app::session(), text, m_reportType);
    fillGrid(*grdCertificate, procedureCertificateRows(rows));
}

void frmSearchCert::SelectCertificate() {
    // The pick is taken from whichever row is current, which is the one just double-clicked.
    m_pick = procedurePickOf(gridRow(*grdCertificate, grdCertificate->currentRow()));
    accept();
}

void frmSearchCert::cmdPrint_Click() {
    // The certificate is identified by the value in column 1 of the current row.
    printCertificate(m_reportType, grdCertificate->text(grdCertificate->currentRow(), 1));
}

} // namespace notices
