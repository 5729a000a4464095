#pragma once

#include "components/search_query.h"

#include <QDialog>
#include <QStringList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace db {
class Connection;
}

namespace lookup {

// The first of `keys` (descriptions already trimmed and upper-cased) that the typed text,
// upper-cased, begins as a Like pattern (? any one character, # a digit, [list] one of the
// list); -1 when none, or when the pattern is malformed.
int findItemRow(const QStringList& keys, const QString& typed);

// "Help Search": the item pick list; the clerk narrows it by typing the start of a
// description and picks a row.
class frmHelpSearch : public QDialog {
    Q_OBJECT
public:
    explicit frmHelpSearch(db::Connection& connection, QWidget* parent = nullptr);

    // True after a pick, false after a cancel or the close box; kept program-wide between
    // showings.
    static bool isSelectOk;

    QString GetCaption;
    components::SearchQuery SQL_Command;
    QString SearchString;
    // The picked row's code and description, trimmed and upper-cased.
    QString code;
    QString Description;

    QLabel* lblCaption;
    QLineEdit* txtSearch;
    QGroupBox* frameGrid;
    QTableWidget* gridRecord;
    QPushButton* cmdSelect;
    QPushButton* cmdCancel;

    // Fills the list, then puts the search string in the box and searches.
    void Form_Load();
    void Load_GridRecord();
    void FindSearchRow(const QString& text);
    void Pick();
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectCurrentRow();

    db::Connection& m_connection;
    QStringList m_keys;
};

} // namespace lookup
