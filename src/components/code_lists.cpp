/*
 * Holds the table of pick lists that clsCodeSearch::SearchListing looks up by kind. Each entry
 * gives a title, SQL that lists Code and Description rows for a typed pattern, whether a section
 * parameter comes first, and a take function that copies the chosen row into the search's record
 * for that kind. The table is built once, on the first call to codeLists(), and findCodeList scans
 * it for a kind. The examination lists share one query shape and one take, made by exam() from
 * pointers to the record member and its description field.
 */
#include "components/code_lists.h"

#include "components/code_search.h"
#include "db/recordset.h"

#include <algorithm>

namespace components {

namespace {

// %1 and %2 each appear twice and arg fills every occurrence, so ("ReligionID", "Religion",
// "Build_File..tbcoReligion") gives "SELECT ReligionID AS Code, Religion AS Description FROM
// Build_File..tbcoReligion", with two "?" for the pattern.
QString simpleList(const QString& code, const QString& description, const QString& table) {
    return QStringLiteral("SELECT %1 AS Code, %2 AS Description FROM %3 "
                          "WHERE (%1 LIKE ? ESCAPE '\\' OR %2 LIKE ? ESCAPE '\\') ORDER BY %2")
        .arg(code, description, table);
}

const QString kRates = QStringLiteral("RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH");

// The section is written into the SQL text rather than bound, so exam lists keep bySection false
// and take only the two pattern parameters.
QString examList(const QString& section) {
    return QStringLiteral("SELECT ExamID AS Code, Description, %1 FROM Build_File..tbcoExamination "
                          "WHERE SectionID = '%2' AND (ExamID LIKE ? ESCAPE '\\' OR Description "
                          "LIKE ? ESCAPE '\\') "
                          "ORDER BY Description")
        .arg(kRates, section);
}

// Reads the eight rate columns that examList and the Other Revenues query select through kRates,
// so those queries and this function must name the same columns.
void takeRates(RatedItem& item, const db::Recordset& row) {
    item.ResultCode = row.text(QStringLiteral("Code"));
    item.RateA = row.money(QStringLiteral("RateA"));
    item.RateB = row.money(QStringLiteral("RateB"));
    item.RateC = row.money(QStringLiteral("RateC"));
    item.RateD = row.money(QStringLiteral("RateD"));
    item.RateE = row.money(QStringLiteral("RateE"));
    item.RateF = row.money(QStringLiteral("RateF"));
    item.RateG = row.money(QStringLiteral("RateG"));
    item.RateH = row.money(QStringLiteral("RateH"));
}

// An examination kind: the record member of the search and its description field.
template <typename Record>
CodeList exam(int kind, const QString& title, const QString& section, Record clsCodeSearch::*record,
              QString Record::*description) {
    // One lambda serves every examination record type: it reaches the record through
    // search.*record and its own text field through r.*description.
    return {kind, title, examList(section), false,
            [record, description](clsCodeSearch& search, const db::Recordset& row) {
                Record& r = search.*record;
                takeRates(r, row);
                r.*description = row.text(QStringLiteral("Description"));
            }};
}

QString text(const db::Recordset& row, const char* name) {
    return row.text(QString::fromLatin1(name));
}

} // namespace

const std::vector<CodeList>& codeLists() {
    using S = clsCodeSearch;
    // A function-local static built on first use; the kinds rise but are not consecutive, so
    // lookups go by kind and never by position.
    static const std::vector<CodeList> lists{
        {0, QStringLiteral("Addresses"),
         QStringLiteral("SELECT ZipCode AS Code, Town AS Description, Town, Province "
                        "FROM Build_File..tbcoAddress WHERE (ZipCode LIKE ? ESCAPE '\\' OR Town "
                        "LIKE ? ESCAPE '\\') "
                        "ORDER BY Town"),
         false,
         [](S& s, const db::Recordset& r) {
             // Town is selected twice, once as Description for the list and once under its own
             // name for this record.
             s.AddressRecord = {text(r, "Code"), text(r, "Town"), text(r, "Province")};
         }},
        {1, QStringLiteral("Doctors"),
         QStringLiteral("SELECT DoctorID AS Code, LastName || ', ' || COALESCE(FirstName, '') "
                        "AS Description, LastName, FirstName FROM Build_File..tbCoDoctor "
                        "WHERE (DoctorID LIKE ? ESCAPE '\\' OR LastName LIKE ? ESCAPE '\\') ORDER "
                        "BY LastName, FirstName"),
         false,
         [](S& s, const db::Recordset& r) {
             // The record takes the separate LastName and FirstName columns, not the joined
             // Description that the list shows.
             s.DoctorRecord = {text(r, "Code"), text(r, "LastName"), text(r, "FirstName")};
         }},
        {2, QStringLiteral("Religions"),
         simpleList("ReligionID", "Religion", "Build_File..tbcoReligion"), false,
         [](S& s, const db::Recordset& r) {
             s.ReligionRecord = {text(r, "Code"), text(r, "Description")};
         }},
        {3, QStringLiteral("Companies"),
         simpleList("AccountNum", "Company", "Build_File..tbcoCompany"), false,
         [](S& s, const db::Recordset& r) {
             s.CompanyRecord = {text(r, "Code"), text(r, "Description")};
         }},
        {7, QStringLiteral("Nationalities"),
         simpleList("NationalityID", "Nationality", "Build_File..tbcoNationality"), false,
         [](S& s, const db::Recordset& r) {
             s.NationalityRecord = {text(r, "Code"), text(r, "Description")};
         }},
        {10, QStringLiteral("Stations"),
         simpleList("StationID", "Station", "Build_File..tbcoStation"), false,
         [](S& s, const db::Recordset& r) { s.StationRecord = {text(r, "Code")}; }},
        exam(12, QStringLiteral("Audiometry"), QStringLiteral("AU"), &S::AudioExamRecord,
             &AudioExamRecordType::AudioExam),
        {13, QStringLiteral("Civil Status"),
         simpleList("CivilStatusID", "CivilStatus", "Build_File..tbcoCivilStatus"), false,
         [](S& s, const db::Recordset& r) {
             // Kind 13 fills two records: the code goes to CivilStatus and the description to
             // CivilStatusRecord.
             s.CivilStatus = {text(r, "Code")};
             s.CivilStatusRecord = {text(r, "Description")};
         }},
        exam(14, QStringLiteral("CT-Scan"), QStringLiteral("CT"), &S::CTExamRecord,
             &CTExamRecordType::CTExam),
        exam(17, QStringLiteral("Heart Station"), QStringLiteral("HS"), &S::HSExamRecord,
             &HSExamRecordType::HSExam),
        exam(18, QStringLiteral("Laboratory"), QStringLiteral("LB"), &S::LABExamRecord,
             &LABExamRecordType::LABEXAM),
        exam(20, QStringLiteral("Nuclear Medicine"), QStringLiteral("NU"), &S::NuclearExamRecord,
             &NuclearExamRecordType::NuclearExam),
        {21, QStringLiteral("Other Revenues"),
         QStringLiteral("SELECT ItemID AS Code, Description, %1 FROM Build_File..tbcoOtherRevenue "
                        "WHERE RevenueID = ? AND (ItemID LIKE ? ESCAPE '\\' OR Description LIKE ? "
                        "ESCAPE '\\') "
                        "ORDER BY Description")
             .arg(kRates),
         true,
         [](S& s, const db::Recordset& r) {
             // Other Revenues is the only list with bySection true: its first "?" is RevenueID,
             // bound to the search's section before the two patterns.
             takeRates(s.OtherRevenueRecord, r);
             s.OtherRevenueRecord.OtherRevenue = text(r, "Description");
         }},
        exam(23, QStringLiteral("Physical Therapy"), QStringLiteral("PT"), &S::PTExamRecord,
             &PTExamRecordType::PTExam),
        exam(25, QStringLiteral("Radiotherapy"), QStringLiteral("PA"), &S::RTSExamRecord,
             &RTSExamRecordType::RTSExam),
        exam(27, QStringLiteral("Ultrasound"), QStringLiteral("US"), &S::UltraSoundRecord,
             &UltraSoundRecordType::ultraExam),
        exam(29, QStringLiteral("X-Ray"), QStringLiteral("XR"), &S::XRayExamRecord,
             &XRayExamRecordType::XRayExam),
    };
    return lists;
}

// Scans the table in order; an unknown kind gives nullptr, which SearchListing turns into false.
const CodeList* findCodeList(int kind) {
    const auto& lists = codeLists();
    const auto it = std::find_if(lists.begin(), lists.end(),
                                 [kind](const CodeList& list) { return list.kind == kind; });
    return it == lists.end() ? nullptr : &*it;
}

} // namespace components
