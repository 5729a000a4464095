#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QTreeWidget;

namespace workspace {
class ConfirmationList;
}

namespace accounts {

// The charge confirmation of one bill in a window of its own: the workspaces' confirmation
// list without the header-click sort.
class frmAccountConf : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString AdmissionNumber READ AdmissionNumber WRITE setAdmissionNumber)
public:
    explicit frmAccountConf(QWidget* parent = nullptr);

    QString AdmissionNumber() const { return m_admissionNumber; }
    void setAdmissionNumber(const QString& v) { m_admissionNumber = v; }

    void InitializeChargeList();
    void LoadCharges();

    QGroupBox* Frame4;
    QTreeWidget* lvwPxCharges;
    QCheckBox* chkSelectAll;
    workspace::ConfirmationList* list;

private:
    QString m_admissionNumber;
};

} // namespace accounts
