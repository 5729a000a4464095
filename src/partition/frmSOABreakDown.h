#pragma once

#include "partition/partition_grids.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace ui {
class ctlGrid;
}

namespace partition {

// The HMO breakdown of the main window: what an HMO or company covers of each line of one bill,
// saved for the whole bill without payer accounts. The caller sets the inputs and shows it
// modally; nothing is read back.
class frmSOABreakDown : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString AdmissionNumber READ AdmissionNumber WRITE setAdmissionNumber)
    Q_PROPERTY(QString HospNumber READ HospNumber WRITE setHospNumber)
    Q_PROPERTY(bool PrintSOA READ PrintSOA)
    Q_PROPERTY(bool Estimated READ Estimated)

public:
    explicit frmSOABreakDown(QWidget* parent = nullptr);

    QString AdmissionNumber() const { return m_admissionNumber; }
    void setAdmissionNumber(const QString& value) { m_admissionNumber = value; }
    QString HospNumber() const { return m_hospNumber; }
    void setHospNumber(const QString& value) { m_hospNumber = value; }
    bool PrintSOA() const { return m_printSOA; }
    bool Estimated() const { return m_estimated; }
    void reject() override;

    void Form_Load();
    void Refresh_Data();
    void chkMedEstimated_Click();
    void cmdComputePHIC_Click();
    void optOptions_Click(int index);

    QCheckBox* chkMedEstimated;
    QPushButton* cmdComputePHIC;
    ui::ctlGrid* grdHospCharges;
    ui::ctlGrid* grdProfFee;
    QPushButton* optOptions[2];

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool save();

    const GridLayout m_layout = GridLayout::hmoBreakdown();
    QString m_admissionNumber;
    QString m_hospNumber;
    bool m_printSOA = false;
    bool m_estimated = false;
    bool m_loaded = false;
};

} // namespace partition
