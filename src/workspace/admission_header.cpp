/*
 * Turns a loaded admission, its saved credit status and the patient master into the header's
 * display texts, while copying the same values into the shared AdmissionState. Small formatters
 * build the names, addresses, dates, times and captions. readAdmissionHeader, readCreditStatus and
 * readPatientMaster each fill their own part of that state. readPatientMaster rebuilds the full
 * name that readAdmissionHeader may already have set.
 */
#include "workspace/admission_header.h"

#include "app/lookups.h"
#include "app/session.h"
#include "base/convert.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "components/patient_search.h"
#include "db/connection.h"
#include "ui/cell_values.h"
#include "workspace/header_lookups.h"

namespace workspace {

namespace {

// Copies each admission flag as it stands; the admission's cashbasis becomes AdmissionCashBasis.
void readAdmissionFlags(const components::clsAdmission& a, CostCentreFlags& f) {
    f.OkeyPH = a.OkeyPH;
    f.okeyct = a.okeyct;
    f.okeyhs = a.okeyhs;
    f.okeylab = a.okeylab;
    f.okeynu = a.okeynu;
    f.okeypt = a.okeypt;
    f.okeycs = a.okeycs;
    f.okeyultra = a.okeyultra;
    f.okeyxray = a.okeyxray;
    f.okeyau = a.okeyau;
    f.okeyrts = a.okeyrts;
    f.AdmissionCashBasis = a.cashbasis;
}

// Every flag is no when the admission has no saved credit status.
void readCreditFlags(const db::Recordset& row, CostCentreFlags& f) {
    const auto flag = [&row](const char* column) {
        return !row.eof() && row.flag(QString::fromLatin1(column));
    };
    f.WithPromisoryNote = flag("WithPromisoryNote");
    f.okeyDR = flag("okeyDR");
    f.okeyER = flag("okeyER");
    f.OkeyICU = flag("OkeyICU");
    f.OkeyDiet = flag("OkeyDiet");
    f.OkeyNursery = flag("OkeyNursery");
    f.okeyDI = flag("okeyDI");
    f.okeyPICU = flag("okeyPICU");
    f.OkeyMammo = flag("OkeyMammo");
    f.OkeyEndo = flag("OkeyEndo");
    f.Okey3D = flag("Okey3D");
    f.OkeyBrachy = flag("OkeyBrachy");
    f.OkeyChemo = flag("OkeyChemo");
    f.OkeyLinac = flag("OkeyLinac");
    f.OkeyECG = flag("OkeyECG");
    f.OkeyOR = flag("OkeyOR");
    f.OkeyMinorOR = flag("OkeyMinorOR");
    f.OkeyRadiation = flag("OkeyRadiation");
    f.OkeyMRI = flag("OkeyMRI");
    f.okeyOB = flag("okeyOB");
    f.okeyLR = flag("okeyLR");
    f.okeyCU = flag("okeyCU");
    f.okeyNS = flag("okeyNS");
    f.OkeyOX = flag("OkeyOX");
    f.OptionalMedicareComputation = flag("OptionalMedicareComputation");
}

} // namespace

QString patientClassCaption(const QString& patientClass, const QString& clientCode) {
    // Two client codes get the spelled-out class, every other code gets two letters, and an
    // unknown class gives empty text. Example: "P" gives "PC", or "PRIVATE CASE" for those two
    // codes.
    const bool spelledOut =
        clientCode == QLatin1String("XAN") || clientCode == QLatin1String("TIRANO");
    if (patientClass == QLatin1String("H"))
        return spelledOut ? QStringLiteral("HOUSE CASE") : QStringLiteral("HC");
    if (patientClass == QLatin1String("P"))
        return spelledOut ? QStringLiteral("PRIVATE CASE") : QStringLiteral("PC");
    if (patientClass == QLatin1String("S"))
        return spelledOut ? QStringLiteral("SERVICE PATIENT") : QStringLiteral("SP");
    return QString();
}

QString patientFullName(const QString& last, const QString& first, const QString& middle) {
    // Each part is trimmed but the separators always stay. Example: (" A ", "B", "") gives "A, B "
    // with a trailing blank.
    return last.trimmed() + QStringLiteral(", ") + first.trimmed() + QLatin1Char(' ') +
           middle.trimmed();
}

QString patientAddress(const QString& houseStreet, const QString& barangay, const QString& town,
                       const QString& province, const QString& zipCode) {
    // The house, barangay and town are trimmed; the province and zip code go in as given.
    return houseStreet.trimmed() + QLatin1Char(' ') + barangay.trimmed() + QLatin1Char(' ') +
           town.trimmed() + QStringLiteral(", ") + province + QLatin1Char(' ') + zipCode;
}

QString headerDate(const QDateTime& value) {
    // An invalid (unset) date or time shows as empty text rather than a formatted default.
    return value.isValid() ? base::formatDateTime(value, QStringLiteral("MM/dd/yyyy")) : QString();
}

QString headerTime(const QDateTime& value) {
    return value.isValid() ? base::formatDateTime(value, QStringLiteral("Hh:Nn AM/PM")) : QString();
}

QString closeBillCaption(const QString& billingDateText) {
    // A blank billing date offers closing the bill; any billing date turns the caption into
    // "Recall".
    return billingDateText.trimmed().isEmpty() ? QStringLiteral("Discharge (Close Bill)")
                                               : QStringLiteral("Recall");
}

void applyLoaDate(const QString& clientCode, const QDate& stored, const QDate& today,
                  CreditStatus& status) {
    // Only one client code shows the LOA date; for the others only loaDateShown is set, to false.
    status.loaDateShown = clientCode == QLatin1String("KWJ");
    if (!status.loaDateShown)
        return;
    // 1900-01-01 counts as no date. Example: stored 1900-01-01 leaves the box unticked and shows
    // today.
    status.loaDateTicked = stored.isValid() && stored != QDate(1900, 1, 1);
    status.loaDate = status.loaDateTicked ? stored : today;
}

AdmissionHeader readAdmissionHeader(const components::clsAdmission& a, const QString& idNumText,
                                    const QString& clientCode, AdmissionState& state) {
    AdmissionHeader h;
    // The shown account reads "number - company". The bare number is kept as the tag for the
    // business-class lookup below.
    h.account = a.Account.AccountNumber + QStringLiteral(" - ") + a.Account.Company;
    h.accountTag = a.Account.AccountNumber;
    state.AccountCompany = a.Account.Company;
    h.room = a.Room.RoomID;
    state.RoomClassID = a.Room.roomClassID;
    h.roomRate = ui::shownText(a.Room.RoomRate, ui::Shown::Amount);
    h.admissionDate = headerDate(a.AdmissionDate);
    // The chained assignment puts the same time text in both the header and the state.
    h.admissionTime = state.AdmissionTimeText = headerTime(a.AdmissionDate);
    h.dischargeDate = headerDate(a.DischargeDate);
    h.dischargeTime = state.DischargeTimeText = headerTime(a.DischargeDate);
    h.billingDate = headerDate(a.BillingDate);
    h.billingTime = state.BillingTimeText = headerTime(a.BillingDate);
    h.attendingDoctor = state.AttendingDoctorName = GetAttendingDr(idNumText.trimmed());
    h.billingClerk = app::GetClerkName(a.BillingClerk);
    h.dischargeClerk = app::GetClerkName(a.DischargeClerk);
    state.AdmissionRemarks = a.Remarks;
    state.ServiceDescription = a.Service.Description;
    state.PatientClassCaption = patientClassCaption(a.PatientClass, clientCode);
    readAdmissionFlags(a, state.Flags);
    // Whether a patient exists depends on the HospNum the caller already put in state, not on the
    // admission. Without one, the name fields and the window caption stay empty.
    h.hasPatient = !state.HospNum.isEmpty();
    if (h.hasPatient) {
        h.lastName = a.Patient.LastName;
        h.firstName = a.Patient.FirstName;
        h.middleName = a.Patient.MiddleName;
        state.PatientFullName =
            patientFullName(a.Patient.LastName, a.Patient.FirstName, a.Patient.MiddleName);
        h.packageName = GetPackageName(idNumText);
        h.windowCaption = windowCaption(GetBusinessClass(h.accountTag), h.packageName);
    }
    return h;
}

CreditStatus readCreditStatus(double creditLine, const QString& clientCode, AdmissionState& state) {
    // The recordset may hold no row; every read below checks eof first.
    const db::Recordset row =
        app::session().call("Billing..sp_BILLING_LoadCashBasisInfo", {state.AdmissionNumber});
    readCreditFlags(row, state.Flags);
    CreditStatus status;
    if (!row.eof()) {
        status.check = base::toText(row.field("Check"));
        status.card = base::toText(row.field("Card"));
        status.loa = base::toText(row.field("loa"));
        status.opdIdNum = row.text("OPDIDNum");
    }
    // A missing row, or a LOADate that does not parse, becomes 1900-01-01, which applyLoaDate
    // treats as no date.
    const auto stored = row.eof() ? std::nullopt : base::parseDateTime(row.text("LOADate"));
    applyLoaDate(clientCode, stored ? stored->date() : QDate(1900, 1, 1), QDate::currentDate(),
                 status);
    // The same formatted limit goes to both the status and the state.
    status.creditLimit = state.CreditLimitText = base::formatNumber(creditLine, "0.00");
    return status;
}

void readPatientMaster(components::clsPatientMaster& m, AdmissionState& state) {
    m.LoadPatient(state.HospNum);
    state.PatientAge = m.Age;
    state.PatientSex = m.Sex;
    state.PatientTelNumber = m.TelNumber;
    // An empty civil status leaves the state's earlier value in place.
    if (!m.CivilStatus.isEmpty())
        state.PatientCivilStatus = m.CivilStatus.Description;
    // When a hospital number is set, the master's name replaces the one built from the admission.
    if (!state.HospNum.isEmpty())
        state.PatientFullName = patientFullName(m.LastName, m.FirstName, m.MiddleName);
    // The address is always rebuilt, even when the master holds no patient.
    state.PatientAddress = patientAddress(m.Address.HouseStreet, m.Address.Barangay, m.Address.Town,
                                          m.Address.Province, m.Address.ZipCode);
}

} // namespace workspace
