/*
 * Checks ComputeLineDiscounts on the DiscountBill admission: each test builds a LineRun with
 * run(), computes a LineResult for one LineGroup, and reads rows found by revenue code through
 * rowOf. Cells are texts indexed by the col constants, while totals are Money. The fixture charges
 * LB 1000 with 200 PHIC, XR 500 and MD 2000, and gives EM rate rows of 10 % net of PHIC on LB and
 * 5 % on MD.
 */
#include "discount_bill.h"
#include "discounts/line_discounts.h"
#include "discounts/room_discount_lookups.h"

using namespace discounts;

namespace {

// Parses a Latin-1 decimal text such as "3500" into Money, for comparing the result's totals.
Money m(const char* text) {
    return Money::fromString(QString::fromLatin1(text));
}

class LineComputation : public DiscountBill {
protected:
    RoomDiscountLookups lookups{db};

    // The rate is a fraction, shown as a percentage in colRate: 0.2 gives "20.0000". Every run is
    // for admission 100001, account H0001 and room 101, with the client code the fixture sets.
    LineRun run(const QString& type, double rate) {
        LineRun r;
        r.type = type;
        r.rate = rate;
        r.idNum = QStringLiteral("100001");
        r.idNumText = r.idNum;
        r.account = QStringLiteral("H0001");
        r.typeText = type + QStringLiteral("- NAME");
        r.roomText = QStringLiteral("101");
        r.clientCode = app::gClientCode;
        return r;
    }

