/*
 * Checks the stored procedure that looks up posted documents by reference number, over two
 * admissions that each carry one charge line. The lookups show which spellings match: case and
 * trailing blanks are ignored, but a shorter prefix, an empty string or text shaped like a quoted
 * SQL condition finds nothing.
 */
#include "app/session.h"
#include "mainmenu_fixture.h"

namespace {

class SearchRefNum : public MainMenuTest {};

TEST_F(SearchRefNum, FindsPostedDocumentsOfBothLedgersAsTheServerCompares) {
    testkit::addPatient(db);
    testkit::addAdmission(db, mm::admission("100001"));
    testkit::addAdmission(db, mm::admission("000001A"));
    testkit::addCharge(db, mm::line("100001", "LB", "CBC", "CS100", 450, "2023-03-15 08:00:00"));
    // The stored reference "OR-77 " ends in a blank, so the lookup of "or-77" below expects a
    // match that ignores both case and trailing spaces.
    testkit::addCharge(db,
                       mm::line("000001A", "PY", "OR-77", "OR-77 ", -100, "2023-03-15 09:00:00"));
    const auto found = [&](const QString& refNum) {
        return app::session().call("Billing..sp_PARS_SearchRefNum", {refNum}).recordCount();
    };
    EXPECT_EQ(found("CS100"), 1);
    EXPECT_EQ(found("cs100  "), 1);
    EXPECT_EQ(found("or-77"), 1);
    // "CS10" is a prefix of the stored "CS100", and the expected zero shows the search compares
    // whole values only.
    EXPECT_EQ(found("CS10"), 0);
    EXPECT_EQ(found(""), 0);
    // The quotes are expected to be taken as part of a reference value, so no row matches.
    EXPECT_EQ(found("' OR ''='"), 0);
}

} // namespace
