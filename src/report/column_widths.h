#pragma once

#include <QVector>
#include <optional>

namespace report {

// The widths of a table's columns that take `shares` of `pageWidth` but each no less than its
// `least`: the page's unused width first, then each column wider than it needs gives in proportion
// to its room. None when the least widths together are wider than the page.
std::optional<QVector<double>> fittedWidths(const QVector<double>& shares,
                                            const QVector<double>& least, double pageWidth);

} // namespace report
