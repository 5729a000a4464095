#include "lookup/found_patients.h"

#include "base/convert.h"
#include "lookup/list_presentation.h"
#include "ui/standard_icon.h"

#include <QBrush>
#include <QIcon>
#include <QStyle>
#include <QTreeWidget>
#include <array>

namespace lookup {

// How the rows of one mark look; shared by every such row instead of stored in each cell.
struct RowLook {
    QString mark;
    QIcon icon;
    QFont font;
    QBrush colour;
};

// The rows fetched so far: the list's rows read their texts from it as they are shown.
struct FoundRows {
    db::Recordset rows;
    std::array<int, 9> columns;
};

namespace {

QIcon rowIcon(const QString& key) {
    return ui::standardIcon(key == QLatin1String("Billed") ? QStyle::SP_DialogApplyButton
                                                           : QStyle::SP_FileIcon);
}

const int kIdNum = 0;
const int kLastName = 1;
const int kFirstName = 2;
const int kBillingDate = 4;

// A found row: its nine texts are read from the search's result, its icon, font and colour
// are its mark's.
class PatientRow : public QTreeWidgetItem {
public:
    PatientRow(std::shared_ptr<const FoundRows> found, int row, std::shared_ptr<const RowLook> look)
        : m_found(std::move(found)), m_row(row), m_look(std::move(look)) {}

    QVariant data(int column, int role) const override {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return column >= 0 && column < 9 ? cell(column) : QVariant();
        case Qt::DecorationRole:
            return column == 0 ? QVariant(m_look->icon) : QVariant();
        case Qt::FontRole:
            return m_look->font;
        case Qt::ForegroundRole:
            return m_look->colour;
        case Qt::UserRole:
            return column == 0 ? QVariant(m_look->mark) : QTreeWidgetItem::data(column, role);
        default:
            return QTreeWidgetItem::data(column, role);
        }
    }

private:
    QString cell(int column) const {
        return base::toText(m_found->rows.at(m_row, m_found->columns[column]));
    }

    std::shared_ptr<const FoundRows> m_found;
    int m_row;
    std::shared_ptr<const RowLook> m_look;
};

} // namespace

FoundPatients::FoundPatients(FetchPage fetch, const QFont& font, const QColor& windowText)
    : m_fetch(std::move(fetch)), m_found(std::make_shared<FoundRows>()), m_font(font),
      m_windowText(windowText) {
    static const char* const columns[] = {"IDNum",      "LastName",    "FirstName",
                                          "MiddleName", "BillingDate", "dcrDate",
                                          "AccountNum", "HospNum",     "RoomID"};
    m_found->rows = m_fetch(ListPage{kBatch, {}, {}, {}});
    m_complete = fetched() < kBatch;
    for (int i = 0; i < 9; ++i)
        m_found->columns[i] = m_found->rows.indexOf(QString::fromLatin1(columns[i]));
}

FoundPatients::~FoundPatients() = default;

bool FoundPatients::empty() const {
    return fetched() == 0;
}

int FoundPatients::fetched() const {
    return m_found->rows.recordCount();
}

// The next page starts after the last row fetched, by the keys of the list's order.
void FoundPatients::fetch(int rows) {
    const int last = fetched() - 1;
    const auto text = [&](int column) {
        return base::toText(m_found->rows.at(last, m_found->columns[column]));
    };
    db::Recordset page = m_fetch(ListPage{rows, text(kLastName), text(kFirstName), text(kIdNum)});
    const int count = page.recordCount();
    const int width = int(page.columns().size());
    for (int n = 0; n < count; ++n) {
        QVector<QVariant> row(width);
        for (int column = 0; column < width; ++column)
            row[column] = page.at(n, column);
        m_found->rows.addRow(std::move(row));
    }
    m_complete = rows == 0 || count < rows;
}

void FoundPatients::showMore(QTreeWidget& list) {
    if (!m_complete && fetched() < m_shown + kBatch)
        fetch(kBatch);
    showUpTo(list, std::min(fetched(), m_shown + kBatch));
}

void FoundPatients::showAll(QTreeWidget& list) {
    if (!m_complete)
        fetch(0);
    showUpTo(list, fetched());
}

bool FoundPatients::nearTheEnd(int row, int pageRows) const {
    return (m_shown < fetched() || !m_complete) && row + pageRows >= m_shown - 1;
}

// The looks are made once per mark: a style's icon decodes its picture at every call.
std::shared_ptr<const RowLook> FoundPatients::lookFor(const QString& billingDate) {
    const RowMark mark = rowMark(billingDate, m_windowText);
    for (const auto& look : m_looks)
        if (look->mark == mark.icon)
            return look;
    QFont font = m_font;
    font.setBold(mark.bold);
    m_looks.push_back(
        std::make_shared<const RowLook>(RowLook{mark.icon, rowIcon(mark.icon), font, mark.colour}));
    return m_looks.back();
}

// The rows are built apart from the list and handed over at once, so the list lays itself out
// once per batch instead of once per row; they read their texts only when shown.
void FoundPatients::showUpTo(QTreeWidget& list, int end) {
    if (end <= m_shown)
        return;
    QList<QTreeWidgetItem*> items;
    items.reserve(end - m_shown);
    for (int n = m_shown; n < end; ++n)
        items << new PatientRow(
            m_found, n, lookFor(base::toText(m_found->rows.at(n, m_found->columns[kBillingDate]))));
    list.addTopLevelItems(items);
    m_shown = end;
}

} // namespace lookup
