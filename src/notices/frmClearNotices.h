#pragma once

#include "notices/discharge_rules.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace notices {

// One admission's discharge notice, a box per department: the clerk with the override right
// clears departments on their behalf, refused while a station request is pending.
class frmClearNotices : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString AdmissionNumber READ AdmissionNumber WRITE setAdmissionNumber)
public:
    explicit frmClearNotices(QWidget* parent = nullptr);

    void setAdmissionNumber(const QString& admissionNumber) { m_admissionNumber = admissionNumber; }
    QString AdmissionNumber() const { return m_admissionNumber; }
    bool IsPending() const;
    // The box states in the order of the save's arguments.
    std::array<int, kClearanceBoxes> states() const;

    void Form_Load();
    void chkCheckAll_Click();
    void cmdSave_Click();

    QLabel* lblTitle;
    QLabel* lblSTitle;
    QLabel* Label1;
    QLineEdit* txtIDNum;
    QLabel* Label2;
    QLineEdit* txtPxName;
    QGroupBox* Frame1;
    QCheckBox* chkCheckAll;
    std::array<QCheckBox*, kClearanceBoxes> ChkOption{};
    std::array<QPushButton*, 2> cmdOptions{};

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool SaveClearance();

    QString m_admissionNumber;
};

} // namespace notices
