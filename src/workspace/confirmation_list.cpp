/*
 * Shows an account's posted lines in a tree, with a check box in the Department column, and stores
 * each tick through a stored procedure as soon as it changes. LoadCharges fills the list and
 * remembers the admission number that ItemCheck sends with every store. Every change the code
 * makes to the lines happens with the tree's signals blocked, so the itemChanged connection sees
 * only a clerk's own ticks. Sorting is done here rather than by the tree: sortLines takes the
 * lines out, stable-sorts them with lessThan and puts them back.
 */
#include "workspace/confirmation_list.h"

#include "app/program_state.h"
#include "app/session.h"
#include "app/user_rights.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "ui/busy_cursor.h"
#include "ui/column_widths.h"
#include "ui/error_boundary.h"
#include "ui/prompts.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>

namespace workspace {

namespace {

enum Column { Department, Date, Ref, Description, Qty, Amount, RevenueCode, ItemCode };
// This role holds the typed value that Qty, Amount and Date sort by, because the formatted text
// would sort wrongly: "1,000.00" sorts before "200.00" as text.
constexpr int kSortKey = Qt::UserRole;

QString text(const db::Recordset& rows, int column) {
    const QVariant value = rows.field(column);
    return value.isNull() ? QString() : value.toString();
}

// Quantities and amounts sort by value, dates by date and time, the rest by text.
bool lessThan(const QTreeWidgetItem* a, const QTreeWidgetItem* b, int column) {
    if (column == Qty || column == Amount || column == Date) {
        const QVariant x = a->data(column, kSortKey);
        const QVariant y = b->data(column, kSortKey);
        // A line with no sort key (a NULL quantity or amount, or an unparsed date) sorts before
        // every line that has one, and two such lines count as equal.
        if (x.isNull() != y.isNull())
            return x.isNull();
        if (x.isNull())
            return false;
        if (column == Date)
            return x.toDateTime() < y.toDateTime();
        return x.toDouble() < y.toDouble();
    }
    // Other columns compare the shown text with QString's operator<, which orders by UTF-16 code
    // units, so case matters.
    return a->text(column) < b->text(column);
}

} // namespace

ConfirmationList::ConfirmationList(QTreeWidget& list, QCheckBox& selectAll, QObject* parent)
    : QObject(parent), m_list(list), m_selectAll(selectAll) {
    m_list.setRootIsDecorated(false);
    // Qt's own sorting stays off; the header only reports clicks and shows the indicator that
    // sortLines sets.
    m_list.setSortingEnabled(false);
    m_list.header()->setSectionsClickable(true);
    m_list.header()->setSortIndicatorShown(true);
    connect(m_list.header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (m_columnClickSorts)
            ui::guarded([this, column] { ColumnClick(column); });
    });
    // Only the Department column holds the check box, so only a change there is a tick to store.
    connect(&m_list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* line, int column) {
        // Filling and Select All change lines quietly; only a clerk's tick arrives here.
        if (column == Department)
            ui::guarded([this, line] { ItemCheck(line); });
    });
    connect(&m_selectAll, &QCheckBox::clicked, this,
            [this] { ui::guarded([this] { SelectAll_Click(); }); });
}

void ConfirmationList::setColumnClickSorts(bool sorts) {
    m_columnClickSorts = sorts;
    m_list.header()->setSectionsClickable(sorts);
    m_list.header()->setSortIndicatorShown(sorts);
}

void ConfirmationList::InitConfirmationList() {
    const QStringList headers{QStringLiteral("Department"), QStringLiteral("Date"),
                              QStringLiteral("Ref #"),      QStringLiteral("Description"),
                              QStringLiteral("Qty"),        QStringLiteral("Amount"),
                              QStringLiteral("Rev. Code"),  QStringLiteral("Item Code")};
    // Widths are given in twips and divided by ui::kTwipsPerPixel to get pixels.
    const int twips[] = {3000, 1100, 1100, 3000, 500, 1100, 1000, 1000};
    const QSignalBlocker quiet(&m_list);
    m_list.clear();
    m_list.setColumnCount(int(headers.size()));
    m_list.setHeaderLabels(headers);
    for (int i = 0; i < headers.size(); ++i)
        m_list.setColumnWidth(i, twips[i] / ui::kTwipsPerPixel);
    m_list.headerItem()->setTextAlignment(Amount, Qt::AlignRight);
    m_list.setEnabled(false);
}

