/*
 * Fits a table's columns to a page: fittedWidths keeps each share where it can and shrinks the
 * roomier columns toward their least widths, while splitColumns deals columns too wide together
 * into page-wide runs that each repeat the naming columns.
 */
#include "report/column_widths.h"

#include <algorithm>

namespace report {

std::optional<QVector<double>> fittedWidths(const QVector<double>& shares,
                                            const QVector<double>& least, double pageWidth) {
    double missing = 0;
    double spare = pageWidth;
    double given = 0; // what the columns wider than they need can give
    for (qsizetype i = 0; i < shares.size(); ++i) {
        missing += std::max(0.0, least[i] - shares[i]);
        given += std::max(0.0, shares[i] - least[i]);
        spare -= shares[i];
    }
    if (missing == 0)
        return shares;
    if (missing > spare + given)
        return std::nullopt;
    // The fraction of its surplus each roomy column gives up once the unused width is spent:
    // shares {50,30,20}, least {60,10,10} and page 100 give missing 10, spare 0 and given 30, so
    // taken is 1/3 and the widths come out 60, 23.3 and 16.7.
    const double taken = given > 0 ? std::max(0.0, missing - spare) / given : 0;
    QVector<double> widths;
    for (qsizetype i = 0; i < shares.size(); ++i)
        widths << (shares[i] < least[i] ? least[i] : shares[i] - (shares[i] - least[i]) * taken);
    return widths;
}

QVector<QVector<int>> splitColumns(const QVector<double>& least, int naming, double pageWidth) {
    QVector<int> names;
    double named = 0;
    for (int i = 0; i < naming; ++i) {
        names << i;
        named += least[i];
    }
    QVector<QVector<int>> runs{names};
    double width = named;
    for (int i = naming; i < least.size(); ++i) {
        // A run always takes at least one column past the naming ones, even when that column alone
        // overflows the page.
        if (runs.last().size() > naming && width + least[i] > pageWidth) {
            runs << names;
            width = named;
        }
        runs.last() << i;
        width += least[i];
    }
    return runs;
}

} // namespace report
