#pragma once

#include "phic/estimate_rules.h"

#include <QDialog>
#include <array>
#include <functional>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace ui {
class GridEntry;
}

namespace phic {

// The estimated PHIC benefit of one admission or visit: actual charges, PHIC limits and the
// patient's share per category, and each doctor's fee with PHIC's share. Callers set IDNum,
// then HospNum, and show it modally; Save stores the category estimate and closes.
class frmMedComputation : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString IDNum READ IDNum WRITE setIDNum)
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)
public:
    explicit frmMedComputation(QWidget* parent = nullptr);
    ~frmMedComputation() override;

    QString IDNum() const { return m_idNum; }
    void setIDNum(const QString& value) { m_idNum = value; }
    QString HospNum() const { return m_hospNum; }
    void setHospNum(const QString& value) { m_hospNum = value; }
    bool SavedEntry() const { return blnSavedEntry; }

    // Reads the type "1" rates of case type D; keeps the last ones when there is no row.
    void CaseTypeD();
    QString GetCase() const;
    // The bill's case-type record, "" when it has none.
    QString CaseType(const QString& idNum) const;
    // Stores the estimate: the 19 arguments in the order estimateSaveArguments gives them.
    void SaveActualCharges(const QVariantList& arguments);
    void AddDoctorRow();

    // How the doctors' kind menu is shown; it returns once the menu has closed. Tests replace it.
    void setPopupRunner(std::function<void(QMenu&)> runner) { m_popup = std::move(runner); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void buildControls();
    void Form_Load();
    bool Form_QueryUnload();
    EstimateLayout layout() const;
    void recompute();
    void ComputeInPatientEstimate(bool DaysOnly);
    void ComputeOutPatientEstimate(bool DaysOnly);
    void computeEstimate(bool daysOnly);
    // The saved estimate, or the limits of the chosen type and case, with the discounts.
    EstimateInputs estimateInputs();
    CaseOption checkedCase() const;
    void checkCase(CaseOption option);
    void loadCaseType();
    void setUpComputeGrid();
    void setUpDoctorGrid();
    void loadDoctors();

    void cmbType_Click();
    void txtDays_Change();
    void UpDown_UpClick();
    void UpDown_DownClick();
    void geCompute_Changed();
    void cmdSave_Click();

    // Doctors' professional fees (frmMedComputation_doctors.cpp).
    void fillDoctorRow();
    void geDoctor_EntryMade();
    void geDoctor_Changed();
    void geDoctor_KeyPressed(int& keyAscii);
    void geDoctor_MouseButton(int& button, int shift, int x, int y);
    void writeKind(const QString& kind);
    void ApplyPFLimits();
    void clearDoctorRow();

    QString m_idNum;
    QString m_hospNum;
    bool m_loaded = false;
    // The Medicare cells as last computed or taken, to put a refused share back.
    QStringList m_acceptedShares;
    bool m_closing = false;
    bool blnSaved = false;
    bool blnSavedEntry = false;
    double dblRoomBoardD = 0;
    double dblDrugD = 0;
    double dblOthersD = 0;
    std::function<void(QMenu&)> m_popup;

    std::array<QGroupBox*, 3> fraCompute{};
    QComboBox* cmbType = nullptr;
    QLineEdit* txtDays = nullptr;
    QWidget* UpDown = nullptr;
    QToolButton* UpDownUp = nullptr;
    QToolButton* UpDownDown = nullptr;
    QLabel* lblDays = nullptr;
    QRadioButton* optOrdinary = nullptr;
    QRadioButton* optIntensive = nullptr;
    QRadioButton* optCatastrophic = nullptr;
    QRadioButton* optD = nullptr;
    QGroupBox* fraComputation = nullptr;
    QGroupBox* fraDoctor = nullptr;
    ui::GridEntry* geCompute = nullptr;
    ui::GridEntry* geDoctor = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QMenu* mnuDoctors = nullptr;
    QAction* mnuPhysician = nullptr;
    QAction* mnuSurgeon = nullptr;
    QAction* mnuAnes = nullptr;
};

} // namespace phic