void ConfirmationList::LoadCharges(const QString& admissionNumber) {
    ui::BusyCursor busy;
    m_admissionNumber = admissionNumber;
    m_list.setEnabled(true);
    db::Recordset rows = app::session().call(
        QStringLiteral("Billing..sp_Billing_LoadAccountConfirmation"), {admissionNumber});
    const QSignalBlocker quiet(&m_list);
    m_list.clear();
    if (rows.eof()) {
        m_list.setEnabled(false);
        return;
    }
    // Field positions are looked up by name once and then read by index for each row.
    const int department = rows.indexOf(QStringLiteral("Department"));
    const int confirmed = rows.indexOf(QStringLiteral("Confirmed"));
    const int date = rows.indexOf(QStringLiteral("TransDate"));
    const int ref = rows.indexOf(QStringLiteral("Refnum"));
    const int description = rows.indexOf(QStringLiteral("Description"));
    const int quantity = rows.indexOf(QStringLiteral("Quantity"));
    const int amount = rows.indexOf(QStringLiteral("Amount"));
    const int revenue = rows.indexOf(QStringLiteral("RevenueID"));
    const int item = rows.indexOf(QStringLiteral("ItemID"));
    QList<QTreeWidgetItem*> lines;
    lines.reserve(rows.recordCount());
    for (; !rows.eof(); rows.next()) {
        auto* line = new QTreeWidgetItem;
        line->setText(Department, text(rows, department));
        const QString stamp = text(rows, date);
        // A date that does not parse is shown as stored and gets no sort key, so it sorts before
        // every parsed date.
        if (const auto when = base::parseDateTime(stamp)) {
            line->setText(Date, base::formatDateTime(*when, QStringLiteral("General Date")));
            line->setData(Date, kSortKey, *when);
        } else {
            line->setText(Date, stamp);
        }
        line->setText(Ref, text(rows, ref));
        line->setText(Description, text(rows, description));
        const QVariant qty = rows.field(quantity);
        if (!qty.isNull()) {
            // Shows up to 15 significant digits with no trailing zeros: 2 shows "2" and 1.5 shows
            // "1.5".
            line->setText(Qty, QString::number(qty.toDouble(), 'g', 15));
            line->setData(Qty, kSortKey, qty.toDouble());
        }
        const QVariant value = rows.field(amount);
        if (!value.isNull()) {
            const base::Money money = base::Money::fromVariant(value);
            line->setText(Amount, base::formatNumber(money, QStringLiteral("#,##0.00")));
            line->setData(Amount, kSortKey, money.toDouble());
        }
        line->setTextAlignment(Amount, Qt::AlignRight | Qt::AlignVCenter);
        line->setText(RevenueCode, text(rows, revenue));
        line->setText(ItemCode, text(rows, item));
        // Only a Confirmed value of 1 ticks the line; NULL or any other value leaves it unticked.
        line->setCheckState(Department,
                            rows.field(confirmed).toInt() == 1 ? Qt::Checked : Qt::Unchecked);
        lines << line;
    }
    m_list.addTopLevelItems(lines);
    ui::widenToValues(m_list);
    // Every load restarts at Department ascending, whatever order the clerk chose before.
    m_sortColumn = Department;
    m_sortOrder = Qt::AscendingOrder;
    sortLines();
    if (m_list.isVisible())
        m_list.setFocus();
}

bool ConfirmationList::ItemCheck(QTreeWidgetItem* line) {
    if (!line)
        return false;
    // The check state has already changed, so ticked is the new state and undoTick quietly
    // restores the opposite one.
    const bool ticked = line->checkState(Department) == Qt::Checked;
    const auto undoTick = [&] {
        const QSignalBlocker quiet(&m_list);
        line->setCheckState(Department, ticked ? Qt::Unchecked : Qt::Checked);
    };
    if (!app::mayProcess(app::postingRights())) {
        undoTick();
        return false;
    }
    try {
        ui::BusyCursor busy;
        // Sends the remembered account, the line's item code and reference, the clerk's code, and
        // 1 for a tick or 0 for an untick.
        app::session().call(QStringLiteral("Billing..sp_Billing_ConfirmCharges"),
                            {m_admissionNumber, line->text(ItemCode), line->text(Ref),
                             app::gEmployeeCode, ticked ? 1 : 0});
    } catch (const db::DbError& error) {
        // Only database errors are caught here. The tick is put back so the list keeps showing
        // what is stored.
        undoTick();
        ui::message(QStringLiteral("Error"), error.message(), ui::Icon::Critical);
        return false;
    }
    return true;
}

void ConfirmationList::SelectAll_Click() {
    if (!app::mayProcess(app::postingRights())) {
        // clicked arrives after the box has toggled, so flipping it back restores what it showed
        // before.
        m_selectAll.setChecked(!m_selectAll.isChecked());
        return;
    }
    const Qt::CheckState state = m_selectAll.isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < m_list.topLevelItemCount(); ++i) {
        QTreeWidgetItem* line = m_list.topLevelItem(i);
        {
            // The tick is set quietly so the itemChanged handler does not store the line too;
            // ItemCheck below stores it once.
            const QSignalBlocker quiet(&m_list);
            line->setCheckState(Department, state);
        }
        // The first line that cannot be stored stops the loop. Earlier lines stay stored,
        // ItemCheck puts that line back, later lines are untouched, and the Select All box keeps
        // its new state.
        if (!ItemCheck(line))
            return;
    }
}

void ConfirmationList::ColumnClick(int column) {
    // Example: after a load (Department ascending), a first click on Amount sorts Amount
    // descending.
    m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sortColumn = column;
    sortLines();
}

void ConfirmationList::sortLines() {
    const QSignalBlocker quiet(&m_list);
    QList<QTreeWidgetItem*> lines = m_list.invisibleRootItem()->takeChildren();
    const int column = m_sortColumn;
    if (m_sortOrder == Qt::AscendingOrder)
        std::stable_sort(lines.begin(), lines.end(),
                         [column](auto* a, auto* b) { return lessThan(a, b, column); });
    else
        std::stable_sort(lines.begin(), lines.end(),
                         [column](auto* a, auto* b) { return lessThan(b, a, column); });
    m_list.addTopLevelItems(lines);
    m_list.header()->setSortIndicator(m_sortColumn, m_sortOrder);
}

} // namespace workspace
