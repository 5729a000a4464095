/*
 * Display rules for the patient list: the open or billed mark of a row, and the per-column sort
 * toggle with its header icons.
 */
#include "lookup/list_presentation.h"

namespace lookup {

RowMark rowMark(const QString& billingDate, const QColor& windowText) {
    if (billingDate.isEmpty())
        return {QStringLiteral("Open"), windowText, false};
    // 0xC00000 in the blue-green-red order of the stored colour: a dark blue.
    return {QStringLiteral("Billed"), QColor(0, 0, 192), true};
}

Qt::SortOrder SortDirections::click(int position) {
    // A fresh column holds false, so its first click sorts descending and its second ascending.
    const bool ascending = m_directions[position];
    m_directions[position] = !ascending;
    return ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
}

QString headerIcon(int position, int clicked, Qt::SortOrder order) {
    if (position != clicked)
        return QStringLiteral("Blank");
    return order == Qt::AscendingOrder ? QStringLiteral("ArrowUp") : QStringLiteral("ArrowDown");
}

} // namespace lookup
