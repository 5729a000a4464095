/*
 * Checks, position by position, the QVariantList that soa::parameterList and soa::subreportList
 * build for each report variant from a soa::CallValues. fixture() gives almost every input a
 * distinct marker text, so a value at the wrong index fails with its name and position.
 * patientFixture and visitFixture add the fields that only the patient-report and visit variants
 * read. Many expected lists are built from a sibling list by slicing, inserting or overwriting
 * single indexes, which spells out exactly where two variants differ. expectList compares each
 * element's stored QMetaType as well as its value, so an Int where a QString is expected fails
 * even when both print alike.
 */
#include "soa/parameter_lists.h"

#include <gtest/gtest.h>

namespace {

using soa::ParameterList;
using soa::SubreportList;

// One expected value: a text, an integer or a double.
struct Ex {
    // kind decides which member expectList compares: text for Text, number for both Integer and
    // Double.
    enum Kind { Text, Integer, Double } kind;
    QString text;
    // Integer expectations are stored here as a double and cast back with int() when compared, so
    // only whole numbers make sense for Ex::integer.
    double number = 0;
    // Not explicit, so a brace list of string literals such as {"ID", "TAG"} converts straight
    // into Text entries; numbers have to go through integer() or real().
    Ex(const char* t) : kind(Text), text(QString::fromUtf8(t)) {}
    static Ex integer(int v) { return {Integer, double(v)}; }
    static Ex real(double v) { return {Double, v}; }

private:
    // Private, so a numeric entry can only come from integer() or real(), which fix its kind; text
    // stays empty for those.
    Ex(Kind k, double v) : kind(k), number(v) {}
};

// A size mismatch returns from this helper before any element is indexed, so nothing past the end
// of actual is read; the calling test still continues and is marked failed.
void expectList(const QVariantList& actual, const std::vector<Ex>& expected, const char* name) {
    ASSERT_EQ(actual.size(), qsizetype(expected.size())) << name;
    for (size_t i = 0; i < expected.size(); ++i) {
        const QVariant& v = actual[qsizetype(i)];
        const Ex& e = expected[i];
        switch (e.kind) {
        case Ex::Text:
            // The type is checked before the value because toString() would also turn an Int or
            // Double into text and hide a wrong type.
            EXPECT_EQ(v.typeId(), QMetaType::QString) << name << " position " << i;
            EXPECT_EQ(v.toString(), e.text) << name << " position " << i;
            break;
        case Ex::Integer:
            EXPECT_EQ(v.typeId(), QMetaType::Int) << name << " position " << i;
            EXPECT_EQ(v.toInt(), int(e.number)) << name << " position " << i;
            break;
        case Ex::Double:
            EXPECT_EQ(v.typeId(), QMetaType::Double) << name << " position " << i;
            // EXPECT_DOUBLE_EQ tolerates a few units of rounding, so doubles parsed from text such
            // as "1,000.00" still match.
            EXPECT_DOUBLE_EQ(v.toDouble(), e.number) << name << " position " << i;
            break;
        }
    }
}

// Every value its own name, so a value in the wrong position shows.
soa::CallValues fixture() {
    // Field values are markers, not realistic data; only a few carry padding, separators or
    // blanks, to show trimming and parsing in the expected lists.
    soa::CallValues c;
    soa::StatementInputs& in = c.in;
    in.idNum = "ID";
    in.idNumText = "IDTXT";
    in.hospNum = "HN";
    in.patientName = "NAME";
    in.patientAddress = "PADDR";
    in.company = "ACME";
    in.age = "AGE";
    in.admTime = "ATIME";
    in.dcrTime = "DTIME";
    in.billingTime = "BTIME";
    in.billingTimeBox = "BTBOX";
    in.attendingDr = "DR";
    in.patientClass = "PC";
    in.service = "SVC";
    in.soaUserName = "SOAU";
    in.accountTag = "TAG";
    in.admDate = "ADATE";
    in.dcrDate = "DDATE";
    in.billingDate = "BDATE";
    in.room = "ROOM";
    in.roomRate = "1500";
    // Written with a thousands separator: the tabular lists expect it back as the text "1,500.00",
    // and the visit ledger expects the double 1500, so the builder has to parse it.
    in.creditLimit = "1,500";
    // Padded on both sides: the second-HMO list expects "open" at index 20, so this remark is
    // trimmed there, while other lists show c.remark ("REM") instead.
    in.remark = " open ";
    in.secondCompany = "BETA HMO";
    in.medicareType = "MT";
    // Also padded; every tabular list expects "CN", so the control number is trimmed.
    in.controlNum = " CN ";
    in.slotCompany = {"S0", "S1", "S2", "S3", "S4", "S5"};
    in.slotAccount = {"A0", "A1", "A2", "A3", "A4", "A5"};
    // Slot 2 is empty and slot 3 carries separators and decimals: the medical-fee subreports
    // expect 0 and 1000 for them, as doubles.
    in.slotAmount = {"100", "200", "", "1,000.00", "400", "500"};
    in.accountList = "CBO";
    in.selectedAccount = "SEL";
    // A reordering of slotCompany; lists that print slot names follow this order, and each amount
    // is taken from the slot with the same name, so S3 pairs with "1,000.00".
    in.slotCompanyNames = {"S3", "S0", "S1", "S2", "S4", "S5"};
    in.startDate = "SD";
    in.endDate = "ED";
    c.user = {"USER", "E1", "POS"};
    c.hospital = {"HADDR", "TIN", "TEL"};
    c.letterhead = "Y";
    c.remark = "REM";
    c.firstGuarantor = "FG";
    c.billUpTo = "BUT";
    c.hourlyRate = 150;
    // Six shares that reappear as doubles 3, 10, 11, 12, 14, 15 at indexes 32 to 37 of the
    // multiple-company lists.
    c.shares = {3, 10, 11, 12, 14, 15};
    c.discountName = "DISC";
    c.hmo2Account = "H2A";
    c.hmo2Company = "H2C";
    return c;
}

// Shared expectation for places where a list carries the Int 0 rather than a text or a double.
const Ex I0 = Ex::integer(0);

TEST(ParameterLists, EachCallingVariantPassesItsListInOrder) {
    const soa::CallValues c = fixture();
    // The 22-entry base that the other ledger variants are cut from; index 16 is an Int 999 that
    // fixture() never sets, so the builder supplies it.
    const std::vector<Ex> ledger{"ID",    "TAG",   "HADDR", "NAME",  "PADDR",       "ACME",
                                 "HN",    "ADATE", "DDATE", "ROOM",  "1500",        "ATIME",
                                 "DTIME", "USER",  "BDATE", "BTIME", Ex::integer(999), "TIN",
                                 "TEL",   "DR",    "PC",    "Y"};
    expectList(parameterList(ParameterList::LedgerByEncoder, c), ledger, "by encoder");
    // The billing letter is the first 14 ledger entries, ending with the login user "USER".
    expectList(parameterList(ParameterList::BillingLetter, c),
               std::vector<Ex>(ledger.begin(), ledger.begin() + 14), "billing letter");
    // By date keeps the first 21 entries (through the patient class "PC") and then adds the user
    // before the letterhead flag, making 23.
    std::vector<Ex> byDate(ledger.begin(), ledger.begin() + 21);
    byDate.insert(byDate.end(), {"USER", "Y"});
    expectList(parameterList(ParameterList::LedgerByDate, c), byDate, "by date");
    std::vector<Ex> byDept = ledger;
    // Only the department variant joins the two companies with a slash: "ACME" and "BETA HMO" give
    // "ACME/BETA HMO".
    byDept[5] = "ACME/BETA HMO";
    expectList(parameterList(ParameterList::LedgerByDepartment, c), byDept, "by department");
    // Specific date inserts the start and end dates "SD", "ED" right after the billing time at
    // index 15, so the list grows to 24 and the Int 999 moves to index 18.
    std::vector<Ex> specific(ledger.begin(), ledger.begin() + 16);
    specific.insert(specific.end(), {"SD", "ED"});
    specific.insert(specific.end(), ledger.begin() + 16, ledger.end());
    expectList(parameterList(ParameterList::LedgerSpecificDate, c), specific, "specific date");

    // 26 entries in an order of their own; the account tag appears twice (indexes 4 and 15), and
    // "N" and "" at 17 and 19 are fixed values not taken from the fixture.
    const std::vector<Ex> shortList{"ID",    "HADDR", "NAME", "PADDR", "TAG",   "ACME",  "HN",
                                    "ADATE", "DDATE", "ROOM", "1500",  "ATIME", "DTIME", I0,
                                    "USER",  "TAG",   "AGE",  "N",     "DR",    "",      "REM",
                                    "E1",    "TIN",   "TEL",  "PC",    "SVC"};
    expectList(parameterList(ParameterList::Short, c), shortList, "short");

    // 34 entries; the first guarantor sits at index 6, hourlyRate 150 comes back as a double at
    // 27, and the credit limit is reformatted to "1,500.00" at 32.
    const std::vector<Ex> tabularHMO{
        "ID",          "HADDR", "NAME",  "PADDR", "TAG",   "ACME",     "FG",   "HN",  "ADATE",
        "DDATE",       "ROOM",  "1500",  "ATIME", "DTIME", I0,         "USER", "TAG", "AGE",
        "N",           "DR",    "",      "REM",   "E1",    "TIN",      "TEL",  "PC",  "BUT",
        Ex::real(150), "Y",     "BDATE", "BTIME", "MT",    "1,500.00", "CN"};
    expectList(parameterList(ParameterList::TabularHMO, c), tabularHMO, "tabular HMO");
    std::vector<Ex> tabular = tabularHMO;
    // Tabular differs from the HMO form only at index 5 (joined companies) and index 15, where
    // soaUserName "SOAU" replaces the login user.
    tabular[5] = "ACME/BETA HMO";
    tabular[15] = "SOAU";
    expectList(parameterList(ParameterList::Tabular, c), tabular, "tabular");
    // Package format 1 is the first 29 HMO entries, ending with the letterhead flag.
    expectList(parameterList(ParameterList::TabularPackage, c),
               std::vector<Ex>(tabularHMO.begin(), tabularHMO.begin() + 29), "package format 1");
    // Four entries, with the letterhead flag appearing twice.
    expectList(parameterList(ParameterList::Format3, c), {"ID", "Y", "USER", "Y"}, "format 3");

    // 26 entries ending with the user's third field "POS", the billing date and the billing time
    // box.
    const std::vector<Ex> departmentalPackage{
        "ID",   "HADDR", "NAME",  "PADDR", "TAG", "ACME", "HN",    "ADATE", "DDATE",
        "ROOM", "1500",  "ATIME", "DTIME", I0,    "USER", "AGE",   "DR",    "",
        "REM",  "TIN",   "TEL",   "PC",    "SVC", "POS",  "BDATE", "BTBOX"};
    expectList(parameterList(ParameterList::DepartmentalPackage, c), departmentalPackage,
               "departmental package");
    std::vector<Ex> departmental = departmentalPackage;
    departmental[5] = "ACME/BETA HMO";
    departmental[14] = "SOAU";
    expectList(parameterList(ParameterList::Departmental, c), departmental, "departmental");
    // The multiple variant replaces the tag and company with the selected account "SEL" and
    // account list "CBO", and puts the billing date where the discharge date was.
    std::vector<Ex> departmentalMultiple = departmentalPackage;
    departmentalMultiple[4] = "SEL";
    departmentalMultiple[5] = "CBO";
    departmentalMultiple[8] = "BDATE";
    departmentalMultiple[14] = "SOAU";
    expectList(parameterList(ParameterList::DepartmentalMultiple, c), departmentalMultiple,
               "departmental multiple");

    // 41 entries: slot names at 26 to 31 in slotCompanyNames order, shares at 32 to 37 as doubles,
    // then letterhead, discount name and billing date.
    const std::vector<Ex> tabularMultiple{
        "ID",         "HADDR",      "NAME",       "PADDR", "SEL",       "CBO",        "",
        "HN",         "ADATE",      "BDATE",      "ROOM",  "1500",      "ATIME",      "BTBOX",
        I0,           "SOAU",       "TAG",        "AGE",   "Y",         "DR",         "",
        "REM",        "E1",         "TIN",        "TEL",   "",          "S3",         "S0",
        "S1",         "S2",         "S4",         "S5",    Ex::real(3), Ex::real(10), Ex::real(11),
        Ex::real(12), Ex::real(14), Ex::real(15), "Y",     "DISC",      "BDATE"};
    expectList(parameterList(ParameterList::TabularMultiple, c), tabularMultiple,
               "tabular multiple");
    // MultipleCompany is the first 40 entries (no trailing billing date), with the patient's own
    // tag, company, first guarantor, discharge date and time and login user, a blank room rate at
    // 11, a blank first slot name at 26 and 0 for the first share at 32.
    std::vector<Ex> multipleCompany(tabularMultiple.begin(), tabularMultiple.begin() + 40);
    multipleCompany[4] = "TAG";
    multipleCompany[5] = "ACME";
    multipleCompany[6] = "FG";
    multipleCompany[9] = "DDATE";
    multipleCompany[11] = "";
    multipleCompany[13] = "DTIME";
    multipleCompany[15] = "USER";
    multipleCompany[26] = "";
    multipleCompany[32] = Ex::real(0);
    expectList(parameterList(ParameterList::MultipleCompany, c), multipleCompany,
               "multiple company");

    // 33 entries: the second HMO's account "H2A" fills both tag positions (4 and 15) and "H2C" is
    // the company; index 20 is the trimmed statement remark, and index 27 is "N" where the HMO
    // form has the letterhead flag.
    const std::vector<Ex> secondHMO{
        "ID",   "HADDR", "NAME",  "PADDR", "H2A",      "H2C",  "HN",  "ADATE", "DDATE",
        "ROOM", "1500",  "ATIME", "DTIME", I0,         "USER", "H2A", "AGE",   "N",
        "DR",   "",      "open",  "E1",    "TIN",      "TEL",  "PC",  "BUT",   Ex::real(150),
        "N",    "BDATE", "BTIME", "MT",    "1,500.00", "CN"};
    expectList(parameterList(ParameterList::TabularHMO2, c), secondHMO, "second HMO");

    soa::CallValues company2 = c;
    // Slot 1 picks that slot's account "A1" and company "S1" for indexes 1 and 5; the 19-entry
    // list carries the room rate as text at 10 and a double 1500 at 16.
    company2.slot = 1;
    expectList(parameterList(ParameterList::PerAccount, company2),
               {"ID", "A1", "HADDR", "NAME", "PADDR", "S1", "HN", "ADATE", "DDATE", "ROOM", "1500",
                "ATIME", "DTIME", "USER", "BDATE", "BTIME", Ex::real(1500), "TIN", "TEL"},
               "per account");
}

TEST(ParameterLists, SubreportsWithMoreThanTheAdmission) {
    soa::CallValues c = fixture();
    // Block and block package differ only in the final flag, "N" against "Y".
    expectList(subreportList(SubreportList::Block, c), {"ID", "TAG", "N", "E1", "Y", "N"}, "block");
    expectList(subreportList(SubreportList::BlockPackage, c), {"ID", "TAG", "N", "E1", "Y", "Y"},
               "block package");
    expectList(subreportList(SubreportList::MultipleHospitalBill, c), {"ID", "TAG", "N", "E1", "Y"},
               "multiple hospital bill");
    // The doctors'-fee part lists the other payers, the statement's own account left out.
    expectList(subreportList(SubreportList::MultipleMedicalFee, c),
               {"ID", "TAG", "N", "E1", "S3", "S0", "S1", "S2", "S4", "S5", Ex::real(1000),
                Ex::real(100), Ex::real(200), Ex::real(0), Ex::real(400), Ex::real(500), "Y"},
               "multiple medical fee, no account chosen");
    // Choosing slot 0's account removes that slot: names shift left to S3, S1, S2, S4, S5 with ""
    // padding the sixth place, and amounts follow as 1000, 200, 0, 400, 500 with 0 padding, so
    // both runs stay six long.
    c.in.selectedAccount = "A0";
    expectList(subreportList(SubreportList::MultipleMedicalFee, c),
               {"ID", "TAG", "N", "E1", "S3", "S1", "S2", "S4", "S5", "", Ex::real(1000),
                Ex::real(200), Ex::real(0), Ex::real(400), Ex::real(500), Ex::real(0), "Y"},
               "multiple medical fee");
    // Slot 1 is left out of the per-account list the same way: its name S1 and amount 200 drop,
    // and "" and 0 pad the ends; 14 entries with no tag or flags.
    c.slot = 1;
    expectList(subreportList(SubreportList::PerAccountMedicalFee, c),
               {"ID", "", "S3", "S0", "S2", "S4", "S5", "", Ex::real(1000), Ex::real(100),
                Ex::real(0), Ex::real(400), Ex::real(500), Ex::real(0)},
               "per-account medical fee");
}

} // namespace

