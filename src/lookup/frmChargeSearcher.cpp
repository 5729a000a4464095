/*
 * Configures the shared search dialog as the posted-charge pick list. The chosen row is copied
 * into the PostedCharge part of the same object, where the caller reads it.
 */
#include "lookup/frmChargeSearcher.h"

#include <QApplication>
#include <QPointer>

namespace lookup {

frmChargeSearcher::frmChargeSearcher(QWidget* parent)
    : SearchDialog({.searchBox = false,
                    .bindsCriterion = false,
                    .focusGridOnOpen = true,
                    .columns = 10,
                    .widthsInTwips = {200, 1300, 1000, 3000, 1000, 1500, 1500, 0, 0, 1000},
                    .amountColumns = {5}},
                   parent) {
    setObjectName(QStringLiteral("frmChargeSearcher"));
}

frmChargeSearcher& frmChargeSearcher::shared() {
    static QPointer<frmChargeSearcher> instance;
    if (!instance)
        instance = new frmChargeSearcher(QApplication::activeWindow());
    return *instance;
}

void frmChargeSearcher::takeRow(int row) {
    QStringList columns;
    for (int c = 1; c <= 9; ++c)
        columns << cell(row, c);
    // The assignment replaces the whole PostedCharge part from the row's cells 1 to 9 and leaves
    // the dialog part untouched.
    static_cast<components::PostedCharge&>(*this) = components::PostedCharge::fromColumns(columns);
}

} // namespace lookup
