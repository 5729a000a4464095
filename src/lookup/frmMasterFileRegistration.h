#pragma once

#include "lookup/master_file.h"

#include <QDialog>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lookup {

// "Patient Master File Information": the patient's master-file record of the open bill, with
// the blocklist mark, saved back in one call. Modeless; callers set HospNum, then
// AdmissionNumber, then show it, and it loads when shown.
class frmMasterFileRegistration : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)
    Q_PROPERTY(QString AdmissionNumber READ AdmissionNumber WRITE setAdmissionNumber)
public:
    explicit frmMasterFileRegistration(QWidget* parent = nullptr);
    ~frmMasterFileRegistration() override;
    // The open window when there is one, so that a second opening reaches it; else a new one.
    static frmMasterFileRegistration* openOrCreate(QWidget* parent);

    QString HospNum() const { return m_hospNum; }
    void setHospNum(const QString& hospNum) { m_hospNum = hospNum; }
    QString AdmissionNumber() const { return m_admissionNumber; }
    void setAdmissionNumber(const QString& number) { m_admissionNumber = number; }

    // Empties the window, then loads the record of the numbers set; Save stays off unless a
    // record loaded.
    void Form_Load();
    void cmdSave_Click();
    void cmdZipcodeHelp_Click();
    void cmdCivilStatusHelp_Click();
    void cmdNationalityHelp_Click();
    void cmdReligionHelp_Click();

    MasterFileFields fields() const;
    void showFields(const MasterFileFields& fields);

    QLineEdit *txtStreet, *txtBarangay, *txtTown, *txtTelNum, *txtBirthDate, *txtSSS,
        *txtCivilStatus, *txtNationality, *txtReligion, *txtOccupation, *txtBarangayCaptain;
    QRadioButton *optMale, *optFemale;
    QCheckBox *chkSenior, *chkBlockListed;
    QLineEdit *txtSpouseName, *txtSpouseAddress, *txtSpouseTelNum;
    QLineEdit *txtFatherName, *txtFatherAddress, *txtFatherTelNum;
    QLineEdit *txtMotherName, *txtMotherAddress, *txtMotherTelNum;
    QLineEdit *txtEmployerName, *txtEmployerAddress, *txtEmployerTelNum;
    QLineEdit *txtContactName, *txtContactAddress, *txtContactTelNum, *txtContactRelation;
    QPushButton *cmdZipcodeHelp, *cmdCivilStatusHelp, *cmdNationalityHelp, *cmdReligionHelp;
    QPushButton *cmdSave, *cmdCancel;

    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void loadRecord();
    // Prompts of the window's own; the activation they cause moves no focus.
    void ownPrompt(const std::function<void()>& prompt);
    // The code-search pick list of `kind`; true when an entry was chosen.
    bool pick(int kind, const QString& text);

    QString m_hospNum, m_admissionNumber;
    // The numbers of the record shown; a showing for others reloads.
    std::optional<std::pair<QString, QString>> m_shown;
    QString m_zipCode;
    QString m_pickedZipCode;
    bool m_inOwnPrompt = false;
    // The boxes of stored columns: Save refuses text longer than its column, never cuts it.
    struct Limit {
        QLineEdit* box;
        QString caption;
        int length;
    };
    std::vector<Limit> m_limits;
};

} // namespace lookup
