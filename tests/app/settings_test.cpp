/*
 * Tests how start-up settings are read from the database and how local per-user settings are
 * stored. Hospital settings come from one Patient_Data row into app globals: required columns must
 * be non-null, and nullable ones fall back to defaults. Feature switches come from Billing rows,
 * where every row is read, the last row wins, and a non-integer value fails start-up.
 * addMissingSwitchColumns must run before the switches are loaded. The remaining tests cover the
 * report folder path, the saved printer name and where the main window reopens.
 */
#include "app/feature_switches.h"
#include "app/hospital_settings.h"
#include "app/printer_setting.h"
#include "app/program_state.h"
#include "app/report_folder.h"
#include "app/startup_error.h"
#include "app/window_place.h"
#include "data_folder.h"
#include "stored_true.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QWidget>

namespace {

using testkit::DatabaseTest;

class HospitalSettings : public DatabaseTest {
protected:
    // Seeds a single row with every required column filled, so each test nulls just the columns it
    // checks.
    HospitalSettings() {
        db.execute("INSERT INTO Patient_Data..tbHospitalInfo (Company, Address1, MTSServerName, "
                   "ReportViewerSize, tinno, isLoyaltyCard, share2) "
                   "VALUES ('H', 'A', 'MTS', '100', '123', 0, 0)");
    }
    // Updates without a WHERE clause, which is enough because the table holds only the seeded row.
    void set(const char* column, const QVariant& value) {
        db.execute(QStringLiteral("UPDATE Patient_Data..tbHospitalInfo SET %1 = ?").arg(column),
                   {value});
    }
};

TEST_F(HospitalSettings, NullTextsReadEmptyAndFlagsFollowTheBooleanRule) {
    set("tinno", QVariant());
    set("isLoyaltyCard", storedTrue());
    set("isSOAColumnar", QVariant());
    set("IsAllowSendSMS", -1);
    set("share2", QVariant());
    set("isAllowDiscountPerItem", -1);
    // The return value is the MTS server name, and loading also fills the app globals checked
    // below.
    EXPECT_EQ(app::loadHospitalSettings(db), "MTS");
    EXPECT_EQ(app::gTinNo, "");
    EXPECT_TRUE(app::gLoyaltyCard);
    // A null flag reads as false, while -1 (as with IsAllowSendSMS) reads as true.
    EXPECT_FALSE(app::gSOAColumnar);
    EXPECT_TRUE(app::gAllowSendSMS);
    EXPECT_EQ(app::gShare2, 0);
    // This column is kept as an integer, so the stored -1 comes back unchanged rather than as a
    // flag.
    EXPECT_EQ(app::gAllowDiscountPerItem, -1);
}

TEST_F(HospitalSettings, ANullWhereAValueIsNeededFailsStartUp) {
    for (const char* column : {"Company", "Address1", "MTSServerName", "isChargeUnusedPackageItems",
                               "isHMOItemized", "isHMOTabular", "ReportViewerSize"}) {
        // Each column's value is saved and restored after its check, so only one column is null at
        // a time.
        const QVariant kept =
            db.scalar(QStringLiteral("SELECT %1 FROM Patient_Data..tbHospitalInfo").arg(column));
        set(column, QVariant());
        EXPECT_THROW(app::loadHospitalSettings(db), app::StartupError) << column;
        set(column, kept);
    }
    // Proves the restores worked and that the failures came from the nulls alone.
    EXPECT_NO_THROW(app::loadHospitalSettings(db));
}

TEST_F(DatabaseTest, AMissingSettingsRowFailsStartUp) {
    EXPECT_THROW(app::loadHospitalSettings(db), app::StartupError);
}

class FeatureSwitches : public DatabaseTest {
protected:
    // Runs before each test so every switch column exists before rows are inserted.
    FeatureSwitches() { app::addMissingSwitchColumns(db); }
};

struct SwitchCase {
    std::vector<QVariant> rows;
    int expected; // -1: start-up fails
};

// Gives each parameterised case a readable name in test output, for example "2 rows, last 1".
void PrintTo(const SwitchCase& c, std::ostream* out) {
    *out << c.rows.size() << " rows, last "
         << (c.rows.empty() ? "none" : c.rows.back().toString().toStdString());
}

class SwitchRows : public FeatureSwitches, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchRows, EveryRowIsReadAndTheLastWins) {
    // Seeding 7 shows the loader overwrites the variable, so with no rows it becomes 0.
    app::gActivatePartitionV2 = 7;
    for (const QVariant& value : GetParam().rows)
        db.execute("INSERT INTO Billing..tbHospitalInfo (ActivatePartitionV2) VALUES (?)", {value});
    if (GetParam().expected < 0) {
        EXPECT_THROW(app::loadFeatureSwitches(db), app::StartupError);
        return;
    }
    app::loadFeatureSwitches(db);
    EXPECT_EQ(app::gActivatePartitionV2, GetParam().expected);
}

