#pragma once

#include <QDateTime>
#include <QDialog>
#include <QVariant>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ui {
class BoundGrid;
}

namespace soa {

class ReportSink;

// The charge items of one bill, department by department, each marked as covered by the HMO or
// not (the mark is written at each click); OK prints the HMO's detailed statement of the
// marked items.
class frmForHMODetailed : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString AdmissionNumber READ AdmissionNumber WRITE setAdmissionNumber)
    Q_PROPERTY(QString HospNumber READ HospNumber WRITE setHospNumber)

public:
    // The program's report service unless a test records the reports.
    void setReportSink(ReportSink& sink) { m_sink = &sink; }
    explicit frmForHMODetailed(QWidget* parent = nullptr);

    QString AdmissionNumber() const { return m_admissionNumber; }
    void setAdmissionNumber(const QString& value) { m_admissionNumber = value; }
    QString HospNumber() const { return m_hospNumber; }
    void setHospNumber(const QString& value) { m_hospNumber = value; }
    // Kept for callers, used by none.
    QVariant MemberType, CaseType, CaseTypeName, MemberSubType, Transmittal;
    bool Refiled = false;
    qint16 PatientType = 0, isHemo = 0, isVoluntary = 0;

    // The code of a department-list entry "LAB - LABORATORY": "LAB"; "" for a blank entry.
    static QString departmentCode(const QString& entry);
    // What a click does to an item's mark: '' ↔ "1"; "2" is refused with a message; others
    // stay. Only items with columns 1 and 4 filled are marked.
    struct Click {
        QString mark;
        bool alreadySelected = false;
    };
    static Click clickMark(const QString& col1, const QString& col4, const QString& mark);

    // The statement's 19 values.
    struct ReportData {
        QString admissionNumber, accountNumber, companyAddress, lastName, firstName, middleName,
            houseStreet, barangay, town, province, zipCode, company, hospNumber, room, roomRate,
            userName, tinNo, contactNo, doctor;
        QDateTime admission, discharge, billing;
    };
    static QVariantList reportValues(const ReportData& d);

    void LoadGrid();
    void Grid_Init();
    void CompareGrid();
    void cboRevenueID_Click();
    void cmdSearch_Click();
    void grdForHMO_Click(int row);
    void cmdSavePrint_Click();

    QComboBox* cboRevenueID;
    QPushButton* cmdSearch;
    ui::BoundGrid* grdForHMO;
    QLineEdit* txtTotal;
    QPushButton* cmdSavePrint;
    QPushButton* cmdExit;

    // A result column's place in the list (the bound grid keeps a fixed column first).
    static int col(int resultColumn) { return resultColumn + 1; }
    // "For HMO", "Not For HMO" or "" for the picture an item row shows.
    QString markPicture(int row) const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReportSink* m_sink;
    void Form_Load();
    void ComputeHMOTotal();
    void LoadRevenueList();
    bool bindItems(const QString& department);
    void setPicture(int row, bool forHmo);
    ReportData gatherReportData() const;

    QString m_admissionNumber;
    QString m_hospNumber;
    QString m_department;
    bool m_loaded = false;
    ReportData m_report;
};

} // namespace soa
