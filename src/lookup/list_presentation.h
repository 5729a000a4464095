#pragma once

#include <QColor>
#include <QString>
#include <Qt>

namespace lookup {

// How a found row is marked: open while no bill was made, billed once its billing date is set.
struct RowMark {
    QString icon; // "Open" or "Billed"
    QColor colour;
    bool bold = false;
};
RowMark rowMark(const QString& billingDate, const QColor& windowText);

// The sort direction of each list column (positions 1 to 9): a column whose direction is "no"
// sorts descending at its next header click, then ascending, and so on.
class SortDirections {
public:
    // The order a header click on `position` sorts by; flips the column's direction.
    Qt::SortOrder click(int position);
    void setDirection(int position, bool direction) { m_directions[position] = direction; }
    bool direction(int position) const { return m_directions[position]; }

private:
    bool m_directions[10] = {};
};

// The header icon of column `position` after a click on `clicked` sorted by `order`.
QString headerIcon(int position, int clicked, Qt::SortOrder order);

} // namespace lookup
