/*
 * Lists the admissions returned by the billing stored procedure, one checkable row each, and saves
 * a change of tick as that admission's cash-basis flag. Each item keeps its last saved tick in
 * Qt::UserRole and its image key in kImageKeyRole. itemTicked compares the new tick with the saved
 * one and puts it back when saving is refused or fails. Signal blockers wrap every item change the
 * code makes itself, so only the user's changes reach itemTicked. Heading clicks sort the list and
 * move an arrow image to the clicked heading.
 */
#include "accounts/frmCashBasisPatients.h"

#include "accounts/maintenance_rules.h"
#include "accounts/maintenance_store.h"
#include "app/session.h"
#include "app/user_rights.h"
#include "db/connection.h"
#include "ui/busy_cursor.h"
#include "ui/cell_values.h"
#include "ui/column_widths.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/standard_icon.h"
#include "ui/twips.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace accounts {

namespace {

// Maps the image keys used on items and headings to standard icons; any other key, such as
// "Blank", gives a null icon, so that heading shows none.
QIcon imageFor(const QString& key) {
    if (key == QLatin1String("ArrowUp"))
        return ui::standardIcon(QStyle::SP_ArrowUp);
    if (key == QLatin1String("ArrowDown"))
        return ui::standardIcon(QStyle::SP_ArrowDown);
    if (key == QLatin1String("Open"))
        return ui::standardIcon(QStyle::SP_FileIcon);
    if (key == QLatin1String("Billed"))
        return ui::standardIcon(QStyle::SP_DialogApplyButton);
    return {};
}

} // namespace

frmCashBasisPatients::frmCashBasisPatients(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCashBasisPatients"));
    const QString title = QStringLiteral("List of Patients With Balances Higher than Credit Limit");
    setWindowTitle(title);
    lblTitle = ui::named(new QLabel(title), "lblTitle");
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    lblTitle->setFont(titleFont);
    Label5 = ui::named(
        new QLabel(QStringLiteral(
            "These patients have higher balnces than their credit limits.  Just indicate if "
            "patient is under CASH BASIS by <checking> the patient above or <unchecking> it if "
            "not.")),
        "Label5");
    Label5->setTextFormat(Qt::PlainText);
    Label5->setWordWrap(true);
    lvwPatients = ui::named(new QTreeWidget(this), "lvwPatients");
    lvwPatients->setRootIsDecorated(false);
    const QStringList headings{"Adm #",       "Last Name",  "First Name",
                               "Middle Name", "Total Bill", "Credit Limit"};
    // The widths are given in twips and divided by ui::kTwipsPerPixel to get pixels.
    const int widths[] = {1000, 1800, 1800, 1800, 1100, 1100};
    lvwPatients->setHeaderLabels(headings);
    for (int c = 0; c < headings.size(); ++c)
        lvwPatients->setColumnWidth(c, widths[c] / ui::kTwipsPerPixel);
    // There is one image key per heading, all "Blank" until the first sort puts an arrow on one of
    // them.
    m_headingImages = QStringList(headings.size(), QStringLiteral("Blank"));
    lvwPatients->header()->setSectionsClickable(true);
    ProgressBar1 = ui::named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setVisible(false);
    cmdClose = ui::named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");

    auto* legends = new QHBoxLayout;
    legends->addWidget(new QLabel(QStringLiteral("LEGEND:")));
    for (const auto& [key, text] :
         {std::pair{"Open", "Open Bill"}, std::pair{"Billed", "Billed"}}) {
        auto* icon = new QLabel;
        icon->setPixmap(imageFor(QString::fromLatin1(key)).pixmap(16, 16));
        legends->addWidget(icon);
        legends->addWidget(new QLabel(QString::fromLatin1(text)));
    }
    legends->addStretch();
    legends->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(lvwPatients);
    layout->addWidget(ProgressBar1);
    layout->addWidget(Label5);
    layout->addLayout(legends);
    resize(9000 / ui::kTwipsPerPixel, 6000 / ui::kTwipsPerPixel);

    connect(lvwPatients->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { lvwPatients_ColumnClick(column); });
    connect(lvwPatients, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int column) {
                // Only changes in column 0, where the checkbox is, are passed on, because
                // itemChanged also fires for text, icon and data changes.
                if (column == 0)
                    itemTicked(item);
            });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmCashBasisPatients::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    ui::guarded([this] { Form_Load(); });
}

