#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace accounts {

// The admissions whose balance is above their credit limit, each ticked while it is on cash
// basis; a tick or untick is saved at once.
class frmCashBasisPatients : public QDialog {
    Q_OBJECT
public:
    explicit frmCashBasisPatients(QWidget* parent = nullptr);

    // The key of the image an item or a heading shows ("Open", "Billed", "ArrowUp", ...).
    static constexpr int kImageKeyRole = Qt::UserRole + 1;

    void Form_Load();
    void lvwPatients_ColumnClick(int column);
    Qt::SortOrder sortOrder() const { return m_order; }
    QString headingImage(int column) const;

    QLabel* lblTitle;
    QLabel* Label5;
    QTreeWidget* lvwPatients;
    QProgressBar* ProgressBar1;
    QPushButton* cmdClose;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void itemTicked(QTreeWidgetItem* item);

    bool m_loaded = false;
    Qt::SortOrder m_order = Qt::DescendingOrder;
    QStringList m_headingImages;
};

} // namespace accounts
