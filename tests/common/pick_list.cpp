/*
 * Answers a pick-list dialog by typing an optional search into its search box, making the list's
 * top row current and clicking OK.
 */
#include "pick_list.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace testkit {

int pickFirstRow(QDialog& dialog, const QString& search) {
    if (!search.isEmpty())
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("txtSearch")), search);
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("lvwList"));
    // A missing list, or one the search left empty, is rejected instead of clicking OK.
    if (!list || list->topLevelItemCount() == 0)
        return int(QDialog::Rejected);
    list->setCurrentItem(list->topLevelItem(0));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    return dialog.result();
}

} // namespace testkit
