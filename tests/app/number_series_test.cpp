/*
 * Checks the charge-slip, control and reference number series. A table of cases fixes how
 * formatChargeSlipNumber turns a number, client code, package flag and BIR setting into text. A
 * logged-in fixture draws real numbers against the Billing counter tables and checks four things:
 * a missing counter row is created, a NULL counter starts at one, a rolled-back transaction gives
 * its numbers back, and concurrent connections never draw the same value.
 */
#include "app/number_series.h"
#include "concurrent_draws.h"
#include "session_fixture.h"

namespace {

struct SlipCase {
    const char* client;
    bool package;
    qint16 bir;
    qint64 number;
    const char* expected;
};

// Prints the inputs but not the expected text, so a failing case names itself in the test output.
void PrintTo(const SlipCase& c, std::ostream* out) {
    *out << c.client << " " << c.package << " " << c.bir << " " << c.number;
}

class ChargeSlipFormat : public ::testing::TestWithParam<SlipCase> {};

TEST_P(ChargeSlipFormat, FollowsTheFirstRuleThatApplies) {
    const SlipCase& c = GetParam();
    EXPECT_EQ(app::formatChargeSlipNumber(c.number, c.client, c.package, c.bir), c.expected);
}

// QEN with the BIR sequence on gives a fifteen-digit zero-padded number. With it off, QEN gives C,
// at least six digits and BI, and 1234567 is not cut. The package flag gives PK for XAN and TIRANO
// but not for QEN. An empty client code falls to the C...BI form.
INSTANTIATE_TEST_SUITE_P(Cases, ChargeSlipFormat,
                         ::testing::Values(SlipCase{"XAN", true, 0, 42, "PK42"},
                                           SlipCase{"XAN", false, 1, 43, "B43"},
                                           SlipCase{"TIRANO", true, 1, 7, "PK7"},
                                           SlipCase{"QEN", false, 1, 7, "000000000000007"},
                                           SlipCase{"QEN", true, 0, 42, "C000042BI"},
                                           SlipCase{"QEN", false, 0, 1234567, "C1234567BI"},
                                           SlipCase{"", false, 0, 1, "C000001BI"}));

class NumberSeries : public SessionTest {
protected:
    // Every test here starts as QEN with the BIR sequence off, so a plain draw comes out as
    // C000001BI and so on.
    void SetUp() override {
        logIn();
        app::gClientCode = "QEN";
        app::gActivateBIRPrintSequence = 0;
    }
    QVariant stored(const char* sql) { return db.scalar(sql); }
};

TEST_F(NumberSeries, TheFirstChargeSlipInsertsTheCounterAndTheNextUpdatesIt) {
    EXPECT_EQ(app::GetChargeSlipNumber(false), "C000001BI");
    EXPECT_EQ(app::GetChargeSlipNumber(false), "C000002BI");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM Billing..tbBillChargeSlip"), 1);
    EXPECT_EQ(stored("SELECT LastChargeSlipNumber FROM Billing..tbBillChargeSlip"), 2);
}

TEST_F(NumberSeries, ANullChargeSlipCounterStartsAtOne) {
    db.execute("INSERT INTO Billing..tbBillChargeSlip (LastChargeSlipNumber) VALUES (NULL)");
    app::gClientCode = "XAN";
    EXPECT_EQ(app::GetChargeSlipNumber(true), "PK1");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM Billing..tbBillChargeSlip"), 1);
}

// The package slip and the BIR slip draw from one counter row: 41 stored gives PK42, then B43.
TEST_F(NumberSeries, AClientsSlipAfterFortyOne) {
    db.execute("INSERT INTO Billing..tbBillChargeSlip (LastChargeSlipNumber) VALUES (41)");
    app::gClientCode = "XAN";
    EXPECT_EQ(app::GetChargeSlipNumber(true), "PK42");
    app::gActivateBIRPrintSequence = 1;
    EXPECT_EQ(app::GetChargeSlipNumber(false), "B43");
}

struct ControlCase {
    QVariant stored; // invalid: no counter row
    qint32 expected;
};

void PrintTo(const ControlCase& c, std::ostream* out) {
    *out << (c.stored.isValid() ? c.stored.toString().toStdString() : "no row");
}

class ControlNumbers : public NumberSeries, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlNumbers, AreOneMoreThanTheCounter) {
    // An invalid variant stands for no row, so nothing is inserted; a null int variant inserts a
    // row holding NULL.
    if (GetParam().stored.isValid())
        db.execute("INSERT INTO Billing..tbParsLastNumber (ControlNum) VALUES (?)",
                   {GetParam().stored.isNull() ? QVariant() : GetParam().stored});
    EXPECT_EQ(app::GetNewControlNum(), GetParam().expected);
    // The draw updates an existing row and inserts one only when none exists, so every case ends
    // with exactly one row.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM Billing..tbParsLastNumber"), 1);
}

// 32767 gives 32768, so the control number is not held to sixteen bits.
INSTANTIATE_TEST_SUITE_P(Cases, ControlNumbers,
                         ::testing::Values(ControlCase{41, 42},
                                           ControlCase{QVariant(QMetaType::fromType<int>()), 1},
                                           ControlCase{QVariant(), 1}, ControlCase{32767, 32768}));

// Unlike the other two series, the reference draw returns an empty string and inserts nothing when
// its table has no row.
TEST_F(NumberSeries, ReferenceNumbersNeedTheirCounterRow) {
    EXPECT_EQ(app::GetNewRefNum(), "");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM Billing..tbPARSLastRefNum"), 0);
    db.execute("INSERT INTO Billing..tbPARSLastRefNum (Refnum) VALUES (NULL)");
    EXPECT_EQ(app::GetNewRefNum(), "1");
    EXPECT_EQ(app::GetNewRefNum(), "2");
}

// The transaction guard leaves scope without a commit, so both counter updates roll back and the
// next draws return the same numbers.
TEST_F(NumberSeries, ADrawInsideARolledBackSaveGivesItsNumberBack) {
    {
        auto tx = app::gCurrentUser->SQLConnection().transaction();
        EXPECT_EQ(app::GetChargeSlipNumber(false), "C000001BI");
        EXPECT_EQ(app::GetNewControlNum(), 1);
    }
    EXPECT_EQ(app::GetChargeSlipNumber(false), "C000001BI");
    EXPECT_EQ(app::GetNewControlNum(), 1);
}

TEST_F(NumberSeries, TwoWorkstationsNeverDrawTheSameNumber) {
    // Seeded at zero because the reference series does not create its own row.
    db.execute("INSERT INTO Billing..tbPARSLastRefNum (Refnum) VALUES (0)");
    const std::function<QString(db::Connection&)> series[] = {
        [](db::Connection& c) { return app::GetChargeSlipNumber(c, false); },
        [](db::Connection& c) { return app::GetNewRefNum(c); },
        [](db::Connection& c) { return QString::number(app::GetNewControlNum(c)); },
    };
    for (const auto& draw : series) {
        // Three connections draw 100 numbers each; repeated() returns an empty string when no
        // value appears twice.
        const QStringList drawn = testkit::drawConcurrently(folder, 3, 100, draw);
        EXPECT_EQ(drawn.size(), 300);
        EXPECT_EQ(testkit::repeated(drawn), "");
    }
    // The session's own draws follow all of them.
    EXPECT_EQ(app::GetChargeSlipNumber(false), "C000301BI");
    EXPECT_EQ(app::GetNewRefNum(), "301");
    EXPECT_EQ(app::GetNewControlNum(), 301);
}

} // namespace
