#pragma once

#include "db/recordset.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace components {

// The pick list of the code search: the entries matching the search box, listed by code and
// description; typing searches again. Accepted with an entry chosen.
class frmCodeSearch : public QDialog {
    Q_OBJECT
public:
    using Search = std::function<db::Recordset(const QString& text)>;

    frmCodeSearch(const QString& title, Search search, const QString& searchText,
                  QWidget* parent = nullptr);

    QLineEdit* txtSearch;
    QTreeWidget* lvwList;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // The chosen entry's row, once accepted.
    const db::Recordset& chosen() const { return m_rows; }

    void cmdOK_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();

    Search m_search;
    db::Recordset m_rows;
};

} // namespace components
