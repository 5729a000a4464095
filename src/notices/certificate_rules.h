#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace notices {

// The four kinds of PCSO certificate, all in one store and one number series.
enum CertificateKind {
    kProcedureCertificate = 1,
    kMRICertificate = 2,
    kRoomCertificate = 3,
    kDrugCertificate = 4
};

// What the number label shows while the window holds a certificate not yet saved.
inline const QString kNewCertificate = QStringLiteral("NEW");

// An amount or room rate as it is sent: without grouping, at least two integer digits and two
// decimals ("1,500.5" is "1500.50", "5" is "05.00"); nullopt when it is not an amount or below
// zero.
std::optional<QString> sentAmount(const QString& typed);
// A listed amount or rate ("#####0.00", "#######0.00"): NULL and non-numbers list as "".
QString listedAmount(const QVariant& value, const QString& pattern);
// A listed amount or rate copied back into its box: in the sent form again ("5.00" is "05.00").
QString recalledAmount(const QString& listed);
// The number a save sends: "0" for a new certificate, else the label's number.
QString sentNumber(const QString& numberLabel);

// The template, viewer caption and parameters of a kind's certificate. The procedure halves
// pass (number, administrator, kind), the admitted patients' halves (number, kind,
// administrator); only the room certificate has a subreport, filled with the same values.
struct CertificateReport {
    QString file;
    QString caption;
    QVariantList parameters;
    QString subreport; // empty: none
    QVariantList subreportParameters;
};
CertificateReport certificateReport(int kind, const QString& number, const QString& administrator);

// A stored procedure with its arguments in their documented order.
struct SaveCall {
    QString procedure;
    QVariantList arguments;
};

// A procedure or MRI certificate as its window holds it.
struct ProcedureCertificate {
    QString number = kNewCertificate;
    QString lastName;
    QString firstName;
    QString middleName;
    QString procedure;
    QString amount;
    QString company;
    QDateTime date;
};
// The save of a procedure (1) or MRI (2) certificate; nullopt when the amount is not a number,
// so that nothing is sent.
std::optional<SaveCall> saveCall(const ProcedureCertificate& cert, int kind,
                                 const QString& employeeCode);

// A room or drug certificate as its window holds it. The patient's name is shown, never saved.
struct AdmissionCertificate {
    QString number = kNewCertificate;
    QString idNum;
    QString pxName;
    QString confinementDate;
    QString room;
    QString rate;
    QString roomType;
    QString unRoom;
    QString drug;
    QString company;
    QDateTime date;
};
// The save of a room (3) or drug (4) certificate; a room certificate whose rate is not a number
// sends nothing. A drug certificate carries no room field, whatever those boxes hold.
std::optional<SaveCall> saveCall(const AdmissionCertificate& cert, int kind,
                                 const QString& employeeCode);

// The certificate chosen in the procedure certificates' search; an empty number is no choice.
struct ProcedurePick {
    QString recordCount;
    QString lastName;
    QString firstName;
    QString middleName;
    QString procedure;
    QString amount;
    QString company;
    QDateTime transDate;
};
// Copies a choice into the window's certificate; nothing changes without one.
void copyPick(ProcedureCertificate& into, const ProcedurePick& pick);

// The row chosen in the admitted patients' search: a patient (patient mode) or a certificate;
// an empty admission number is no choice.
struct AdmissionPick {
    QString recordCount;
    QString idNum;
    QString pxName;
    QString confinementDate;
    QString room;
    QString drug;
    QString roomRate;
    QString roomType;
    QString unRoom;
    QString company;
    QDateTime transDate;
};
// Copies what the mode and kind hand back; fields they do not name keep their contents. A
// patient keeps the number label, a certificate brings its own.
void copyPick(AdmissionCertificate& into, const AdmissionPick& pick, bool patientMode, int kind);

} // namespace notices
