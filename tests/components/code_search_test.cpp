/*
 * Exercises clsCodeSearch's pick lists against a test database seeded with one or a few rows per
 * lookup table. Each test scripts the modal pick-list dialog through ScriptedResponder, calls
 * SearchListing with a list kind and an optional criterion, and then reads the record member that
 * kind fills. SearchListing returns true only when an entry is chosen. A cancelled list, a list
 * filtered to nothing, an empty list or an unknown kind returns false and leaves the records as
 * they were. The fixture constructor seeds the tables and hands the connection to the search
 * before any test runs.
 */
#include "components/code_search.h"
#include "data_folder.h"
#include "pick_list.h"
#include "ui/scripted_responder.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

class CodeSearch : public testkit::DatabaseTest {
protected:
    CodeSearch() {
        // Two towns share the "SAN" prefix, so typed text has to narrow the list: "SAN P" leaves
        // only 4027 and "SAN I" leaves only 4000.
        db.execute("INSERT INTO Build_File..tbcoAddress (ZipCode, Town, Province) VALUES "
                   "('4000', 'SAN ISIDRO', 'LAGUNA'), ('4027', 'SAN PEDRO', 'LAGUNA')");
        db.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName) VALUES "
                   "('D001', 'RAMOS', 'LUIS')");
        db.execute("INSERT INTO Build_File..tbcoReligion VALUES ('RC', 'ROMAN CATHOLIC')");
        db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company) VALUES "
                   "('C0001', 'ACME CORPORATION')");
        db.execute("INSERT INTO Build_File..tbcoNationality VALUES ('FIL', 'FILIPINO')");
        db.execute("INSERT INTO Build_File..tbcoStation VALUES ('ER', 'EMERGENCY ROOM')");
        db.execute("INSERT INTO Build_File..tbcoCivilStatus VALUES ('M', 'MARRIED')");
        // Each of the nine sections gets one exam, with ExamID "<section>-1" and description
        // "<section> EXAM", so the exam kinds can be told apart by section. RateB is left unset,
        // and the rate strings below read it as 0.00.
        for (const char* section : {"AU", "CT", "HS", "LB", "NU", "PT", "PA", "US", "XR"})
            db.execute("INSERT INTO Build_File..tbcoExamination (SectionID, ExamID, Description, "
                       "RateA, RateC, RateH) VALUES (?, ?, ?, 100, 300.5, 800)",
                       {section, QStringLiteral("%1-1").arg(section),
                        QStringLiteral("%1 EXAM").arg(section)});
        // Other revenues exist only for sections LB and XR, so section CT has none to list.
        db.execute("INSERT INTO Build_File..tbcoOtherRevenue (RevenueID, ItemID, Description, "
                   "RateA, RateB) VALUES ('LB', 'LBSERV', 'SERVICE FEE', 50, 60), "
                   "('XR', 'XRFILM', 'EXTRA FILM', 70, 80)");
        search.setConnection(db);
        search.setSearchMode(true);
    }

    // Scripts the pick list: types `text` into its search box and picks the first entry.
    void pickFirst(const QString& text = {}) {
        // The lambda copies text because it runs only later, when SearchListing opens the dialog,
        // after this call has returned.
        responder.onModal([text](QDialog& dialog) { return testkit::pickFirstRow(dialog, text); });
    }

    components::clsCodeSearch search;
    ui::ScriptedResponder responder;
};

// One table-driven case: the kind passed to SearchListing, the text typed into the list's own
// search box, a reader that pulls the fields under test from the search, and the values those
// fields must hold once the first remaining entry is picked.
struct ListCase {
    int kind;
    const char* typed;
    std::function<QStringList(const components::clsCodeSearch&)> read;
    QStringList expected;
};

// Gives gtest a readable name for a failing case, which it could not print on its own because of
// the std::function member.
void PrintTo(const ListCase& c, std::ostream* out) {
    *out << "kind " << c.kind;
}

class EveryListKind : public CodeSearch, public ::testing::WithParamInterface<ListCase> {};

// The typed text goes into the dialog's search box, not to SearchListing, whose criterion stays
// empty. The first row left after filtering is the one picked.
TEST_P(EveryListKind, FillsItsRecordFromTheChosenEntry) {
    pickFirst(GetParam().typed);
    ASSERT_TRUE(search.SearchListing(GetParam().kind, QString()));
    EXPECT_EQ(GetParam().read(search), GetParam().expected);
}

