#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace db {
class Connection;
}

namespace lookup {

// "Professional Fee": picks one of a doctor's bill items; the chosen ID goes into
// app::gSelectedDocBillID.
class frmLookupDocBill : public QDialog {
    Q_OBJECT
public:
    frmLookupDocBill(db::Connection& connection, QWidget* parent = nullptr);

    // Nothing in the program sets it true; reset on every opening.
    bool blnExactMatch = false;
    // The doctor's ID, passed to the search as text.
    QString LookupType;
    QString SearchString;
    // Kept and handed back unchanged.
    QString DoctorID;

    QLabel* Label1;
    QLineEdit* txtSearch;
    QPushButton* cmdSearch;
    QTableWidget* grdLookup;
    // 0 "&Cancel", 1 "&Select".
    std::array<QPushButton*, 2> cmdOptions;

    // The opening: clears the choice, shows SearchString and runs the first search.
    void Form_Load();
    // Fills the grid with the doctor's items matching the text; true when any came back.
    bool LoadDocBillGrid(const QString& doctorId, const QString& searchText);
    void cmdSearch_Click();
    void cmdOptions_Click(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    db::Connection& m_connection;
    bool m_opened = false;
};

} // namespace lookup
