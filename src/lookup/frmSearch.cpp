/*
 * One shared code pick list: shared() keeps a single window for every caller, and takeRow copies
 * the chosen row's code, plus barangay or collector columns under two captions, into public
 * members.
 */
#include "lookup/frmSearch.h"

#include <QApplication>
#include <QPointer>

namespace lookup {

frmSearch::frmSearch(QWidget* parent)
    : SearchDialog({.searchBox = true, .centreOnScreen = true, .widthsInTwips = {200, 4150, 2000}},
                   parent) {
    setObjectName(QStringLiteral("frmSearch"));
}

frmSearch& frmSearch::shared() {
    // QPointer turns null when the window is destroyed, so the next call builds a fresh one under
    // the window active then.
    static QPointer<frmSearch> instance;
    if (!instance)
        instance = new frmSearch(QApplication::activeWindow());
    return *instance;
}

void frmSearch::takeRow(int row) {
    ResultCode = cell(row, 2);
    const QString caption = SearchCaption.toUpper();
    if (caption == QLatin1String("LIST OF BARANGAYS")) {
        Barangay = cell(row, 1);
        CollectorID = cell(row, 3);
    } else if (caption == QLatin1String("LIST OF COLLECTORS")) {
        CollectorName = cell(row, 1);
        FunctionType = cell(row, 3);
    }
}

} // namespace lookup