QString frmCashBasisPatients::headingImage(int column) const {
    return m_headingImages.value(column);
}

void frmCashBasisPatients::Form_Load() {
    {
        const ui::BusyCursor busy;
        // Blocking signals keeps the rows added and ticked here from reaching itemTicked and being
        // saved again.
        const QSignalBlocker quiet(lvwPatients);
        lvwPatients->clear();
        db::Recordset rows = app::session().call(
            QStringLiteral("Billing..sp_Billing_LoadPatientsWithBalancesHigherThanCreditLimit"));
        // The upper bound is at least 1, because a 0-to-0 range makes QProgressBar show a busy
        // indicator. With no rows the bar runs from 0 to 1 and is hidden again at once.
        ProgressBar1->setRange(0, qMax(1, rows.recordCount()));
        ProgressBar1->setValue(0);
        ProgressBar1->setVisible(true);
        for (int n = 1; !rows.eof(); rows.next(), ++n) {
            const CreditListRow look =
                creditListRow(rows.field("BillingDate"), rows.field("AskCashBasis"));
            auto* item = new QTreeWidgetItem(lvwPatients);
            item->setText(0, rows.text("IDNum"));
            item->setText(1, rows.text("LastName"));
            item->setText(2, rows.text("FirstName"));
            item->setText(3, rows.text("MiddleName"));
            ui::showValue(*item, 4, rows.field("TotalBill"), ui::Shown::Amount);
            ui::showValue(*item, 5, rows.field("CreditLimit"), ui::Shown::Amount);
            // Any icon value other than Open is shown as Billed.
            const QString key =
                look.icon == BillIcon::Open ? QStringLiteral("Open") : QStringLiteral("Billed");
            item->setData(0, kImageKeyRole, key);
            item->setIcon(0, imageFor(key));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, look.ticked ? Qt::Checked : Qt::Unchecked);
            // The saved tick is stored beside the shown one, so itemTicked can tell a real change
            // from other item edits.
            item->setData(0, Qt::UserRole, look.ticked);
            ProgressBar1->setValue(n);
        }
        ProgressBar1->setVisible(false);
        ui::widenToValues(*lvwPatients);
    }
    // This runs after the blocker is released. m_order starts descending, so this first call flips
    // it to ascending and sorts by last name from A to Z.
    lvwPatients_ColumnClick(1);
    lvwPatients->setFocus();
}

void frmCashBasisPatients::lvwPatients_ColumnClick(int column) {
    // The order flips on every call, whichever column is clicked, so a newly clicked column may be
    // sorted descending first.
    m_order = m_order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    const QSignalBlocker quiet(lvwPatients);
    lvwPatients->sortItems(column, m_order);
    // Every heading is reset: the clicked one gets ArrowUp or ArrowDown by the new order and the
    // others get Blank. Each key is kept in m_headingImages, which headingImage reads, and on the
    // header item.
    for (int c = 0; c < m_headingImages.size(); ++c) {
        m_headingImages[c] = c != column                     ? QStringLiteral("Blank")
                             : m_order == Qt::AscendingOrder ? QStringLiteral("ArrowUp")
                                                             : QStringLiteral("ArrowDown");
        lvwPatients->headerItem()->setIcon(c, imageFor(m_headingImages[c]));
        lvwPatients->headerItem()->setData(c, kImageKeyRole, m_headingImages[c]);
    }
}

void frmCashBasisPatients::itemTicked(QTreeWidgetItem* item) {
    const bool on = item->checkState(0) == Qt::Checked;
    // Only a change of the tick is saved; other edits of the item are not.
    if (item->data(0, Qt::UserRole).toBool() == on)
        return;
    const auto store = [&] {
        const ui::BusyCursor busy;
        MaintenanceStore(app::session()).setCashBasis(item->text(0), on);
    };
    // Saving needs posting rights and a store call that guarded reports as done; mayProcess is
    // checked first, so without rights nothing is written.
    const bool saved = app::mayProcess(app::postingRights()) && ui::guarded(store);
    // The blocker keeps the revert or the data update below from firing itemChanged and
    // re-entering this method.
    const QSignalBlocker quiet(lvwPatients);
    if (!saved) {
        // The tick shows what the database holds.
        item->setCheckState(0, on ? Qt::Unchecked : Qt::Checked);
        return;
    }
    item->setData(0, Qt::UserRole, on);
}

} // namespace accounts
