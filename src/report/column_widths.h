#pragma once

#include <QVector>
#include <optional>

namespace report {

// The widths of a table's columns that take `shares` of `pageWidth` but each no less than its
// `least`: the page's unused width first, then each column wider than it needs gives in proportion
// to its room. None when the least widths together are wider than the page.
std::optional<QVector<double>> fittedWidths(const QVector<double>& shares,
                                            const QVector<double>& least, double pageWidth);

// A table too wide for one page in runs of its columns, a page's width each: the first `naming`
// columns (those that name the rows) begin every run, and the others follow in their order, as
// many on a run as fit `pageWidth` at their `least` widths, and one at least.
QVector<QVector<int>> splitColumns(const QVector<double>& least, int naming, double pageWidth);

} // namespace report