// {"1", null} gives 0 because the null last row wins, and "x", "" and "1.5" each fail start-up.
INSTANTIATE_TEST_SUITE_P(Cases, SwitchRows,
                         ::testing::Values(SwitchCase{{}, 0}, SwitchCase{{"1", QVariant()}, 0},
                                           SwitchCase{{"0", "1"}, 1}, SwitchCase{{"x"}, -1},
                                           SwitchCase{{""}, -1}, SwitchCase{{"1.5"}, -1}));

TEST_F(FeatureSwitches, EachSwitchLandsInItsOwnVariable) {
    db.execute("INSERT INTO Billing..tbHospitalInfo (ActivateVatDoctor, ActivatePHICCOmmunication, "
               "ActivateBIRPrintSequence, ActivateAlphaNumIDNUMDilimiter) "
               "VALUES ('1', '2', '3', '-')");
    app::loadFeatureSwitches(db);
    // The '-' in ActivateAlphaNumIDNUMDilimiter does not make the load fail here.
    EXPECT_EQ(app::gActivateVatDoctor, 1);
    EXPECT_EQ(app::gActivatePHICCommunication, 2);
    EXPECT_EQ(app::gActivateBIRPrintSequence, 3);
    // A switch that gets no value reads as 0.
    EXPECT_EQ(app::gActivateRevenueMatch, 0);
}

TEST_F(DatabaseTest, OnlyTheMissingSwitchColumnsAreAddedAndOnlyOnce) {
    db.addColumn("Billing", "tbHospitalInfo", "ActivatePHICSOA", "varchar(10)");
    db.execute("INSERT INTO Billing..tbHospitalInfo (ActivatePHICSOA) VALUES ('1')");
    app::addMissingSwitchColumns(db);
    const QStringList once = db.columns("Billing", "tbHospitalInfo");
    // Only the columns that were absent are added, so the existing ActivatePHICSOA is not
    // duplicated.
    EXPECT_EQ(once.size(), 1 + app::featureSwitchColumns().size());
    app::addMissingSwitchColumns(db);
    // A second call changes nothing, because columns that already exist are skipped.
    EXPECT_EQ(db.columns("Billing", "tbHospitalInfo"), once);
    EXPECT_EQ(db.scalar("SELECT ActivatePHICSOA FROM Billing..tbHospitalInfo"), "1");
}

TEST(ReportFolder, IsTheProgramFolderWithTheClientCode) {
    EXPECT_EQ(app::reportFolder("/opt/velmar", "KWJ"), "/opt/velmar/REPORTS_KWJ");
    // An empty client code still leaves the trailing underscore.
    EXPECT_EQ(app::reportFolder("/opt/velmar", ""), "/opt/velmar/REPORTS_");
}

// Run twice in one process (the second time after the first saved a printer), each starts
// empty, and neither touches the settings of the user running the tests.
class PrinterSetting : public ::testing::TestWithParam<int> {};

TEST_P(PrinterSetting, EveryTestStartsWithoutOne) {
    // "False" is what reads back when no printer has been saved.
    EXPECT_EQ(app::readPrinterName(), "False");
    app::savePrinterName("hp LaserJet 1320");
    EXPECT_EQ(app::readPrinterName(), "hp LaserJet 1320");
    const QString file =
        QSettings(QCoreApplication::organizationName(), QCoreApplication::applicationName())
            .fileName();
    // The settings file must lie outside the home folder of the user running the tests.
    EXPECT_FALSE(file.startsWith(QDir::homePath())) << file.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Twice, PrinterSetting, ::testing::Values(1, 2));

} // namespace

namespace {

TEST(MainWindowPlace, TheFirstStartIsMaximisedAndTheNextOneWhereTheWindowWasLeft) {
    QWidget first;
    // With no saved place, the window opens maximised.
    app::showAtLastPlace(first);
    EXPECT_TRUE(first.isMaximized());
    first.showNormal();
    first.setGeometry(120, 80, 700, 500);
    app::saveWindowPlace(first);

    QWidget next;
    app::showAtLastPlace(next);
    EXPECT_FALSE(next.isMaximized());
    // The saved size is restored and the window opens unmaximised.
    EXPECT_EQ(next.size(), QSize(700, 500));
}

} // namespace