using S = components::clsCodeSearch;
// Joins a RatedItem's four rates as A/B/C/H, each through the money type's two-decimal text. For
// the seeded exams, 100, unset, 300.5 and 800 give "100.00/0.00/300.50/800.00".
QString rates(const components::RatedItem& r) {
    return QStringLiteral("%1/%2/%3/%4")
        .arg(r.RateA.toString(), r.RateB.toString(), r.RateC.toString(), r.RateH.toString());
}

// The kind numbers are not contiguous, and each case pins one of them to the record member it must
// fill. Only the address case types text, to show the search box narrowing the list before the
// pick.
INSTANTIATE_TEST_SUITE_P(
    Cases, EveryListKind,
    ::testing::Values(
        ListCase{0,
                 "SAN P",
                 [](const S& s) {
                     return QStringList{s.AddressRecord.ResultCode, s.AddressRecord.Town,
                                        s.AddressRecord.Province};
                 },
                 {"4027", "SAN PEDRO", "LAGUNA"}},
        ListCase{1,
                 "",
                 [](const S& s) {
                     return QStringList{s.DoctorRecord.ResultCode, s.DoctorRecord.LastName,
                                        s.DoctorRecord.FirstName};
                 },
                 {"D001", "RAMOS", "LUIS"}},
        ListCase{2,
                 "",
                 [](const S& s) {
                     return QStringList{s.ReligionRecord.ResultCode, s.ReligionRecord.Religion};
                 },
                 {"RC", "ROMAN CATHOLIC"}},
        ListCase{3,
                 "",
                 [](const S& s) {
                     return QStringList{s.CompanyRecord.AccountNumber, s.CompanyRecord.CompanyName};
                 },
                 {"C0001", "ACME CORPORATION"}},
        ListCase{
            7,
            "",
            [](const S& s) {
                return QStringList{s.NationalityRecord.ResultCode, s.NationalityRecord.Nationality};
            },
            {"FIL", "FILIPINO"}},
        ListCase{
            10, "", [](const S& s) { return QStringList{s.StationRecord.ResultCode}; }, {"ER"}},
        ListCase{13,
                 "",
                 [](const S& s) {
                     return QStringList{s.CivilStatus.ResultCode, s.CivilStatusRecord.CivilStatus};
                 },
                 {"M", "MARRIED"}},
        ListCase{12,
                 "",
                 [](const S& s) {
                     // Only the audio and laboratory exams check rates. Both read the same seeded
                     // rates, so both expect the same string.
                     return QStringList{s.AudioExamRecord.ResultCode, s.AudioExamRecord.AudioExam,
                                        rates(s.AudioExamRecord)};
                 },
                 {"AU-1", "AU EXAM", "100.00/0.00/300.50/800.00"}},
        ListCase{14,
                 "",
                 [](const S& s) {
                     return QStringList{s.CTExamRecord.ResultCode, s.CTExamRecord.CTExam};
                 },
                 {"CT-1", "CT EXAM"}},
        ListCase{17,
                 "",
                 [](const S& s) {
                     return QStringList{s.HSExamRecord.ResultCode, s.HSExamRecord.HSExam};
                 },
                 {"HS-1", "HS EXAM"}},
        ListCase{18,
                 "",
                 [](const S& s) {
                     return QStringList{s.LABExamRecord.ResultCode, s.LABExamRecord.LABEXAM,
                                        rates(s.LABExamRecord)};
                 },
                 {"LB-1", "LB EXAM", "100.00/0.00/300.50/800.00"}},
        ListCase{
            20,
            "",
            [](const S& s) {
                return QStringList{s.NuclearExamRecord.ResultCode, s.NuclearExamRecord.NuclearExam};
            },
            {"NU-1", "NU EXAM"}},
        ListCase{23,
                 "",
                 [](const S& s) {
                     return QStringList{s.PTExamRecord.ResultCode, s.PTExamRecord.PTExam};
                 },
                 {"PT-1", "PT EXAM"}},
        ListCase{25,
                 "",
                 [](const S& s) {
                     return QStringList{s.RTSExamRecord.ResultCode, s.RTSExamRecord.RTSExam};
                 },
                 {"PA-1", "PA EXAM"}},
        ListCase{
            27,
            "",
            [](const S& s) {
                return QStringList{s.UltraSoundRecord.ResultCode, s.UltraSoundRecord.ultraExam};
            },
            {"US-1", "US EXAM"}},
        ListCase{29,
                 "",
                 [](const S& s) {
                     return QStringList{s.XRayExamRecord.ResultCode, s.XRayExamRecord.XRayExam};
                 },
                 {"XR-1", "XR EXAM"}}));

