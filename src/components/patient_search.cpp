/*
 * Loads patient records for the search windows: an in-patient admission, an out-patient visit and
 * the patient master record, each by its number, with codes joined to their descriptions.
 * clsPatientSearch checks the patient tables before handing the session's connection to the three
 * loaders, which otherwise raise DbError on use. Each loader runs its query first, then resets
 * itself to defaults while keeping its connection. Members are filled only from a found row, so a
 * miss leaves them empty rather than describing the previous record.
 */
#include "components/patient_search.h"

#include "base/dates.h"
#include "db/connection.h"

namespace components {

namespace {

// Stored dates are ISO text; NULL, empty and the 1900 "zero" date are not set.
QDateTime storedDate(const db::Recordset& row, const char* column) {
    // Any year up to 1900 counts as unset, as does text that does not parse; both return a null
    // QDateTime.
    const auto value = base::parseDateTime(row.text(QString::fromLatin1(column)));
    if (!value || value->date().year() <= 1900)
        return {};
    return *value;
}

} // namespace

bool clsPatientSearch::InitConnection(db::Connection& connection, const QString& mtsServerName) {
    // All three tables must exist. The first missing one returns false before anything is stored,
    // leaving the loaders without a connection.
    for (const char* table : {"tbMaster", "tbPatient", "tbOutPatient"}) {
        if (!connection.tableExists(QStringLiteral("Patient_Data"), QString::fromLatin1(table)))
            return false;
    }
    m_mtsServerName = mtsServerName;
    m_admission.InitConnection(connection);
    m_patientMaster.InitConnection(connection);
    m_outPatient.InitConnection(connection);
    return true;
}

namespace {

// "DR. " first name, middle initial and ".", last name of the doctor joined as D; "" for none.
const QString kDoctorName = QStringLiteral(
    "CASE WHEN D.DoctorID IS NULL THEN '' ELSE 'DR. ' || COALESCE(D.FirstName, '') || ' ' "
    "|| CASE WHEN TRIM(COALESCE(D.MiddleName, '')) = '' THEN '' "
    "ELSE substr(D.MiddleName, 1, 1) || '.' END || ' ' || COALESCE(D.LastName, '') END");

} // namespace

bool clsAdmission::OpenAdmission(const HospitalNumber& hospitalNumber,
                                 const AdmissionNumber& admissionNumber) {
    // For first name F, middle name M and last name L, the doctor expression yields "DR. F M. L";
    // without an attending doctor it is empty.
    const db::Recordset row = connection().query(
        "SELECT P.*, C.Company AS CompanyName, R.RoomClassID, R.RoomRate, "
        "S.Description AS ServiceDescription, M.LastName, M.FirstName, M.MiddleName, "
        "M.HouseStreet, M.Barangay, M.ZipCode, A.Town, A.Province, " +
            kDoctorName +
            " AS DoctorName FROM Patient_Data..tbPatient P "
            "LEFT JOIN Build_File..tbCoDoctor D ON D.DoctorID = P.AttendingDr1 "
            "LEFT JOIN Build_File..tbcoCompany C ON C.AccountNum = P.AccountNum "
            "LEFT JOIN Build_File..tbcoRoom R ON R.RoomID = P.RoomID "
            "LEFT JOIN Build_File..tbcoService S ON S.ServiceID = P.ServiceID "
            "LEFT JOIN Patient_Data..tbMaster M ON M.HospNum = P.HospNum "
            "LEFT JOIN Build_File..tbcoAddress A ON A.ZipCode = M.ZipCode "
            "WHERE P.IDNum = ? AND P.HospNum = ?",
        {admissionNumber.value, hospitalNumber.value});
    // Forget the previous admission; keep the connection.
    const ConnectedComponent connection = *this;
    *this = clsAdmission();
    // The base part copied out before the reset is put back, since a default clsAdmission has no
    // connection and every later call would raise.
    ConnectedComponent::operator=(connection);
    // The query ran before the reset, so a query that raises leaves the previous admission in
    // place.
    if (row.eof())
        return false;
    Account = {row.text("AccountNum"), row.text("CompanyName")};
    Room = {row.text("RoomID"), row.text("RoomClassID"), row.number("RoomRate")};
    AdmissionDate = storedDate(row, "AdmDate");
    DischargeDate = storedDate(row, "DcrDate");
    BillingDate = storedDate(row, "BillingDate");
    Creditline = row.number("Creditline");
    BillingClerk = row.text("BillingClerk");
    DischargeClerk = row.text("DischargeClerk");
    Remarks = row.text("Remarks");
    Service = {row.text("ServiceDescription")};
    PatientClass = row.text("PatientClass");
    // Name and hospital number come from the master record joined by HospNum; town and province
    // come from the address table by the master's zip code.
    Patient = {row.text("LastName"),
               row.text("FirstName"),
               row.text("MiddleName"),
               row.text("HospNum"),
               {row.text("HouseStreet"), row.text("Barangay"), row.text("Town"),
                row.text("Province"), row.text("ZipCode")}};
    Guarantor = {row.text("GuarantorName"), row.text("GuarantorAddress"),
                 row.text("GuarantorTelNum"), row.text("GuarantorEmployer")};
    AttendingDoctor1 = {row.text("DoctorName")};
    OkeyPH = row.flag("OkeyPH");
    okeyct = row.flag("okeyct");
    okeyhs = row.flag("okeyhs");
    okeylab = row.flag("okeylab");
    okeynu = row.flag("okeynu");
    okeypt = row.flag("okeypt");
    okeycs = row.flag("okeycs");
    okeyultra = row.flag("okeyultra");
    okeyxray = row.flag("okeyxray");
    okeyau = row.flag("okeyau");
    okeyrts = row.flag("okeyrts");
    cashbasis = row.flag("CashBasis");
    return true;
}

void clsPatientMaster::LoadPatient(const QString& hospNum) {
    // The connection is taken before the reset. The reference stays valid because the reset only
    // reassigns the pointer inside the base.
    db::Connection& c = connection();
    const db::Recordset row =
        c.query("SELECT M.*, S.CivilStatus AS CivilStatusName, A.Town, A.Province "
                "FROM Patient_Data..tbMaster M "
                "LEFT JOIN Build_File..tbcoCivilStatus S ON S.CivilStatusID = M.CivilStatus "
                "LEFT JOIN Build_File..tbcoAddress A ON A.ZipCode = M.ZipCode "
                "WHERE M.HospNum = ?",
                {hospNum});
    // Forget the previous patient; keep the connection.
    const ConnectedComponent connection = *this;
    *this = clsPatientMaster();
    ConnectedComponent::operator=(connection);
    if (row.eof())
        return;
    const auto birth = base::parseDateTime(row.text("BirthDate"));
    if (birth) {
        // Age counts whole years against the server's date. Born in June of year Y and checked in
        // March of Y+24, the difference of 24 drops to 23 because the birthday has not come yet.
        // Without a parsable birth date Age stays empty.
        const QDate today = c.serverNow().date();
        int years = today.year() - birth->date().year();
        if (today < birth->date().addYears(years))
            --years;
        Age = QString::number(years);
    }
    HospitalNumber = row.text("HospNum");
    Sex = row.text("Sex");
    TelNumber = row.text("Telephone");
    CivilStatus = {row.text("CivilStatus"), row.text("CivilStatusName")};
    LastName = row.text("LastName");
    FirstName = row.text("FirstName");
    MiddleName = row.text("MiddleName");
    Address = {row.text("HouseStreet"), row.text("Barangay"), row.text("Town"),
               row.text("Province"), row.text("ZipCode")};
    // Fills the remaining registration fields with a second query on the same hospital number.
    loadRegistration(c, hospNum);
}

bool clsOutPatient::OpenOutPatient(const AdmissionNumber& admissionNumber) {
    // Only the visit number selects the row; unlike OpenAdmission, no hospital number is checked.
    const db::Recordset row = connection().query(
        QStringLiteral(
            "SELECT O.*, C.Company AS CompanyName, S.Description AS ServiceDescription, ") +
            kDoctorName +
            " AS DoctorName FROM Patient_Data..tbOutPatient O "
            "LEFT JOIN Build_File..tbcoCompany C ON C.AccountNum = O.AccountNum "
            "LEFT JOIN Build_File..tbcoService S ON S.ServiceID = O.ServiceID "
            "LEFT JOIN Build_File..tbCoDoctor D ON D.DoctorID = O.AttendingDr1 "
            "WHERE O.IDNum = ?",
        {admissionNumber.value});
    // Forget the previous visit; keep the connection.
    const ConnectedComponent connection = *this;
    *this = clsOutPatient();
    // As in OpenAdmission, the connection survives the reset.
    ConnectedComponent::operator=(connection);
    if (row.eof())
        return false;
    AdmissionDate = storedDate(row, "AdmDate");
    DischargeDate = storedDate(row, "DcrDate");
    BillingDate = storedDate(row, "BillingDate");
    Doctor1 = {row.text("DoctorName")};
    Account = {row.text("AccountNum"), row.text("CompanyName")};
    Service1 = {row.text("ServiceDescription")};
    return true;
}

void clsPatientMaster::loadRegistration(db::Connection& c, const QString& hospNum) {
    const db::Recordset row =
        c.query("SELECT M.*, N.Nationality AS NationalityName, R.Religion AS ReligionName "
                "FROM Patient_Data..tbMaster M "
                "LEFT JOIN Build_File..tbcoNationality N ON N.NationalityID = M.Nationality "
                "LEFT JOIN Build_File..tbcoReligion R ON R.ReligionID = M.Religion "
                "WHERE M.HospNum = ?",
                {hospNum});
    // A missing record returns with the registration fields still at the defaults LoadPatient just
    // set.
    if (row.eof())
        return;
    // Only the date part is kept; an unparsable birth date leaves BirthDate null.
    if (const auto birth = base::parseDateTime(row.text("BirthDate")))
        BirthDate = birth->date();
    SSSGSIS = row.text("SSSGSIS");
    // Nationality and religion pair the stored code with the description looked up from its table.
    Nationality = {row.text("Nationality"), row.text("NationalityName")};
    Religion = {row.text("Religion"), row.text("ReligionName")};
    Occupation = row.text("Occupation");
    BarangayCaptain = row.text("BarangayCaptain");
    Spouse = {row.text("SpouseName"), row.text("SpouseAddress"), row.text("SpouseTelNum")};
    Father = {row.text("FatherName"), row.text("FatherAddress"), row.text("FatherTelNum")};
    Mother = {row.text("MotherName"), row.text("MotherAddress"), row.text("MotherTelNum")};
    Employer = {row.text("EmployerName"), row.text("EmployerAddress"), row.text("EmployerTelNum")};
    Contact = {row.text("ContactName"), row.text("ContactAddress"), row.text("ContactTelNum"),
               row.text("ContactRelationship")};
}

} // namespace components
