#pragma once

#include <QTableWidget>
#include <QVector>

namespace ui {

// The product family's tally grid: a plain grid whose row 0 is the header row, cells
// addressed by (row, column), a current row, and per-column display settings. Widths are in
// twips (15 per pixel); width 0 hides a column.
class TallyGrid : public QTableWidget {
    Q_OBJECT
public:
    enum Alignment { Left = 0, Centre = 1, Right = 2 };

    explicit TallyGrid(QWidget* parent = nullptr);

    void setCols(int count);
    int cols() const { return columnCount(); }
    void setRows(int count);
    int rows() const { return rowCount(); }
    // Empties every cell and makes row 0 the header row; keeps the size.
    void initialize();
    void setColWidth(int column, int twips);
    void setText(int row, int column, const QString& text);
    QString text(int row, int column) const;
    int row() const { return m_row; }
    void setRow(int row) { m_row = row; }
    // Makes room for an entry at the current row: appends a row, with `text` in column 0,
    // when the current row lies past the last one.
    void addItem(const QString& text);

    // A tallied column is shown in bold; alignment applies to the rows below the header;
    // numeric text written to a column with decimals set (or in it when they are set) is shown
    // grouped with that many decimals.
    void setColumnTallied(int column, bool tallied);
    void setColumnAlignment(int column, Alignment alignment);
    void setColumnDecimals(int column, int decimals);

    // Opens one column (rows below the header) to typing in place; -1 closes every column.
    // Enter on a cell reports keyDown with the key code 13 and leaves the cell as it was, the
    // typed text readable as editText(); Esc drops the typing.
    void setEditableColumn(int column);
    int editableColumn() const { return m_editableColumn; }
    // The text typed into the current cell (its text when none was typed).
    QString editText() const { return m_editText; }
    int col() const { return m_col; }
    // Makes (row(), column) the current cell.
    void setCol(int column);
    // Reports what the open cell editor holds as its Enter does (keyDown 13), closing it: a
    // save calls it before it stores. False when the host's handler refused the text.
    bool takeOpenCell();
    // Called by a keyDown handler that refuses the text reported to it.
    void refuseEntry() { m_refused = true; }

signals:
    void keyDown(int keyCode);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    // Tab and Shift+Tab go from cell to cell and leave the grid past its last and first cell.
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TallyGridEditor;
    void reportEnter(int row, int column, const QString& typed);

    struct ColumnSettings {
        bool tallied = false;
        Alignment alignment = Left;
        int decimals = -1;
    };
    ColumnSettings settings(int column) const;
    void styleCell(int row, int column);
    void restyleColumn(int column);

    QVector<ColumnSettings> m_columns;
    int m_row = 1;
    int m_col = 0;
    int m_editableColumn = -1;
    QString m_editText;
    bool m_refused = false;
};

} // namespace ui
