#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

namespace ui {

// The cells of an entry grid: text addressed by (row, column), row 0 the heading row. Rules
// work on it without a window; GridEntry shows and edits it.
class GridEntryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridEntryModel(QObject* parent = nullptr);

    int Rows() const { return int(m_cells.size()); }
    // Raising the count adds empty rows at the end; lowering it drops the last ones.
    void setRows(int rows);
    int Cols() const { return m_cols; }
    void setCols(int cols);
    // "" outside the grid.
    QString TextMatrix(int row, int col) const;
    // Ignored outside the grid.
    void setTextMatrix(int row, int col, const QString& text);
    // Headings separated by "|" into row 0; a leading "<" aligns the column left, ">" right.
    void setFormatString(const QString& format);
    Qt::Alignment columnAlignment(int col) const;
    // The cell (totalRow, col) becomes the sum of the amounts (grouped or not) of rows 1 to
    // totalRow - 1 of `sumCol`, written "#,##0.00"; a cell that is no number counts 0.
    void TotalColumn(int sumCol, int totalRow, int col);

    // Heading rows and the title column are drawn apart.
    void setFixedRows(int rows);
    void setTitleColumn(bool title);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QVector<QStringList> m_cells;
    int m_cols = 0;
    QVector<Qt::Alignment> m_alignment;
    int m_fixedRows = 1;
    bool m_titleColumn = false;
};

} // namespace ui
