/*
 * Turns certificate forms into report calls and save calls. sentAmount and its helpers check and
 * reformat amounts, and certificateReport looks a kind up in kReports for its file, caption and
 * parameters. saveCall builds the stored-procedure name and positional arguments for either form,
 * and copyPick fills a form from a row picked in a search grid.
 */
#include "notices/certificate_rules.h"

#include "base/convert.h"
#include "base/numbers.h"
#include "base/typed_amount.h"

namespace notices {

namespace {

// Amounts sent to the database or recalled into a form are written with this two-decimal pattern.
const QString kSentPattern = QStringLiteral("##########00.00");

// One row per kind; the parameter order differs between the two halves.
struct ReportRow {
    int kind;
    const char* file;
    const char* caption;
    // True puts the administrator second and the kind third in the parameter list; false swaps
    // those two.
    bool administratorBeforeKind;
    const char* subreport;
};

// Only the room certificate names a subreport; an empty string means there is none.
const ReportRow kReports[] = {
    {kProcedureCertificate, "PCSOCert1.rpt", "PCSO Package/Procedure Certificate", true, ""},
    {kMRICertificate, "PCSOMRICert.rpt", "PCSO MRI Certificate", true, ""},
    {kRoomCertificate, "PCSOCertRoom.rpt", "PCSO Certificate", false, "PCSOCertRoomAtty.rpt"},
    {kDrugCertificate, "PCSOCertDrug.rpt", "PCSO Certificate", false, ""},
};

} // namespace

std::optional<QString> sentAmount(const QString& typed) {
    const auto value = base::parseAmount(typed);
    // Text that does not parse, or that lies below base::Money(), is refused, and no save call is
    // then built.
    if (!value || *value < base::Money())
        return std::nullopt;
    return base::formatNumber(*value, kSentPattern);
}

QString listedAmount(const QVariant& value, const QString& pattern) {
    // Any non-numeric value lists as an empty string.
    if (!base::isNumeric(value))
        return QString();
    return base::formatNumber(base::toDouble(value), pattern);
}

QString recalledAmount(const QString& listed) {
    // A listed amount that parses is rewritten in the send pattern. Anything else, such as an
    // empty cell, is kept as it was.
    return sentAmount(listed).value_or(listed);
}

QString sentNumber(const QString& numberLabel) {
    // The label shown for a new certificate is sent as number "0".
    return numberLabel == kNewCertificate ? QStringLiteral("0") : numberLabel;
}

CertificateReport certificateReport(int kind, const QString& number, const QString& administrator) {
    for (const ReportRow& row : kReports) {
        if (row.kind != kind)
            continue;
        // For example, number "12" for a procedure certificate gives {"12", administrator, kind},
        // while a room certificate gives {"12", kind, administrator}.
        const QVariantList values = row.administratorBeforeKind
                                        ? QVariantList{number, administrator, kind}
                                        : QVariantList{number, kind, administrator};
        CertificateReport report{QString::fromLatin1(row.file),
                                 QString::fromLatin1(row.caption),
                                 values,
                                 QString::fromLatin1(row.subreport),
                                 {}};
        // The subreport gets the same three parameters as the main report.
        if (!report.subreport.isEmpty())
            report.subreportParameters = values;
        return report;
    }
    // An unknown kind gives an empty report, whose file and caption are empty strings.
    return {};
}

std::optional<SaveCall> saveCall(const ProcedureCertificate& cert, int kind,
                                 const QString& employeeCode) {
    const auto amount = sentAmount(cert.amount);
    if (!amount)
        return std::nullopt;
    // The amount is sent as a double read from its formatted text, so it carries the pattern's two
    // decimals. The arguments follow the procedure's positional order.
    return SaveCall{QStringLiteral("Billing..sp_Billing_SaveProcCert"),
                    {cert.lastName, cert.firstName, cert.middleName, cert.procedure,
                     base::toDouble(*amount), cert.company, cert.date, employeeCode,
                     sentNumber(cert.number), QString::number(kind)}};
}

std::optional<SaveCall> saveCall(const AdmissionCertificate& cert, int kind,
                                 const QString& employeeCode) {
    // A drug certificate needs no rate, so its save is never refused.
    if (kind == kDrugCertificate)
        return SaveCall{QStringLiteral("Billing..sp_Billing_SaveDrugCert"),
                        {cert.idNum, cert.confinementDate, cert.drug, cert.company, cert.date,
                         employeeCode, sentNumber(cert.number), QString::number(kind)}};
    // Every other kind takes the room path and needs a rate that sentAmount accepts.
    const auto rate = sentAmount(cert.rate);
    if (!rate)
        return std::nullopt;
    return SaveCall{QStringLiteral("Billing..sp_Billing_SaveRoomCert"),
                    {cert.idNum, cert.confinementDate, cert.room, base::toDouble(*rate),
                     cert.roomType, cert.unRoom, cert.company, cert.date, employeeCode,
                     sentNumber(cert.number), QString::number(kind)}};
}

void copyPick(ProcedureCertificate& into, const ProcedurePick& pick) {
    // An empty record number marks the blank row's pick, which leaves the form untouched.
    if (pick.recordCount.isEmpty())
        return;
    into.number = pick.recordCount;
    into.lastName = pick.lastName;
    into.firstName = pick.firstName;
    into.middleName = pick.middleName;
    into.procedure = pick.procedure;
    into.amount = recalledAmount(pick.amount);
    into.company = pick.company;
    into.date = pick.transDate;
}

void copyPick(AdmissionCertificate& into, const AdmissionPick& pick, bool patientMode, int kind) {
    if (pick.idNum.isEmpty())
        return;
    // In patient mode the form keeps its own number, because the pick has none.
    if (!patientMode)
        into.number = pick.recordCount;
    into.idNum = pick.idNum;
    into.pxName = pick.pxName;
    into.confinementDate = pick.confinementDate;
    // Room fields are copied in both modes; the remaining fields are copied only outside patient
    // mode.
    if (kind == kRoomCertificate) {
        into.room = pick.room;
        into.rate = recalledAmount(pick.roomRate);
        into.roomType = pick.roomType;
    }
    if (patientMode)
        return;
    if (kind == kRoomCertificate)
        into.unRoom = pick.unRoom;
    else
        into.drug = pick.drug;
    into.company = pick.company;
    into.date = pick.transDate;
}

} // namespace notices
