#pragma once

#include "app/patient_list.h"
#include "lookup/list_presentation.h"
#include "lookup/search_criteria.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

class QComboBox;
class QKeyEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSplitter;
class QStatusBar;
class QToolButton;
class QTreeWidget;

namespace lookup {

class FoundPatients;

// The patient list: the clerk's way into every bill. A search by name, number or room lists
// admissions and visits, bills already made marked; a row opens its billing workspace.
class frmLookUp : public QWidget, public app::PatientList {
    Q_OBJECT
public:
    explicit frmLookUp(QWidget* parent = nullptr);
    ~frmLookUp() override;

    QFrame* frame1;
    QComboBox* cboSearch;
    QLineEdit* txtSearch;
    QToolButton* cmdFind;
    QSplitter* splitter;
    QWidget* Picture1;
    std::array<QLineEdit*, 3> txtSearchCategory;
    QPushButton* Command1;
    QWidget* Frame5;
    QTreeWidget* lvwLookUp;
    QGroupBox* fraLegend;
    QGroupBox* fraFilter;
    std::array<QRadioButton*, 3> optPatientType;
    QStatusBar* StatusBar1;
    QProgressBar* pbProgress;

    // The text of status-bar panel 1 to 3.
    QString statusPanel(int panel) const;
    PatientType patientType() const;

    void LoadPatients(const QString& name, const QString& hospitalNumber,
                      const QString& admissionNumber, const QString& room);
    void cmdFind_Click();
    void Command1_Click();
    void cboSearch_Click();
    void optPatientType_Click();
    void lvwLookUp_ColumnClick(int position);
    void lvwLookUp_DblClick();
    void OpenPatientBilling();
    // Lays the panes out for a left pane x twips wide (the splitter's release).
    void SizeControls(int x);

    // app::PatientList
    bool listEnabled() const override;
    std::optional<app::SelectedPatient> selectedPatient() const override;
    void setUserPanel(const QString& text) override;
    QWidget* widget() override { return this; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool inFront() const;
    void focusSearch();
    void buildTopBar();
    void buildCategoryPane();
    void buildListPane();
    void buildStatusBar();
    void Form_Load();
    void FillSearchByList();
    // The found rows not in the list yet come as the clerk nears the end of those that are.
    void showMoreRows();
    void showAllRows();
    bool filterKey(QObject* watched, QKeyEvent* key);
    void openWorkspace(bool inPatient, const QString& window, const QString& admissionNumber,
                       const QString& hospNum);

    std::array<QLabel*, 3> m_panels;
    SortDirections m_sortDirections;
    QString m_admissionNumber;
    QString m_hospNum;
    QPointer<QWidget> m_inPatientWorkspace;
    QPointer<QWidget> m_outPatientWorkspace;
    std::unique_ptr<FoundPatients> m_found;
};

} // namespace lookup
