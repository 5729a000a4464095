#pragma once

#include "soa/soa_footer.h"

#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace soa {

// The statement-footer dialog: fifteen free lines printed at the foot of an admission's or
// visit's statement, with who wrote the first ten; with the BIR print sequence on, Print/View
// declares the statement final or temporary, draws its SOA number and records the sequence.
// Openers set the three inputs, show it modally and read nothing back.
class frmSOAFooter : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString AdmissionNumber READ AdmissionNumber WRITE setAdmissionNumber)
    Q_PROPERTY(QString DoctorCharges READ DoctorCharges WRITE setDoctorCharges)
    Q_PROPERTY(QString HospitalCharges READ HospitalCharges WRITE setHospitalCharges)
public:
    explicit frmSOAFooter(const FooterInputs& inputs, QWidget* parent = nullptr);

    QString AdmissionNumber() const { return m_inputs.admissionNumber; }
    void setAdmissionNumber(const QString& value) { m_inputs.admissionNumber = value; }
    QString DoctorCharges() const { return m_inputs.doctorCharges; }
    void setDoctorCharges(const QString& value) { m_inputs.doctorCharges = value; }
    QString HospitalCharges() const { return m_inputs.hospitalCharges; }
    void setHospitalCharges(const QString& value) { m_inputs.hospitalCharges = value; }

    void cmdSave_Click();
    void btnPrintView_Click();

    std::array<QLineEdit*, kFooterLines> txtFooter{};
    std::array<QLabel*, kFooterLines> lblUser{};
    QPushButton* cmdSave;
    QPushButton* btnPrintView;
    QPushButton* cmdPrint; // "&Close"
    QFrame* shpNotice;

private:
    void LoadFooter();
    FooterTexts texts() const;

    FooterInputs m_inputs;
    FooterTexts m_remembered;
};

// Shows the footer dialog modally for a statement about to print. The inputs are kept for
// the next showing, as openers of the one shared dialog expect.
void showSOAFooter(const QString& admissionNumber, const QString& doctorCharges,
                   const QString& hospitalCharges, QWidget* parent = nullptr);

} // namespace soa