// setOtherSectionID limits kind 21 to the revenue items of one section. With XR set, the only row
// is XRFILM, and its RateB of 80 reads back as "80.00".
TEST_F(CodeSearch, OtherRevenuesListOnlyTheSectionsItems) {
    search.setOtherSectionID("XR");
    pickFirst();
    ASSERT_TRUE(search.SearchListing(21, QString()));
    EXPECT_EQ(search.OtherRevenueRecord.ResultCode, "XRFILM");
    EXPECT_EQ(search.OtherRevenueRecord.OtherRevenue, "EXTRA FILM");
    EXPECT_EQ(search.OtherRevenueRecord.RateB.toString(), "80.00");
}

TEST_F(CodeSearch, ASectionWithoutOtherRevenueShowsNoList) {
    search.setOtherSectionID("CT");
    // With section CT there is nothing to list, so SearchListing returns false without opening a
    // dialog, even though text was passed, and the responder records no prompt.
    EXPECT_FALSE(search.SearchListing(21, QStringLiteral("X")));
    EXPECT_TRUE(responder.prompts().isEmpty());
}

TEST_F(CodeSearch, TheTypedTextStartsTheSearch) {
    // The dialog is checked while it is open. The criterion is already in txtSearch and has
    // narrowed lvwList to the single SAN ISIDRO row, so clicking OK returns that row.
    responder.onModal([](QDialog& dialog) {
        auto* list = dialog.findChild<QTreeWidget*>("lvwList");
        EXPECT_EQ(dialog.findChild<QLineEdit*>("txtSearch")->text(), "SAN I");
        EXPECT_EQ(list->topLevelItemCount(), 1);
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        return dialog.result();
    });
    ASSERT_TRUE(search.SearchListing(0, "SAN I"));
    EXPECT_EQ(search.AddressRecord.ResultCode, "4000");
}

// Companies whose names hold % or _ show that the search treats them as characters, not as LIKE
// wildcards. "10%" finds only the discount store, while "10" finds it and "100 PESO STORE". "A_B"
// does not match "AXB TRADING", and "%" or "_" alone lists nothing.
TEST_F(CodeSearch, PercentAndUnderscoreAreTypedLiterally) {
    db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company) VALUES "
               "('C0002', '10% OFF DRUGSTORE'), ('C0003', '100 PESO STORE'), "
               "('C0004', 'A_B TRADING'), ('C0005', 'AXB TRADING')");
    const struct {
        const char* typed;
        QStringList listed;
    } cases[] = {
        {"10%", {"10% OFF DRUGSTORE"}},
        {"10", {"10% OFF DRUGSTORE", "100 PESO STORE"}},
        {"A_B", {"A_B TRADING"}},
        {"%", {}},
        {"_", {}},
    };
    for (const auto& c : cases) {
        QStringList listed;
        // Every case reads column 1 of each row and then rejects the dialog, so SearchListing must
        // return false and only the listed names are compared.
        responder.onModal([&listed](QDialog& dialog) {
            auto* list = dialog.findChild<QTreeWidget*>("lvwList");
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                listed << list->topLevelItem(i)->text(1);
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(search.SearchListing(3, QString::fromLatin1(c.typed)));
        EXPECT_EQ(listed, c.listed) << c.typed;
    }
}

// Two ways of choosing nothing both keep a value set beforehand: cancelling the dialog, and a pick
// from a list that the typed text has filtered down to no rows.
TEST_F(CodeSearch, NothingChosenLeavesTheRecordAsItWas) {
    search.AddressRecord.Town = "KEPT";
    EXPECT_FALSE(search.SearchListing(0, QString())); // the unscripted list is cancelled
    pickFirst("NO SUCH TOWN");
    EXPECT_FALSE(search.SearchListing(0, QString()));
    EXPECT_EQ(search.AddressRecord.Town, "KEPT");
    // A kind number with no list behind it also returns false.
    EXPECT_FALSE(search.SearchListing(99, QString()));
}

// Initialize_Classes clears a record that a pick has just filled, shown here on the doctor record.
TEST_F(CodeSearch, InitializeClassesEmptiesTheRecords) {
    pickFirst();
    ASSERT_TRUE(search.SearchListing(1, QString()));
    search.Initialize_Classes();
    EXPECT_TRUE(search.DoctorRecord.ResultCode.isEmpty());
}

} // namespace