namespace {

// The values only the patient statements and reports read, added to the common fixture.
soa::CallValues patientFixture() {
    soa::CallValues c = fixture();
    // AccountViewing expects this text verbatim at index 5, next to the plain company.
    c.in.accountText = "TAG - ACME";
    c.in.hospNumText = " HN ";
    c.in.totalHospBill = "9,000.00";
    c.in.amountPayments = "1,000.00";
    // Three name boxes with an empty last one: the notice and welcome letter expect the surname, a
    // comma and space, the given name, then a trailing space for the empty box.
    c.in.nameBoxes = {"DELA CRUZ", "JUAN", ""};
    c.revenueId = "LAB";
    c.noticeDate = "tomorrow";
    c.accountName = "ACC";
    c.accountAddress = "ACCADDR";
    c.today = "03/05/2023";
    c.soaAccountNum = "HMOACC";
    c.soaAccountName = "HMONAME";
    // Padded on purpose: in DetailedHMO slot 0's amount 100 becomes 0, so the account list is
    // trimmed before it is matched against slot names.
    c.in.accountList = " S0 ";
    return c;
}

TEST(ParameterLists, PatientStatementsAndReportsPassTheirListsInOrder) {
    const soa::CallValues c = patientFixture();
    const std::vector<Ex> ledger{"ID",    "TAG",   "HADDR", "NAME",  "PADDR",       "ACME",
                                 "HN",    "ADATE", "DDATE", "ROOM",  "1500",        "ATIME",
                                 "DTIME", "USER",  "BDATE", "BTIME", Ex::integer(999), "TIN",
                                 "TEL",   "DR",    "PC",    "Y"};
    // No-cancellation joins the companies like the department ledger and forces index 21 to "Y";
    // here that equals the letterhead, and the visit test shows the difference.
    std::vector<Ex> noCancellation = ledger;
    noCancellation[5] = "ACME/BETA HMO";
    noCancellation[21] = "Y";
    // Department keeps 16 ledger entries, then revenueId "LAB", a double 1500, hospital TIN and
    // phone, and the period dates; the HP variant below drops the two dates.
    std::vector<Ex> department(ledger.begin(), ledger.begin() + 16);
    department.insert(department.end(), {"LAB", Ex::real(1500), "TIN", "TEL", "SD", "ED"});
    // Each row pairs a variant with its whole expected list; the name tags failure messages.
    const struct {
        ParameterList list;
        std::vector<Ex> values;
        const char* name;
    } cases[] = {
        {ParameterList::LedgerNoCancellation, noCancellation, "no cancellation"},
        {ParameterList::LedgerExecutivePlan, {ledger.begin(), ledger.begin() + 21}, "executive"},
        {ParameterList::LedgerDepartment, department, "specific department"},
        {ParameterList::LedgerDepartmentHP, {department.begin(), department.begin() + 20}, "HP"},
        {ParameterList::LedgerOriginal, {"ID", "Y"}, "original"},
        {ParameterList::AccountViewing,
         {"ID", "U", "HADDR", "NAME", "PADDR", "TAG - ACME", "ACME", "HN", "ADATE", "DDATE", "ROOM",
          "1500", "ATIME", "DTIME", "BDATE", "BTIME"},
         "account viewing"},
        {ParameterList::PackageDeal, {ledger.begin(), ledger.begin() + 19}, "package deal"},
        {ParameterList::AdmissionOnly, {"ID"}, "package breakdown"},
        {ParameterList::AdmissionAndName, {"ID", "NAME"}, "histories"},
        {ParameterList::ConfinementBalances,
         {"HN", "HADDR", "NAME", "PADDR", "", "FALSE"},
         "confinement balances"},
        {ParameterList::PendingRequests, {"ID", "HADDR"}, "pending requests"},
        {ParameterList::Medicines,
         {"ID", "HADDR", "NAME", "PADDR", "TAG", "ACME", "HN", "ADATE", "DDATE", "ROOM", "1500",
          "ATIME", "DTIME", "BDATE", "BTIME", "USER", Ex::real(1500), "TIN", "TEL"},
         "medicines"},
        {ParameterList::AdmissionAsShown, {"IDTXT"}, "orders"},
        {ParameterList::OldAccounts, {"HN", "HADDR", "ACC", "ACCADDR", "P"}, "old accounts"},
        {ParameterList::HospitalAddress, {"HADDR"}, "closed bills"},
        {ParameterList::CashBasisNotice,
         {"DELA CRUZ, JUAN ", "IDTXT", "ROOM", "tomorrow", "9,000.00", "1,000.00"},
         "cash basis notice"},
        {ParameterList::WelcomeLetter, {"DELA CRUZ, JUAN ", "IDTXT", "ROOM"}, "welcome"},
        {ParameterList::SeniorCitizen, {"ID", "TAG", "CF", "NAME", "03/05/2023"}, "SC form"},
        // Slot amounts (3,0,1,2,4,5) = 1,000.00, 100, 200, "", 400, 500; S0 is in the chooser.
        {ParameterList::DetailedHMO,
         {"ID",         "HMOACC",       "HADDR",     "NAME",        "PADDR",     "TAG",
          "ACME",       "HN",           "ADATE",     "DDATE",       "ROOM",      "ATIME",
          "DTIME",      "USER",         "AGE",       "DR",          "TIN",       "TEL",
          "HMONAME",    "S3",           "S0",        "S1",          "S2",        "S4",
          "S5",         Ex::real(1000), Ex::real(0), Ex::real(200), Ex::real(0), Ex::real(400),
          Ex::real(500)},
         "detailed HMO"},
    };
    // Every row is checked even after a failure, since expectList uses EXPECT for elements.
    for (const auto& test : cases)
        expectList(parameterList(test.list, c), test.values, test.name);
}

// A visit's inputs: no room rate, no remark, the kept slots and the partition master's names.
soa::CallValues visitFixture() {
    soa::CallValues c = fixture();
    // Cleared so the visit lists show the plain company "ACME" where admission lists joined two.
    c.in.secondCompany.clear();
    // Leading spaces: the patients ledger expects "DRBOX", so this box is trimmed.
    c.in.attendingDrBox = "  DRBOX";
    c.in.keptSlotCompany = {"K0", "K1", "K2", "K3", "K4", "K5"};
    c.in.keptSlotAccount = {"KA0", "KA1", "KA2", "KA3", "KA4", "KA5"};
    // Numbers rather than texts, unlike slotAmount; the per-slot fee list returns them as doubles.
    c.in.keptSlotAmount = {10, 11, 12, 13, 14, 15};
    c.in.primaryCompany = "PRIM";
    c.in.accountNames = {"N1", "N2", "N3", "N4", "N5"};
    c.masterPrimaryCompany = "MPC";
    c.soaAccountNum = "SAN";
    c.soaAccountName = "SANAME";
    c.revenueId = "RV";
    // "F" instead of "Y" separates the letterhead from the lists' fixed "Y" values.
    c.letterhead = "F";
    // Selects kept slot 4: "K4" and "KA4" in the per-slot list, and a blank in its fee subreport.
    c.slot = 4;
    return c;
}

TEST(ParameterLists, EachVisitVariantPassesItsListInOrder) {
    const soa::CallValues c = visitFixture();
    const Ex R = Ex::real(1500);
    // The credit limit as typed: the " open " remark changes nothing.
    const std::vector<Ex> ledger{"ID",    "TAG",   "HADDR", "NAME", "PADDR", "ACME", "HN",  "ADATE",
                                 "DDATE", "ROOM",  "1500",  "ATIME", "DTIME", "USER", "BDATE", "BTIME",
                                 R,       "TIN",   "TEL",   "DR",   "PC",    "F"};
    std::vector<Ex> byDate(ledger.begin(), ledger.begin() + 21);
    byDate.insert(byDate.end(), {"USER", "F"});
    std::vector<Ex> noCancellation = ledger;
    // Index 21 is "Y" though the letterhead is "F", so this variant always passes "Y" there.
    noCancellation[21] = "Y";
    // Visit department lists put "OPD" where the room rate was, revenueId "RV" at 16 and an Int 0
    // at 17.
    const std::vector<Ex> department{"ID",   "TAG",   "HADDR", "NAME",  "PADDR", "ACME", "HN",
                                     "ADATE", "DDATE", "ROOM", "OPD",   "ATIME", "DTIME", "USER",
                                     "BDATE", "BTIME", "RV",   I0,      "TIN",   "TEL"};
    // 34 entries like the admission tabular list, but the first guarantor (6), bill-up-to (26) and
    // credit limit (32) are blank and the hourly rate is the Int 0 at 27.
    const std::vector<Ex> columns{
        "ID",  "HADDR", "NAME", "PADDR", "TAG",   "ACME",  "",      "HN",    "ADATE",
        "DDATE", "ROOM", "1500", "ATIME", "DTIME", I0,     "SOAU",  "TAG",   "AGE",
        "N",   "DR",    "",     "REM",   "E1",    "TIN",   "TEL",   "PC",    "",
        I0,    "F",     "BDATE", "BTIME", "MT",   "",      "CN"};
    std::vector<Ex> columnsHMO = columns;
    // The HMO columns differ only at index 15, which carries the login user.
    columnsHMO[15] = "USER";
    const std::vector<Ex> shortList{"ID",    "HADDR", "NAME", "PADDR", "TAG",   "ACME",  "HN",
                                    "ADATE", "DDATE", "ROOM", "1500",  "ATIME", "DTIME", I0,
                                    "USER",  "TAG",   "AGE",  "N",     "DR",    "",      "REM",
                                    "E1",    "TIN",   "TEL",  "PC",    "SVC"};
    // Package columns take the first 25 short-list entries, then a blank, an Int 0 and the
    // letterhead.
    std::vector<Ex> packageColumns(shortList.begin(), shortList.begin() + 25);
    packageColumns.insert(packageColumns.end(), {"", I0, "F"});
    // The short package form keeps 22 entries and skips the hospital TIN and phone before "PC" and
    // "SVC".
    std::vector<Ex> packageShort(shortList.begin(), shortList.begin() + 22);
    packageShort.insert(packageShort.end(), {"PC", "SVC"});
    // Like the admission multiple list, but the master primary company "MPC" and the five
    // accountNames fill the six name places.
    const std::vector<Ex> multiple{
        "ID",   "HADDR", "NAME",  "PADDR",       "SEL",          "CBO",          "",
        "HN",   "ADATE", "DDATE", "ROOM",        "1500",         "ATIME",        "DTIME",
        I0,     "USER",  "TAG",   "AGE",         "Y",            "DR",           "",
        "REM",  "E1",    "TIN",   "TEL",         "",             "MPC",          "N1",
        "N2",   "N3",    "N4",    "N5",          Ex::real(3),    Ex::real(10),   Ex::real(11),
        Ex::real(12), Ex::real(14), Ex::real(15), "F",          "DISC",         "BDATE"};
    // Unlike the admission second-HMO list, the tag stays "TAG" with only the company replaced by
    // "H2C"; the remark and credit limit are blank and index 27 is "".
    const std::vector<Ex> secondHMO{
        "ID",    "HADDR", "NAME", "PADDR", "TAG",   "H2C",   "HN",   "ADATE", "DDATE",
        "ROOM",  "1500",  "ATIME", "DTIME", I0,     "USER",  "TAG",  "AGE",   "N",
        "DR",    "",      "",     "E1",    "TIN",   "TEL",   "PC",   "",      I0,
        "",      "BDATE", "BTIME", "MT",   "",      "CN"};
    // The statement account number and name come from soaAccountNum and soaAccountName; primary
    // company and account names replace the slot names, and shares follow as doubles.
    const std::vector<Ex> detailedHMO{
        "ID",   "SAN",  "HADDR", "NAME",  "PADDR",      "TAG",        "ACME",       "HN",
        "ADATE", "DDATE", "ROOM", "ATIME", "DTIME",     "USER",       "AGE",        "DR",
        "TIN",  "TEL",  "SANAME", "PRIM", "N1",         "N2",         "N3",         "N4",
        "N5",   Ex::real(3), Ex::real(10), Ex::real(11), Ex::real(12), Ex::real(14), Ex::real(15)};
    // Slot 3's box unrounded, the others rounded, none named "CBO".
    const std::vector<Ex> patientsLedger{
        "ID",   "HADDR", "NAME",  "PADDR", "SAN",  "CBO",  "HN",   "ADATE", "DDATE", "ROOM",
        "1500", "ATIME", "DTIME", I0,      "SOAU", "SAN",  "AGE",  "Y",     "DRBOX", "",
        "REM",  "E1",    "TIN",   "TEL",   "",     "S3",   "S0",   "S1",    "S2",    "S4",
        "S5",   Ex::real(1000), Ex::real(100), Ex::real(200), Ex::real(0), Ex::real(400),
        Ex::real(500), "N"};
    // 20 entries for kept slot 4, with "OPD", a blank room rate, an Int 0 and the user's "POS"
    // last.
    const std::vector<Ex> perSlot{"ID",    "K4",   "HADDR", "NAME",  "PADDR", "KA4", "HN",
                                  "ADATE", "DDATE", "OPD",  "",      "ATIME", "DTIME", "USER",
                                  "BDATE", "BTIME", I0,     "TIN",   "TEL",   "POS"};
    struct Case {
        ParameterList list;
        std::vector<Ex> values;
        const char* name;
    };
    const Case cases[] = {
        {ParameterList::VisitLedgerByDate, byDate, "by date"},
        {ParameterList::VisitLedger, ledger, "by department and user"},
        {ParameterList::VisitNoCancellation, noCancellation, "no cancellation"},
        {ParameterList::VisitExecutivePlan, std::vector<Ex>(ledger.begin(), ledger.begin() + 21),
         "executive plan"},
        {ParameterList::VisitDepartment, department, "specific department"},
        {ParameterList::VisitColumns, columns, "columns"},
        {ParameterList::VisitColumnsHMO, columnsHMO, "HMO columns"},
        {ParameterList::Short, shortList, "short"},
        {ParameterList::VisitPackageColumns, packageColumns, "package columns"},
        {ParameterList::VisitPackageColumnsShort, packageShort, "package columns, short"},
        {ParameterList::VisitMultipleCompany, multiple, "multiple company"},
        {ParameterList::VisitSecondHMO, secondHMO, "second HMO"},
        {ParameterList::VisitDetailedHMO, detailedHMO, "HMO statement"},
        {ParameterList::VisitPatientsLedger, patientsLedger, "patients ledger"},
        {ParameterList::VisitPerSlot, perSlot, "per slot"},
    };
    for (const auto& test : cases)
        expectList(parameterList(test.list, c), test.values, test.name);
    // Names follow the S3, S0, S1, S2, S4, S5 order mapped to kept slots 3, 0, 1, 2, 4, 5; slot 4
    // is blanked in place rather than removed, leaving "" and an Int 0 where its account and
    // amount would be.
    expectList(subreportList(SubreportList::VisitPerSlotMedicalFee, c),
               {"ID", "", "KA3", "KA0", "KA1", "KA2", "", "KA5", Ex::real(13), Ex::real(10),
                Ex::real(11), Ex::real(12), I0, Ex::real(15)},
               "per slot fees");
}

TEST(ParameterLists, VisitPhicListsCarryTheDerivedTexts) {
    soa::CallValues c = visitFixture();
    // Without a separator: both PHIC lists expect "15,000.00", so it is parsed and reformatted.
    c.in.creditLimit = "15000";
    // An empty discharge date stays "" at index 8 of the summary, while the split list shows the
    // billing date and time at 8 and 12.
    c.in.dcrDate.clear();
    c.in.dcrTime = " ";
    // The split joins the non-blank names, trimmed, each followed by ";": " ACME ", "BETA",
    // "PERSONAL" give "ACME;BETA;PERSONAL;", and empty or all-space entries are skipped.
    c.in.slotCompany = {" ACME ", "", "BETA", "PERSONAL", "  ", ""};
    // Replaces the patient address at index 3 in both PHIC lists.
    c.memberAddress = "MADDR";
    c.footerFlag = "Y";
    const std::vector<Ex> summary{"ID",    "HADDR", "NAME", "MADDR", "TAG",  "ACME",      "HN",
                                  "ADATE", "",      "OPD",  "1500",  "ATIME", " ",        I0,
                                  "USER",  "TAG",   "AGE",  "N",     "DR",   "15,000.00", "",
                                  "E1",    "TIN",   "TEL",  "PC",    "Y",    "BDATE",     "BTIME"};
    expectList(parameterList(ParameterList::VisitPHICSummary, c), summary, "PHIC summary");
    const std::vector<Ex> split{"ID",    "HADDR", "NAME", "MADDR", "TAG",   "ACME;BETA;PERSONAL;",
                                "HN",    "ADATE", "BDATE", "ROOM", "0",     "ATIME",
                                "BTIME", I0,      "USER",  "TAG",  "AGE",   "N",
                                "DR",    "15,000.00", "REM", "E1", "TIN",   "TEL",
                                "PC",    "Y"};
    expectList(parameterList(ParameterList::VisitPHICSplit, c), split, "PHIC split");
}

} // namespace
