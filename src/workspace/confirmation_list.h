#pragma once

#include <QObject>
#include <QString>

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace db {
class Connection;
}

namespace workspace {

// The account-confirmation list of a workspace: the posted lines of an admission or visit,
// each ticked while confirmed; a tick or untick is stored at once, "Select All" stores every
// line, and a header click sorts. The workspace owns the two controls.
class ConfirmationList : public QObject {
    Q_OBJECT
public:
    ConfirmationList(QTreeWidget& list, QCheckBox& selectAll, QObject* parent = nullptr);

    // The headers; the list is disabled until lines are loaded.
    void InitConfirmationList();
    // Refills the list of the account, sorted by department; disabled while empty.
    void LoadCharges(const QString& admissionNumber);
    // Stores the line's tick; true when stored. A tick that cannot be stored is put back.
    bool ItemCheck(QTreeWidgetItem* line);
    // Ticks (or unticks) every line in the order shown and stores each.
    void SelectAll_Click();
    // The order flips on every click, whatever the column.
    void ColumnClick(int column);

    // Whether a header click sorts (on unless turned off).
    void setColumnClickSorts(bool sorts);

    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

private:
    void sortLines();

    QTreeWidget& m_list;
    QCheckBox& m_selectAll;
    QString m_admissionNumber;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_columnClickSorts = true;
};

} // namespace workspace