    // Returns the first row whose revenue cell matches; with none, a reference to a static empty
    // list, which stays valid after the return.
    static const QStringList& rowOf(const LineResult& result, const QString& revenue) {
        for (const QStringList& row : result.rows)
            if (row[colRevenue] == revenue)
                return row;
        static const QStringList none;
        return none;
    }
};

// CF at 20 %: the laboratory's 160 is 20 % of 1000 less its 200 PHIC, the doctor's 400 is 20 % of
// 2000, and the x-ray's 100 on 500 makes up the 660; totalCharges 3500 is 1000 + 500 + 2000.
TEST_F(LineComputation, SeniorDiscountComesFromTheServerPerLine) {
    const LineResult r = ComputeLineDiscounts(db, lookups, run("CF", 0.2), LineGroup::main());
    ASSERT_EQ(r.rows.size(), 3);
    const QStringList& lab = rowOf(r, "LB");
    EXPECT_EQ(lab[colDescription], "    LABORATORY");
    EXPECT_EQ(lab[colGross], "1000.00");
    EXPECT_EQ(lab[colPHIC], "200.00");
    EXPECT_EQ(lab[colDiscount], "160.00");
    EXPECT_EQ(lab[colNetFlag], "N");
    EXPECT_EQ(lab[colRate], "20.0000");
    const QStringList& doctor = rowOf(r, "MD");
    EXPECT_EQ(doctor[colItem], "D1");
    EXPECT_EQ(doctor[colDiscount], "400.00");
    EXPECT_EQ(r.totalCharges, m("3500"));
    EXPECT_EQ(r.totalPHIC, m("200"));
    EXPECT_EQ(r.totalDiscount, m("660"));
    EXPECT_EQ(r.profDiscount, m("400"));
}

// EM uses the fixture's rate rows instead of the typed 7 %: 10 % of 800 on LB, nothing on XR, 5 %
// of 2000 on MD, so 80 + 0 + 100 = 180 in all.
TEST_F(LineComputation, RateRowsDecideOtherTypes) {
    const LineResult r = ComputeLineDiscounts(db, lookups, run("EM", 0.07), LineGroup::main());
    EXPECT_EQ(rowOf(r, "LB")[colDiscount], "80.00"); // 10% net of PHIC
    EXPECT_EQ(rowOf(r, "LB")[colNetFlag], "Y");
    EXPECT_EQ(rowOf(r, "XR")[colDiscount], "0.00"); // no row for the code: nothing
    EXPECT_EQ(rowOf(r, "XR")[colRate], "0.0000");
    EXPECT_EQ(rowOf(r, "MD")[colDiscount], "100.00");
    EXPECT_EQ(r.totalDiscount, m("180"));
    EXPECT_EQ(r.profDiscount, m("100"));
}

// XX has no rate rows, so 5 % applies to each gross: 25 on the 500 x-ray, 50 on the 1000
// laboratory.
TEST_F(LineComputation, WithoutRateRowsTheTypedRateApplies) {
    const LineResult r = ComputeLineDiscounts(db, lookups, run("XX", 0.05), LineGroup::main());
    EXPECT_EQ(rowOf(r, "XR")[colDiscount], "25.00");
    EXPECT_EQ(rowOf(r, "XR")[colRate], "5.0000");
    EXPECT_EQ(rowOf(r, "LB")[colDiscount], "50.00"); // on the gross: flag "N"
}

// PH is charged 300 with 100 PHIC. For PW the main group gives 40, 20 % of the 200 net; the
// medicines group applies the 10 % rate row to the 200 net, the supplies group to the 300 gross,
// and medicines has 13 columns to main's 14.
TEST_F(LineComputation, ItemGroupsDifferForPW) {
    db.execute("INSERT INTO Build_File..tbCoDiscountRates (DiscountType, RevenueID, AccountNum, "
               "Rate, NetOfPHIC, SpecialRate) VALUES ('PW', 'PH', '', 10, 1, 10)");
    charge("PH", "AMLO", 300);
    db.execute("INSERT INTO Medicare..tbMedicareCharges (IDNum, RevenueID, Amount) "
               "VALUES ('100001', 'PH', 100)");
    LineRun pw = run("PW", 0.05);
    const LineResult main = ComputeLineDiscounts(db, lookups, pw, LineGroup::main());
    EXPECT_EQ(rowOf(main, "PH")[colDiscount], "40.00"); // the server's senior discount
    const LineResult medicines = ComputeLineDiscounts(db, lookups, pw, LineGroup::medicines());
    EXPECT_EQ(rowOf(medicines, "PH")[colDiscount], "20.00"); // the rate row, net of PHIC
    EXPECT_EQ(rowOf(medicines, "PH")[colNetFlag], "Y");
    const LineResult supplies = ComputeLineDiscounts(db, lookups, pw, LineGroup::supplies());
    EXPECT_EQ(rowOf(supplies, "PH")[colNetFlag], "N");
    EXPECT_EQ(rowOf(supplies, "PH")[colDiscount], "30.00"); // the rate row, on the gross
    EXPECT_EQ(medicines.columns, 13);
    EXPECT_EQ(main.columns, 14);
}

// The per-item rate of 12.5 % for CBC under LB replaces the type's rate: 12.5 % of 800 is 100, and
// that row is marked special at its own index.
TEST_F(LineComputation, PerItemModeMarksSpecialItems) {
    db.execute("INSERT INTO Build_File..tbCoDiscount_PerItem (DiscountCode, RevenueID, ExamID, "
               "Rate) VALUES ('EM', 'LB', 'CBC', 12.5)");
    LineRun perItem = run("EM", 0.05);
    perItem.perItem = true;
    const LineResult r = ComputeLineDiscounts(db, lookups, perItem, LineGroup::main());
    const QStringList& lab = rowOf(r, "LB");
    EXPECT_EQ(lab[colRate], "12.5000");
    EXPECT_EQ(lab[colProblem], "1");
    EXPECT_EQ(lab[colItem], "CBC");
    EXPECT_EQ(lab[colDiscount], "100.00");
    EXPECT_TRUE(r.special[r.rows.indexOf(lab)]);
}

// Two RA charges of 2000 on two days, with a class B ward row allowing 4 days. At first the
// patient's room 101 is class B's dearest at 1500, so 2 x 1500 = 3000; after the rates swap, 101
// costs 1000 and the result is 1000 x 4 = 4000.
TEST_F(LineComputation, RoomRangeCapsTheRoomLine) {
    app::gAllowDiscountRange = true;
    db.execute("INSERT INTO Build_File..tbcoRoom (RoomID, RoomClassID, RoomRate) VALUES "
               "('101', 'B', 1500), ('W1', 'B', 1000)");
    db.execute("INSERT INTO Build_File..tbCoDiscountRates (DiscountType, RevenueID, AccountNum, "
               "isWard, NoofDays, BeyondDiscount) VALUES ('EM', 'RA', '', 1, 4, 0)");
    for (const char* day : {"2026-12-01 08:00:00", "2026-12-02 08:00:00"}) {
        testkit::ChargeSpec spec;
        spec.revenueId = "RA";
        spec.amount = m("2000");
        spec.transDate = day;
        testkit::addCharge(db, spec);
    }
    LineRun room = run("EM", 0.05);
    room.allowDiscountRange = true;
    const LineResult r = ComputeLineDiscounts(db, lookups, room, LineGroup::main());
    // Class B's dearest room is the patient's own: the two days charged at 1500.
    EXPECT_EQ(rowOf(r, "RA")[colDiscount], "3000");
    db.execute("UPDATE Build_File..tbcoRoom SET RoomRate = 1000 WHERE RoomID = '101'");
    db.execute("UPDATE Build_File..tbcoRoom SET RoomRate = 2000 WHERE RoomID = 'W1'");
    const LineResult cheaper = ComputeLineDiscounts(db, lookups, room, LineGroup::main());
    EXPECT_EQ(rowOf(cheaper, "RA")[colDiscount], "4000"); // the cheaper room x the 4 days
}

} // namespace
