#pragma once

#include "ui/ctlGrid.h"

#include <QLineEdit>
#include <QTest>

namespace testkit {

// Types into a cell as the clerk does: open the editor, type, Enter.
inline void typeInto(ui::ctlGrid* grid, int row, int col, const QString& text) {
    grid->setRow(row);
    grid->setCol(col);
    grid->ShowEntry();
    grid->entry()->clear();
    QTest::keyClicks(grid->entry(), text);
    QTest::keyClick(grid->entry(), Qt::Key_Return);
}

} // namespace testkit
