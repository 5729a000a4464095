/*
 * Tests the certificate rules and list builders in notices without touching a database, using rows
 * built in memory as db::Recordset. They cover the text form in which amounts are sent, the form
 * in which they are listed and recalled, the report file, caption and parameters of each kind, the
 * stored procedure and arguments built from window state, what a search pick copies into the
 * window, and the search grids' layouts and rows. Kinds 1 and 2 use ProcedureCertificate, kinds 3
 * and 4 AdmissionCertificate.
 */
#include "db/recordset.h"
#include "notices/certificate_lists.h"
#include "notices/certificate_rules.h"

#include <gtest/gtest.h>

using namespace notices;

namespace {

// The transaction date every save call is expected to pass through unchanged.
const QDateTime kDate(QDate(2023, 3, 5), QTime(0, 0));

// Spaces and thousands commas are dropped, the whole part is padded to at least two digits and the
// decimals to exactly two, e.g. "0.5" gives "00.50" and "1,500.5" gives "1500.50"; seven whole
// digits pass as they are.
TEST(CertificateRules, AmountsAndRatesAreSentWithTwoIntegerDigitsAndTwoDecimals) {
    const struct {
        const char* typed;
        const char* sent;
    } cases[] = {
        {"5", "05.00"},         {"0.5", "00.50"},
        {"1,500.5", "1500.50"}, {"1234567", "1234567.00"},
        {"12,000", "12000.00"},
        {" 7 ", "07.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sentAmount(c.typed), std::optional<QString>(c.sent)) << c.typed;
    // A lone comma, a sign, exponent notation, commas outside thousands groups, a ten-digit whole
    // part and a third decimal all give nullopt.
    for (const char* typed : {"", "abc", "12abc", ",", "-5", "1e20", "1,2,3", "1000000000",
                              "0.125"})
        EXPECT_EQ(sentAmount(typed), std::nullopt) << typed;
}

TEST(CertificateRules, ListedAmountsHaveOneIntegerDigitAndComeBackInTheSentForm) {
    // Both patterns give the same text, with at least one whole digit; a null value lists as
    // empty.
    for (const QString& pattern : {QStringLiteral("#####0.00"), QStringLiteral("#######0.00")}) {
        EXPECT_EQ(listedAmount(1500, pattern), "1500.00");
        EXPECT_EQ(listedAmount(5, pattern), "5.00");
        EXPECT_EQ(listedAmount(0.5, pattern), "0.50");
        EXPECT_EQ(listedAmount(1234567.891, pattern), "1234567.89");
        EXPECT_EQ(listedAmount(QVariant(), pattern), "");
    }
    // recalledAmount pads a listed amount to the sent form, "5.00" giving "05.00"; wider amounts
    // and empty text come back unchanged.
    EXPECT_EQ(recalledAmount("5.00"), "05.00");
    EXPECT_EQ(recalledAmount("1500.00"), "1500.00");
    EXPECT_EQ(recalledAmount(""), "");
}

// Each row gives a kind, its report file and caption, the expected parameters for number "17" and
// the given signer, and its subreport.
TEST(CertificateRules, EachKindPrintsItsOwnReportWithItsParameterOrder) {
    const struct {
        int kind;
        const char* file;
        const char* caption;
        QVariantList parameters;
        const char* subreport;
    } cases[] = {
        {1, "PCSOCert1.rpt", "PCSO Package/Procedure Certificate", {"17", "ANA P. REYES", 1}, ""},
        {2, "PCSOMRICert.rpt", "PCSO MRI Certificate", {"17", "ANA P. REYES", 2}, ""},
        {3,
         "PCSOCertRoom.rpt",
         "PCSO Certificate",
         {"17", 3, "ANA P. REYES"},
         "PCSOCertRoomAtty.rpt"},
        {4, "PCSOCertDrug.rpt", "PCSO Certificate", {"17", 4, "ANA P. REYES"}, ""},
    };
    for (const auto& c : cases) {
        const CertificateReport chosen = certificateReport(c.kind, "17", "ANA P. REYES");
        EXPECT_EQ(chosen.file, c.file);
        EXPECT_EQ(chosen.caption, c.caption);
        EXPECT_EQ(chosen.parameters, c.parameters) << c.kind;
        // The kind travels as a whole number, the certificate number as text.
        const int kindAt = c.kind <= 2 ? 2 : 1;
        EXPECT_EQ(chosen.parameters[kindAt].typeId(), QMetaType::Int);
        EXPECT_EQ(chosen.parameters[0].typeId(), QMetaType::QString);
        // Only kind 3 has a subreport, and it gets the report's own parameters; the others get an
        // empty parameter list.
        EXPECT_EQ(chosen.subreport, c.subreport);
        EXPECT_EQ(chosen.subreportParameters,
                  chosen.subreport.isEmpty() ? QVariantList() : c.parameters);
    }
}

// A window still labelled NEW sends "0", on which the store assigns a new number; a recalled
// number is sent as it stands.
TEST(CertificateRules, ANewCertificateSendsNumberZeroARecalledOneItsOwn) {
    EXPECT_EQ(sentNumber("NEW"), "0");
    EXPECT_EQ(sentNumber("17"), "17");
}

// Arguments follow the procedure's order: the rate "2,500" is parsed to the double 2500.0, and the
// list ends with user id, sent number and kind as text.
TEST(CertificateRules, SaveArgumentsOfEachKindFromTheWindowState) {
    AdmissionCertificate room{"NEW",     "812",   "MARIA D'SOUZA", "03/01/2023", "301", "2,500",
                              "PRIVATE", "SUITE", "ALBUMIN",       "PCSO",       kDate};
    const auto roomSave = saveCall(room, 3, "E77");
    ASSERT_TRUE(roomSave);
    EXPECT_EQ(roomSave->procedure, "Billing..sp_Billing_SaveRoomCert");
    EXPECT_EQ(roomSave->arguments, QVariantList({"812", "03/01/2023", "301", 2500.0, "PRIVATE",
                                                 "SUITE", "PCSO", kDate, "E77", "0", "3"}));
    EXPECT_EQ(roomSave->arguments[3].typeId(), QMetaType::Double);
    EXPECT_EQ(roomSave->arguments[7].typeId(), QMetaType::QDateTime);

    // The same window as a drug certificate: no room field, whatever the room boxes hold.
    const auto drugSave = saveCall(room, 4, "E77");
    ASSERT_TRUE(drugSave);
    EXPECT_EQ(drugSave->procedure, "Billing..sp_Billing_SaveDrugCert");
    EXPECT_EQ(drugSave->arguments,
              QVariantList({"812", "03/01/2023", "ALBUMIN", "PCSO", kDate, "E77", "0", "4"}));
    // An unreadable rate refuses only the room save, since a drug save sends no rate.
    room.rate = "abc";
    EXPECT_TRUE(saveCall(room, 4, "E77")) << "a drug certificate has no numeric field";
    EXPECT_FALSE(saveCall(room, 3, "E77"));

    // Procedure arguments: the three names, procedure, amount as a double, company, date, user,
    // number and kind.
    ProcedureCertificate mri{"NEW", "DELA CRUZ", "JUAN", "P", "MRI BRAIN", "12,000", "PCSO", kDate};
    const auto mriSave = saveCall(mri, 2, "E77");
    ASSERT_TRUE(mriSave);
    EXPECT_EQ(mriSave->procedure, "Billing..sp_Billing_SaveProcCert");
    EXPECT_EQ(mriSave->arguments, QVariantList({"DELA CRUZ", "JUAN", "P", "MRI BRAIN", 12000.0,
                                                "PCSO", kDate, "E77", "0", "2"}));
    mri.number = "17";
    mri.amount = "0.13";
    // "0.13" becomes the double 0.13 and the recalled number "17" is passed through.
    EXPECT_EQ(saveCall(mri, 1, "E77")->arguments[4], 0.13);
    EXPECT_EQ(saveCall(mri, 1, "E77")->arguments[8], "17");
    // Blank, letters, trailing letters and a third decimal each make saveCall return nothing.
    for (const char* amount : {"", "abc", "12abc", "0.125"}) {
        mri.amount = amount;
        EXPECT_FALSE(saveCall(mri, 1, "E77")) << amount;
    }
}

// Every value differs from pickedRow, so the test can see which fields a pick replaced.
AdmissionCertificate filledWindow() {
    return {"NEW",  "700",        "OLD NAME", "01/01/2023",  "101", "05.00",
            "WARD", "OLD UNROOM", "OLD DRUG", "OLD COMPANY", kDate};
}

// In order: record number, admission id, patient name, confinement date, room, drug, listed rate,
// room type, unavailable room, company and stored date.
AdmissionPick pickedRow() {
    return {"42",
            "812",
            "D'SOUZA, MARIA L",
            "03/01/2023",
            "201",
            "ALBUMIN",
            "5.00",
            "A",
            "SUITE",
            "PCSO",
            QDateTime(QDate(2023, 3, 4), QTime(15, 20))};
}

// In patient mode a pick fills only the admission fields, plus room, rate and type for kind 3; in
// certificate mode it also sets number, company, date and the kind's own field. The rate arrives
// as "05.00" from the listed "5.00".
TEST(CertificateRules, APickCopiesWhatItsModeAndKindHandBack) {
    struct Case {
        bool patientMode;
        int kind;
        AdmissionCertificate expected;
    };
    const AdmissionPick pick = pickedRow();
    AdmissionCertificate patientRoom = filledWindow();
    patientRoom.idNum = "812";
    patientRoom.pxName = "D'SOUZA, MARIA L";
    patientRoom.confinementDate = "03/01/2023";
    patientRoom.room = "201";
    patientRoom.rate = "05.00";
    patientRoom.roomType = "A";
    AdmissionCertificate patientDrug = filledWindow();
    patientDrug.idNum = "812";
    patientDrug.pxName = "D'SOUZA, MARIA L";
    patientDrug.confinementDate = "03/01/2023";
    AdmissionCertificate certRoom = patientRoom;
    certRoom.number = "42";
    certRoom.unRoom = "SUITE";
    certRoom.company = "PCSO";
    certRoom.date = pick.transDate;
    AdmissionCertificate certDrug = patientDrug;
    certDrug.number = "42";
    certDrug.drug = "ALBUMIN";
    certDrug.company = "PCSO";
    certDrug.date = pick.transDate;
    const Case cases[] = {
        {true, 3, patientRoom}, {true, 4, patientDrug}, {false, 3, certRoom}, {false, 4, certDrug}};
    for (const Case& c : cases) {
        AdmissionCertificate window = filledWindow();
        copyPick(window, pick, c.patientMode, c.kind);
        const auto fields = [](const AdmissionCertificate& a) {
            return QStringList{a.number,
                               a.idNum,
                               a.pxName,
                               a.confinementDate,
                               a.room,
                               a.rate,
                               a.roomType,
                               a.unRoom,
                               a.drug,
                               a.company,
                               a.date.toString(Qt::ISODate)};
        };
        EXPECT_EQ(fields(window), fields(c.expected)) << c.patientMode << " " << c.kind;
    }

    // A default pick, as an empty choice hands back, leaves the window unchanged.
    AdmissionCertificate untouched = filledWindow();
    copyPick(untouched, {}, false, 3);
    EXPECT_EQ(untouched.idNum, "700");
    EXPECT_EQ(untouched.drug, "OLD DRUG");
}

// A procedure pick replaces every field, turning the listed amount "5.00" into "05.00" and taking
// the stored date.
TEST(CertificateRules, AProcedurePickReplacesEveryFieldAndNoPickChangesNothing) {
    ProcedureCertificate window{"NEW", "A", "B", "C", "D", "1.00", "E", kDate};
    copyPick(window, {});
    EXPECT_EQ(window.lastName, "A");
    const QDateTime stored(QDate(2023, 3, 4), QTime(15, 20));
    copyPick(window, {"9", "D'SOUZA", "MARIA", "L", "CT SCAN", "5.00", "PCSO", stored});
    EXPECT_EQ(window.number, "9");
    EXPECT_EQ(window.lastName, "D'SOUZA");
    EXPECT_EQ(window.amount, "05.00");
    EXPECT_EQ(window.date, stored);
}

TEST(CertificateLists, TheFourLayoutsOfTheAdmittedPatientsSearch) {
    // Lists every column after 0 that has a positive width as "index width title".
    const auto visible = [](const GridLayout& layout) {
        QStringList shown;
        for (int c = 1; c < layout.size(); ++c)
            if (layout[c].width > 0)
                shown
                    << QStringLiteral("%1 %2 %3").arg(c).arg(layout[c].width).arg(layout[c].title);
        return shown;
    };
    const QStringList patient{"2 1500 Adm. #", "3 3500 Patient Name", "4 2500 Confinement Date"};
    const QStringList roomColumns{"5 1500 Room", "6 2000 Room Rate", "7 2500 Room Type"};
    const QStringList closing{"9 4500 Company", "10 1500 Transaction Date"};
    EXPECT_EQ(visible(admissionLayout(3, true)), patient + roomColumns);
    EXPECT_EQ(visible(admissionLayout(3, false)),
              QStringList{"1 1000 Record #"} + patient + roomColumns +
                  QStringList{"8 2000 Unavailable Room"} + closing);
    EXPECT_EQ(visible(admissionLayout(4, true)), patient);
    EXPECT_EQ(visible(admissionLayout(4, false)), QStringList{"1 1000 Record #"} + patient +
                                                      QStringList{"5 5000 Unavailable Drug"} +
                                                      closing);
    // Every admission layout has 11 columns, and column 0 is 250 wide in each of them.
    for (const bool patientMode : {true, false})
        for (const int kind : {3, 4}) {
            EXPECT_EQ(admissionLayout(kind, patientMode).size(), 11);
            EXPECT_EQ(admissionLayout(kind, patientMode)[0].width, 250);
        }

    const GridLayout procedures = procedureCertificateLayout();
    QList<int> widths;
    for (const GridColumn& c : procedures)
        widths << c.width;
    // The procedure layout has ten columns; column 9 has zero width, matching the hidden user-id
    // column of the search window.
    EXPECT_EQ(widths, QList<int>({250, 1000, 1500, 2000, 1500, 4000, 1500, 4500, 1500, 0}));
    EXPECT_EQ(procedures[5].title, "Procedure");
    EXPECT_EQ(procedures[8].title, "Transaction Date");
}

// Null middle name, amount and date list as empty text, the amount 5 lists as "5.00", and the user
// id sits in column 9.
TEST(CertificateLists, RowsKeepTheStoredDateAndListNullsAsEmpty) {
    db::Recordset rows(
        {"RecordCount", "LastName", "FirstName", "MiddleName", "ProcName", "Amount", "Company",
         "TransDate", "UserId"},
        {{7, "D'SOUZA", "MARIA", QVariant(), "CT", 5, "PCSO", "2023-03-04 15:20:00", "1001"},
         {8, "CRUZ", "ANA", "B", "MRI", QVariant(), QVariant(), QVariant(), "1002"}});
    const QVector<GridRow> listed = procedureCertificateRows(rows);
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0][4].text, "");
    EXPECT_EQ(listed[0][6].text, "5.00");
    EXPECT_EQ(listed[0][9].text, "1001");
    EXPECT_EQ(listed[1][6].text, "");
    EXPECT_EQ(listed[1][8].text, "");
    // The pick parses the listed date text back into the stored instant.
    const ProcedurePick pick = procedurePickOf(listed[0]);
    EXPECT_EQ(pick.recordCount, "7");
    EXPECT_EQ(pick.transDate, QDateTime(QDate(2023, 3, 4), QTime(15, 20)));
    // An empty ten-column row, like the blank row of an empty search, gives an empty number and an
    // invalid date.
    EXPECT_EQ(procedurePickOf(GridRow(10)).recordCount, "");
    EXPECT_FALSE(procedurePickOf(GridRow(10)).transDate.isValid());

    // A patient-mode room row lists the rate 1500 as "1500.00" and hands back no record number.
    db::Recordset patients(
        {"IDNum", "PxName", "ConfinementDate", "RoomID", "RoomRate", "RoomClass"},
        {{"812", "D'SOUZA, MARIA L", "03/01/2023", "201", 1500, "A"}});
    const AdmissionPick patient = admissionPickOf(admissionRows(patients, 3, true)[0], 3, true);
    EXPECT_EQ(patient.roomRate, "1500.00");
    EXPECT_EQ(patient.room, "201");
    EXPECT_EQ(patient.roomType, "A");
    EXPECT_EQ(patient.recordCount, "");
    EXPECT_EQ(admissionPickOf(GridRow(11), 3, false).idNum, "");
}

} // namespace
