#pragma once

#include "ui/grid_entry_model.h"

#include <QVector>
#include <QWidget>

class QLineEdit;
class QTableView;

namespace ui {

// The product family's entry grid: text cells over a GridEntryModel with an editor laid over
// the current cell. What a cell takes depends on its column's kind: kind 1 is an entry for the
// host (kept in EditText, raised as EntryMade on Tab, an arrow or a click, never written by the
// grid); kind 2 takes numbers, written into the cell on commit and raised as Changed, unless
// its column or row is flagged; other kinds take nothing. Events are raised synchronously.
class GridEntry : public QWidget {
    Q_OBJECT
public:
    explicit GridEntry(QWidget* parent = nullptr);

    GridEntryModel& model() { return *m_model; }
    const GridEntryModel& model() const { return *m_model; }

    int Rows() const { return m_model->Rows(); }
    void setRows(int rows);
    int Cols() const { return m_model->Cols(); }
    void setCols(int cols);
    void setFixedRows(int rows);
    void setFixedCols(int cols);
    void setFormatString(const QString& format) { m_model->setFormatString(format); }
    QString TextMatrix(int row, int col) const { return m_model->TextMatrix(row, col); }
    void setTextMatrix(int row, int col, const QString& text) {
        m_model->setTextMatrix(row, col, text);
    }
    // Widths in twips; a read returns what was last written.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    // The grid's width in twips.
    int Width() const;
    int Row() const { return m_row; }
    void setRow(int row);
    int Col() const { return m_col; }
    void setCol(int col);
    QString EditText() const { return m_editText; }
    void setEditText(const QString& text);
    // Style 0 draws column 0 as the row titles.
    void setGridStyle(int style);
    void setGridOption(int option) { m_gridOption = option; }
    void SetColumnFlag(int col, bool flag);
    void SetRowFlag(int row, bool flag);
    void SetColumnKind(int col, int kind);
    void SetColumnLength(int col, int length);
    void TotalColumn(int sumCol, int totalRow, int col) {
        m_model->TotalColumn(sumCol, totalRow, col);
    }
    void SetFocus();
    // Takes the open editor's text as Enter does, without moving on: a save calls it before it
    // stores. False when the host's Changed handler refused the amount (it puts the cell back).
    bool takeOpenCell();

    // What typing into (row, col) does.
    bool takesEntry(int row, int col) const;
    bool writesTyped(int row, int col) const;
    bool isEditing() const { return m_editing; }
    QTableView* view() const { return m_view; }
    QLineEdit* editor() const { return m_editor; }

signals:
    void Changed();
    void EntryMade();
    void KeyPressed(int& keyAscii);
    void MouseButton(int& button, int shift, int x, int y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool viewKey(QKeyEvent* key);
    bool editorKey(QKeyEvent* key);
    // Tab and Shift+Tab: the next or previous cell, or out of the grid past its ends.
    bool tabbed(QKeyEvent* key);
    bool mousePress(QMouseEvent* press);
    void startEdit(const QString& text);
    void typeInto(const QString& typed);
    // Ends the entry: raises EntryMade or writes the cell and raises Changed.
    void commit();
    void cancelEdit();
    void moveTo(int row, int col);
    void placeEditor();
    bool flagged(int row, int col) const;
    int kind(int col) const { return m_kind.value(col); }

    GridEntryModel* m_model;
    QTableView* m_view;
    QLineEdit* m_editor;
    QVector<int> m_widths;
    QVector<bool> m_colFlag;
    QVector<bool> m_rowFlag;
    QVector<int> m_kind;
    QVector<int> m_length;
    int m_fixedRows = 1;
    int m_fixedCols = 0;
    int m_gridStyle = 0;
    int m_gridOption = 0;
    int m_row = 1;
    int m_col = 0;
    QString m_editText;
    bool m_editing = false;
    int m_editRow = 0;
    int m_editCol = 0;
};

} // namespace ui
