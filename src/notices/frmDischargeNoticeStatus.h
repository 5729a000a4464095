#pragma once

#include "app/user_settings_controls.h"
#include "notices/discharge_rules.h"

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace db {
class Recordset;
}

namespace notices {

// The board of which cost centres have cleared each discharge notice; a user with the
// clearance-override right opens a row to clear it. Reads only.
class frmDischargeNoticeStatus : public QDialog, public app::DischargeNoticeStatusControls {
    Q_OBJECT
public:
    explicit frmDischargeNoticeStatus(QWidget* parent = nullptr);

    QWidget* cmdOptions(int index) override;
    QWidget* lvwData() override;

    void LoadNotices(const QString& text);
    // Rebuilds the columns and reloads, as each return to the board does.
    void Form_Activate();
    void OpenClearing();
    const SortState& sortState() const { return m_sort; }
    // The admission number of the row last opened.
    QString lastOpened() const { return m_lastOpened; }

    QLabel* lblTitle;
    QLabel* lblSTitle;
    QLabel* Label1;
    QLineEdit* txtSearch;
    QPushButton* cmdFind;
    QGroupBox* Frame5;
    QTreeWidget* m_lvwData;
    QProgressBar* pbProgress;
    std::array<QPushButton*, 2> m_cmdOptions{};

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildColumns();
    void sortStep(int column);
    void fillRows(db::Recordset& rows);

    SortState m_sort;
    QString m_lastOpened;
};

} // namespace notices
