#pragma once

#include "components/search_query.h"

#include <QDialog>
#include <QList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace db {
class Connection;
}

namespace lookup {

// The pick-list window the query search dialogs share: runs the caller's query, lists its rows
// after a narrow fixed column, lets the clerk narrow the list by typing (where there is a
// search box) and hands the chosen row back. The dialogs differ only in their settings and in
// the values they read from the chosen row.
class SearchDialog : public QDialog {
    Q_OBJECT
public:
    struct Settings {
        bool searchBox = true;
        // Enter on a button moves the focus on and an apostrophe typed in the box is dropped.
        bool keyPreview = false;
        // The typed text reaches the query trimmed and leaves Criteria as the caller set it.
        bool trimTyped = false;
        // Enter in the search box of an empty list moves the focus on.
        bool enterMovesOnWhenEmpty = false;
        // "##" takes the criterion; otherwise the query runs as given.
        bool bindsCriterion = true;
        bool centreOnScreen = false;
        bool focusGridOnOpen = false;
        int columns = 0; // 0: as many as the query returns, plus the fixed one
        QList<int> widthsInTwips;
        // Grid columns that hold amounts.
        QList<int> amountColumns;
    };

    // Inputs, set before every showing.
    QString SearchCaption;
    components::SearchQuery Query;
    QString Criteria;
    // True only when this showing ended with a chosen row.
    bool Valid = false;

    // The connection the query runs on; the session's when none is set.
    void setConnection(db::Connection* connection) { m_connection = connection; }

    // Shows the window modally on the caller's inputs; returns Valid.
    bool showFor(QWidget* caller);

    QLabel* lblTitle;
    QLabel* lblSTitle;
    QGroupBox* fraDispWinFrame;
    QTableWidget* grdDispWindow;
    QLineEdit* txtSearchStr = nullptr;
    QPushButton* cmdSelect;
    QPushButton* cmdCancel;

    // The window's opening: Valid cleared, captions, the list loaded, row 1 current.
    virtual void Form_Load();
    // Runs the query with `criterion` and shows its rows; a failing query leaves the list empty.
    void LoadSearchGrid(const QString& criterion);
    int dataRows() const;
    // The chosen row's cell of result column `column` (1 the first).
    QString cell(int row, int column) const;
    void cmdSelect_Click();
    void cmdCancel_Click();

protected:
    SearchDialog(const Settings& settings, QWidget* parent);
    // Reads the results of the chosen row.
    virtual void takeRow(int row) = 0;
    // True when the box is off and the list is not loaded.
    virtual bool searchDisabled() const { return false; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void reject() override;

private:
    void chooseTopRow();
    int topVisibleRow() const;
    void searchTyped(const QString& text);
    void showRow(int row);
    db::Connection& connection() const;

    Settings m_settings;
    db::Connection* m_connection = nullptr;
};

} // namespace lookup
