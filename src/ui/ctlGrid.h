#pragma once

#include <QRect>
#include <QVector>
#include <QWidget>

#include <optional>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace ui {

// The program's editable grid: text cells with a one-line editor laid over the current cell
// and an optional browse button. Hosts drive it at run time and answer its events, which are
// raised synchronously (connect them directly; a Cancel set by the handler is read back).
class ctlGrid : public QWidget {
    Q_OBJECT

public:
    // Key filters of a column's editor.
    enum Filter { NoFilter = 0, UpperCase = 1, SignedNumber = 2, UnsignedNumber = 3, DateKeys = 4 };

    explicit ctlGrid(QWidget* parent = nullptr);
    ~ctlGrid() override;

    void ShowEntry(const QString& strShowText = {});
    int Cols() const;
    void setCols(int cols);
    int GetColWidth(int intCol) const;
    void SetColWidth(int intCol, int intWidth);
    QString GetText(int intRow, int intCol) const;
    void SetText(int intRow, int intCol, const QString& strText);
    int Row() const;
    void setRow(int row);
    int Col() const;
    void setCol(int col);
    QString TextEntry() const;
    void setTextEntry(const QString& text);
    void SetColumnBrowse(int intCol, bool blnBrowse);
    void SetColumnLock(int intCol, bool blnLock);
    void SetColumnFilter(int intCol, int intFilter);
    // An amount typed into intCol is refused when it is more than the one its row holds in
    // ceilingCol (a share is never more than its line).
    void SetColumnCeiling(int intCol, int ceilingCol);
    int Rows() const;
    void setRows(int rows);
    // Grows the grid to at least `rows` rows, never shrinking it: a loader that knows its row
    // count sizes the grid once.
    void ensureRows(int rows);
    void Refresh();
    int CellHeight() const;
    bool RowIsVisible(int index) const;
    int ColPos(int index) const;
    int RowPos(int index) const;
    void ValidateBlank(int intCol, bool blnAllow);
    void RemoveRow(int intRow);
    // The control's enabled state (grid, editor and browse button together: QWidget::setEnabled).
    bool Enabled() const;
    void SetNextColumn(int index);
    void InsertRow(int index);
    // intColor is an OLE colour: blue, green, red from the high byte down.
    void SetRowBackColor(int intRow, int intColor);

    bool isColumnLocked(int col) const;
    // Takes the open editor's text into its cell through the same check as Enter, without
    // moving on: every button that stores or prints the grid calls it first. False when the
    // cell refuses the text (the clerk is told, and the editor keeps it with the focus).
    bool takeOpenCell();
    // The editor is open over a cell (whether or not the window shows).
    bool isEditorVisible() const;
    // The open editor holds text its cell does not: closing the window would lose it.
    bool holdsTypedText() const;
    // Closes the editor without taking its text, as Esc does.
    void dropOpenCell() { cancelEntry(); }
    QLineEdit* entry() const { return txtEntry; }
    QTableWidget* grid() const { return grdGrid; }

    // What the editor keeps of a typed character under `filter`, given the editor's text;
    // nullopt drops it.
    static std::optional<QChar> filterKey(int filter, QChar typed, const QString& entryText);
    // The same for a key typed into `editor`, whose selected text the key replaces.
    static std::optional<QChar> filterKey(int filter, QChar typed, const QLineEdit& editor);
    // The text a commit writes into a cell of a column with `filter`; nullopt when a number
    // column's text is no amount (the commit is refused and the editor keeps it).
    static std::optional<QString> committedText(int filter, const QString& typed);

signals:
    void ValidateEntry(bool& Cancel);
    void BrowseClick();
    void AfterEntry();
    void CellEnter();
    void EntryHelp();
    void BeforeCellEnter(bool& Cancel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void typed(QKeyEvent* key);
    bool leftByTab(QKeyEvent* key);
    bool commit();
    // False when no cell can be entered after one pass.
    bool advanceCell();
    void moveTo(int row, int col);
    void gridClick();
    void gridFocused();
    void entryFocused();
    void hideEditor();
    void cancelEntry();
    void focusChanged(QWidget* old, QWidget* now);
    // Why the edited cell's committed text is refused by its column's ceiling; empty if not.
    QString overCeiling(const QString& written) const;
    // Writes a cell's text without its own change notice; announceWrittenCells gives one for
    // every cell so written once the event loop turns.
    void writeQuietly(int row, int col, const QString& text);
    void announceWrittenCells();
    QTableWidgetItem* cell(int row, int col) const;
    QTableWidgetItem* newCell(int row, int col) const;
    // Makes the cells a resize just added: those of the rows from firstNewRow and of the
    // columns from firstNewCol.
    void makeCells(int firstNewRow, int firstNewCol);
    int fixedCols() const { return 1; }

    QTableWidget* grdGrid;
    QLineEdit* txtEntry;
    QPushButton* cmdEntry;

    QVector<bool> m_lock;
    QVector<bool> m_browse;
    QVector<bool> m_blankValidated;
    QVector<int> m_filter;
    QVector<int> m_ceiling;

    int m_nextColumn = -1;
    bool m_enterPending = false;
    bool m_firstFocus = true;
    bool m_refuseFirstValidation = true;
    int m_lastKey = 0;

    bool m_editing = false;
    bool m_inCommit = false;
    bool m_gridFocusHandled = false;
    bool m_entryFocusHandled = false;
    bool m_swallowPress = false;
    int m_row = 1;
    int m_col = 1;
    int m_editRow = 1;
    int m_editCol = 1;
    QRect m_unannounced;
    bool m_announcePending = false;
};

} // namespace ui
