// The main menu's report and window entries run through their launch sequences, with the
// dialogs and windows they open by name stood in for.
#include "app/main_menu.h"
#include "app/menu_command_registry.h"
#include "app/program_state.h"
#include "app/report_dates.h"
#include "app/window_registry.h"
#include "checkout_paths.h"
#include "mainmenu/menu_launcher.h"
#include "report/report_service.h"
#include "report/report_template.h"
#include "report/template_files.h"
#include "session_fixture.h"
#include "ui/error_boundary.h"
#include "ui/scripted_responder.h"

#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QMenuBar>

namespace {

using mainmenu::Input;
using mainmenu::ReportEntry;

// A main window: its report range and its own pointer.
class FakeMain : public QWidget, public app::ReportDates {
public:
    // These accessors hold the report range and per-item flag that FakeDialog::answer writes
    // through the ReportDates interface of its parent, so a scripted OK puts 03/01/2023 to
    // 03/15/2023 here for the launcher to use.
    QDate StartDate() const override { return m_start; }
    void setStartDate(const QDate& date) override { m_start = date; }
    QDate EndDate() const override { return m_end; }
    void setEndDate(const QDate& date) override { m_end = date; }
    qint16 CutOff() const override { return m_cutOff; }
    void setCutOff(qint16 cutOff) override { m_cutOff = cutOff; }
    QString PerItem() const override { return m_perItem; }
    void setPerItem(const QString& perItem) override { m_perItem = perItem; }

    // Looks only at this widget's own cursor, so it tells whether the launcher put the wait
    // pointer on the main window rather than on the whole screen.
    bool busy() const { return cursor().shape() == Qt::WaitCursor; }

private:
    QDate m_start, m_end;
    qint16 m_cutOff = 0;
    QString m_perItem = QStringLiteral("0");
};

// Counts any application override cursor, whatever its shape, as the screen being busy.
bool screenBusy() {
    return QGuiApplication::overrideCursor() != nullptr;
}

// A window opened by name: what it was given, and how it showed.
struct Opened {
    QString name;
    // Dynamic properties copied from the dialog at the moment it was recorded, which are the
    // inputs the launcher set before showing it.
    QVariantHash properties;
    // True when the dialog went through the responder's modal path and false when it was shown
    // with show().
    bool modal = false;
};

// How the stand-in dialogs answer.
struct Script {
    bool ok = true;
    bool perItem = false;
};

// Stands in for every window named in kStandIns and logs each showing into the fixture's `opened`
// vector, once per showing.
class FakeDialog : public QDialog {
public:
    // Keeps references to the log and the script, so both must outlive the dialog; in MenuEntries
    // they are fixture members.
    FakeDialog(const QString& name, QWidget* parent, QVector<Opened>& log, const Script& script)
        : QDialog(parent), m_name(name), m_log(log), m_script(script) {}

    void record(bool modal) {
        Opened opened{m_name, {}, modal};
        for (const QByteArray& name : dynamicPropertyNames())
            opened.properties.insert(QString::fromLatin1(name), property(name.constData()));
        m_log.push_back(opened);
    }

    // Answers as the clerk would, OK or Cancel as scripted.
    int answer() {
        // Records before setting any output property, so the logged properties are only what the
        // launcher put on the dialog and not the answers.
        record(true);
        const bool ok = m_script.ok;
        if (m_name == QLatin1String("frmReportDateEntry")) {
            if (ok) {
                // Relies on the launcher parenting the dialog on the main window, which in these
                // tests is a FakeMain and therefore a ReportDates.
                auto* main = dynamic_cast<app::ReportDates*>(parentWidget());
                main->setStartDate(QDate(2023, 3, 1));
                main->setEndDate(QDate(2023, 3, 15));
                main->setPerItem(m_script.perItem ? QStringLiteral("1") : QStringLiteral("0"));
            }
            // CloseForm is the inverse of ok, so it is true exactly when the clerk cancels.
            setProperty("CloseForm", !ok);
        } else if (m_name == QLatin1String("frmReportDate")) {
            // On cancel the date comes back empty rather than as a valid date.
            setProperty("ReportDate", ok ? QStringLiteral("03/15/2023") : QString());
        } else if (m_name == QLatin1String("frmSelectDateRange")) {
            // The whole month, 03/01/2023 to 03/31/2023, is what the monthly departmental income
            // row expects.
            setProperty("StartDate", ok ? QStringLiteral("03/01/2023") : QString());
            setProperty("EndDate", ok ? QStringLiteral("03/31/2023") : QString());
        }
        return ok ? Accepted : Rejected;
    }

protected:
    // A dialog shown without the responder is logged here as non-modal, then shown normally.
    void showEvent(QShowEvent* event) override {
        record(false);
        QDialog::showEvent(event);
    }

private:
    QString m_name;
    QVector<Opened>& m_log;
    const Script& m_script;
};

class Responder : public ui::ScriptedResponder {
public:
    int showModal(QDialog& dialog) override {
        if (auto* fake = dynamic_cast<FakeDialog*>(&dialog))
            return fake->answer();
        return ScriptedResponder::showModal(dialog);
    }
};

// What reached the report service, with both pointers as they stood.
struct Call {
    QString what; // "load", "sub" or "show"
    QString file;
    QVariantList values;
    bool tree = false;
    QString title;
    bool direct = false;
    bool modal = false;
    // Both pointer states are sampled at the instant the launcher calls the sink, which is how the
    // tests see the pointer sequence.
    bool screenBusy = false;
    bool mainBusy = false;
};

// Records every load, subreport and show call in order so that a test can check both the arguments
// and the pointer states at each step.
class PointerSink : public soa::ReportSink {
public:
    explicit PointerSink(FakeMain& main) : m_main(main) {}
    // Only the part after the last backslash is kept, so "REPORTS_TEST\X.rpt" is stored as "X.rpt"
    // and tests compare bare file names; a name with no backslash is kept whole.
    void LoadReport(const QString& file, const QVariantList& values) override {
        calls.push_back({"load",
                         file.section(QLatin1Char('\\'), -1),
                         values,
                         false,
                         {},
                         false,
                         false,
                         screenBusy(),
                         m_main.busy()});
    }
    // Subreport names are stored exactly as given, with no folder trimming.
    void LoadSubreport(const QString& name, const QVariantList& values) override {
        calls.push_back(
            {"sub", name, values, false, {}, false, false, screenBusy(), m_main.busy()});
    }
    void ShowReport(bool tree, const QString& title, bool direct, bool modal) override {
        calls.push_back({"show", {}, {}, tree, title, direct, modal, screenBusy(), m_main.busy()});
    }
    QVector<Call> calls;

private:
    FakeMain& m_main;
};

const char* const kStandIns[] = {"frmReportDateEntry",
                                 "frmReportDate",
                                 "frmSelectDateRange",
                                 "frmIncomeReportDate",
                                 "frmShowAllocation",
                                 "frmCertificate",
                                 "frmAdmCertificate",
                                 "frmUserSettings",
                                 "frmUserSettingsV2",
                                 "frmVerification",
                                 "frmAging",
                                 "frmClearanceTime",
                                 "frmCoMakerEntry",
                                 "frmDiscountRates",
                                 "frmAccountStatusReport",
                                 "frmListOfOverStayingPatients"};

class MenuEntries : public SessionTest {
protected:
    // The default rights "AESK" pass every rights check, so most tests reach the dialogs and
    // reports.
    void SetUp() override { start(QStringLiteral("AESK")); }

    void start(const QString& rights, bool settings = false) {
        testkit::UserSpec user;
        user.name = QStringLiteral("Ana Cruz");
        user.rights = rights;
        testkit::addUser(db, user);
        // The update has no WHERE clause, so it grants the flag to every user in the table; here
        // that is only the one just added.
        if (settings)
            db.execute("UPDATE Billing..tbBilling_Users SET CanOpenUserSettings = 1");
        app::gCurrentUser = std::make_unique<components::clsCurrentUser>(connector());
        ASSERT_TRUE(app::gCurrentUser->LogIn(user.employeeId, user.password));
        // These values reappear in the expected rows, sometimes upper-cased: C, A, "SAN ISIDRO
        // GENERAL HOSPITAL" and "MARIA L. SANTOS".
        app::gCompany = QStringLiteral("San Isidro General Hospital");
        app::gCompanyAddress = QStringLiteral("12 Mabini Street");
        app::gFinanceOfficer = QStringLiteral("Maria L. Santos");
        app::gTinNo = QStringLiteral("000-123-456-000");
        app::gContactNo = QStringLiteral("(02) 8123-4567");
        app::gReportPath = QStringLiteral("REPORTS_TEST");
        // Each factory captures this fixture, so a dialog made after the fixture is gone would
        // point into freed members; TearDown exists to prevent that.
        for (const char* name : kStandIns)
            app::windows().addWindow(QLatin1String(name), [this, name](QWidget* parent) {
                return new FakeDialog(QLatin1String(name), parent, opened, script);
            });
    }

    void TearDown() override {
        for (const char* name : kStandIns)
            app::windows().addWindow(QLatin1String(name), [](QWidget*) { return nullptr; });
        SessionTest::TearDown();
    }

    // A linear search by name that throws with the name if the row is absent; called from run, the
    // throw happens inside ui::guarded.
    static const ReportEntry& entry(const QString& name) {
        for (const ReportEntry& e : mainmenu::reportEntries())
            if (e.name == name)
                return e;
        throw std::runtime_error(name.toStdString());
    }

    // Builds fresh services on each call, routing reports into PointerSink and answering both
    // pickers from `picks`: "LB"/"LABORATORY" becomes the department row's values {"2", "LB", "",
    // A} and its title suffix, and "NS2" becomes the station row's third value.
    mainmenu::MenuLauncher launcher() {
        mainmenu::LaunchServices services;
        services.sink = &sink;
        services.pickRevenue = [this]() -> std::optional<mainmenu::Pick> {
            if (!picks)
                return std::nullopt;
            return mainmenu::Pick{"LB", "LABORATORY"};
        };
        services.pickStation = [this]() -> std::optional<mainmenu::Pick> {
            if (!picks)
                return std::nullopt;
            return mainmenu::Pick{"NS2", {}};
        };
        return mainmenu::MenuLauncher(&main, services);
    }
    void run(const QString& name) {
        ui::guarded([&] { launcher().run(entry(name)); });
    }
    // File names of the load calls only, in call order, skipping subreport and show calls.
    QStringList loaded() const {
        QStringList files;
        for (const Call& c : sink.calls)
            if (c.what == QLatin1String("load"))
                files << c.file;
        return files;
    }
    // True only when there is no override cursor and the main window's own cursor is not the wait
    // cursor.
    bool pointersDefault() const { return !screenBusy() && !main.busy(); }

    Responder responder;
    // `main` is declared before `sink` because members are initialised in declaration order and
    // the sink's constructor takes a reference to it.
    FakeMain main;
    PointerSink sink{main};
    Script script;
    // Setting this to false makes both pickers return nullopt, as a clerk cancelling the pick
    // would.
    bool picks = true;
    QVector<Opened> opened;
};

struct Example {
    const char* entry;
    const char* file;
    QStringList values;
    // An empty string means the row expects two sink calls, load and show; a name means three,
    // with the subreport load in between.
    const char* subreport; // "" none
    QStringList subValues;
    bool tree;
    const char* title;
    bool modal;
};

class Examples : public MenuEntries, public ::testing::WithParamInterface<Example> {};

// Runs one row's entry and checks the main load, the optional subreport load and the final show
// against the row; direct printing is never expected for any row, and both pointers must be back
// to normal afterwards.
TEST_P(Examples, LoadAndShowAsTheRowSays) {
    const Example& x = GetParam();
    run(QLatin1String(x.entry));
    ASSERT_EQ(sink.calls.size(), QString(x.subreport).isEmpty() ? 2 : 3);
    EXPECT_EQ(sink.calls[0].file, x.file);
    // The expected texts are converted element by element to QVariant, so each value must match as
    // a string.
    EXPECT_EQ(sink.calls[0].values, QVariantList(x.values.begin(), x.values.end()));
    if (!QString(x.subreport).isEmpty()) {
        EXPECT_EQ(sink.calls[1].file, x.subreport);
        EXPECT_EQ(sink.calls[1].values, QVariantList(x.subValues.begin(), x.subValues.end()));
    }
    const Call& show = sink.calls.back();
    EXPECT_EQ(show.what, "show");
    EXPECT_EQ(show.tree, x.tree);
    EXPECT_EQ(show.title, x.title);
    EXPECT_FALSE(show.direct);
    EXPECT_EQ(show.modal, x.modal);
    EXPECT_TRUE(pointersDefault());
}

const QString s = QStringLiteral("03/01/2023"), e = QStringLiteral("03/15/2023");
const QString A = QStringLiteral("12 Mabini Street"),
              C = QStringLiteral("San Isidro General Hospital");

INSTANTIATE_TEST_SUITE_P(
    Rows, Examples,
    ::testing::Values(
        Example{"mnuAdmissions",
                "AdmissionsWithClosedBills.RPT",
                {A},
                "",
                {},
                false,
                "List of Admissions With Closed Bills",
                true},
        Example{"mnuPatientWithDiscount",
                "ReportPatientWithDiscountByDcrDate.rpt",
                {s, e, "SAN ISIDRO GENERAL HOSPITAL", A, "Ana Cruz"},
                "",
                {},
                false,
                "List of Patient With Discount",
                true},
        Example{"mnuDailyProratation",
                "DailyProration.rpt",
                {"03/15/2023", "03/15/2023", A},
                "",
                {},
                false,
                "Daily Proration Report",
                false},
        Example{"mnuDepartmentalIncomeout",
                "MonthlyIncomeSummary.rpt",
                {"03/01/2023", "03/31/2023", "O", A},
                "",
                {},
                false,
                "Monthly Departmental Income Report",
                false},
        Example{"mnuDoctorsPerformanceMonthly",
                "DoctorsPerformance190000Up.rpt",
                {s, e, "SAN ISIDRO GENERAL HOSPITAL", A, "Ana Cruz", "MARIA L. SANTOS"},
                "",
                {},
                false,
                "Monthly Doctors Performance Report",
                true},
        Example{"mnuDoctorsPerformanceDaily",
                "DailyDoctorsPerformance.rpt",
                {s, e, "SAN ISIDRO GENERAL HOSPITAL", A, "Ana Cruz", "Maria L. Santos"},
                "",
                {},
                false,
                "Monthly Doctors Performance Report - Summary",
                true},
        Example{"mnuDocVolumeV2DetailedOut",
                "DoctorBusinessVolumeDetailedV2.rpt",
                {s, e, "O", C, A},
                "",
                {},
                true,
                "Doctor's Business Volume - Detailed Version 2",
                true},
        Example{"mnuQORPart2",
                "QualityObjectiveReport2.rpt",
                {s, e, C, A, "Ana Cruz"},
                "Summary",
                {s, e},
                false,
                "Quality Objective Monitoring Sheet",
                true},
        Example{"mnuCashBasisPatientPerDepartment",
                "CashBasisPatients.rpt",
                {"2", "LB", "", A},
                "",
                {},
                false,
                "List of All Cash Basis Patients LABORATORY",
                true},
        Example{"mnuCashBasisPatientPerStation",
                "CashBasisPatients.rpt",
                {"2", "", "NS2", A},
                "",
                {},
                false,
                "List of All Cash Basis Patients - Per Station",
                true},
        Example{"mnuDischargeNoticeStatus",
                "PatientDischargeNoticeStatus.rpt",
                {""},
                "",
                {},
                false,
                "Patient Discharge Notice Status",
                false},
        Example{"mnuBatchSOA",
                "SOA_BatchSummary.rpt",
                {A, "000-123-456-000", "(02) 8123-4567"},
                "",
                {},
                false,
                "Batch Statement of Account Report",
                false},
        Example{"mnuBillingDeposit_0",
                "DepositAccountsDetailed.rpt",
                {C, A, "Ana Cruz"},
                "",
                {},
                false,
                "Billing Deposit Monitoring Detailed",
                true},
        Example{"mnuLOAOut",
                "LOAMonitoringReport.rpt",
                {s, e, "O", C, A},
                "",
                {},
                false,
                "Schedule of Discounts Report",
                true}));

// Every command of the menu has one row.
TEST_F(MenuEntries, EveryCommandHasOneRow) {
    // Builds the real main menu, then checks that each of its commands has exactly one handler row
    // among the hand-written commands and the report and window entries, and that every row names
    // a real command.
    QMenuBar bar;
    const app::MenuActions menus = app::buildMainMenu(&bar);
    // Both skip lists are left out of the one-row check, though their names still count toward the
    // reverse check below.
    const QStringList neverShown{"mnuRefundPatient",   "mnuRequestList",  "mnuListOKPatients",
                                 "mnuPatientMedicare", "mnuDischargeOPD", "mnuSummaryDiscount",
                                 "mnuDischarge"};
    const QStringList landed{"mnuhpLaserJet", "mnuEpsonFX2180", "mnuOtherPrinter",
                             "mnuStandBy",    "mnuExit",        "mnuUserLogs"};
    QStringList rows = mainmenu::handWrittenCommands();
    for (const ReportEntry& r : mainmenu::reportEntries())
        rows << r.name;
    for (const mainmenu::WindowEntry& w : mainmenu::windowEntries())
        rows << w.name;
    // Pins the number of report entries, so adding or removing a row must update this count.
    EXPECT_EQ(mainmenu::reportEntries().size(), 71);
    for (const QString& command : app::menuCommands(menus)) {
        if (neverShown.contains(command) || landed.contains(command))
            continue;
        EXPECT_EQ(rows.count(command), 1) << command.toStdString();
    }
    for (const QString& row : rows)
        EXPECT_TRUE(menus.contains(row)) << row.toStdString();
}

// Every row's template ships with a parameter layout of exactly the row's value count.
TEST_F(MenuEntries, EveryTemplateShipsWithTheRowsValueCount) {
    // For every row that loads a report, reads the shipped template and requires some parameter
    // layout of exactly the row's token count; per-item files and subreports are checked as well,
    // the latter against the subreport's own tokens.
    const QDir shipped(testkit::reportsDir());
    const auto check = [&](const QString& file, qsizetype count, const QString& subreport = {}) {
        report::ReportTemplate t;
        // A template that cannot be found or read is reported as a failure and skipped, so the
        // other rows are still checked.
        try {
            t = report::readTemplate(report::findTemplate(file, {shipped.path()}));
        } catch (const std::exception& error) {
            ADD_FAILURE() << file.toStdString() << ": " << error.what();
            return;
        }
        const report::ReportPart* part = subreport.isEmpty() ? &t.body : t.subreport(subreport);
        // An ASSERT inside the lambda returns from the lambda only, so a missing subreport ends
        // that one check but not the loop.
        ASSERT_TRUE(part) << file.toStdString();
        EXPECT_TRUE(std::any_of(part->parameterLayouts.begin(), part->parameterLayouts.end(),
                                [count](const auto& layout) { return layout.size() == count; }))
            << file.toStdString();
    };
    for (const ReportEntry& r : mainmenu::reportEntries()) {
        if (!r.loadsReport())
            continue;
        check(r.file, r.tokens.size());
        if (!r.perItemFile.isEmpty())
            check(r.perItemFile, r.tokens.size());
        if (!r.subreport.isEmpty())
            check(r.file, r.subreportTokens.size(), r.subreport);
    }
}

TEST_F(MenuEntries, PerItemChoosesTheDescriptionFile) {
    struct Case {
        const char* entry;
        bool perItem;
        const char* file;
    };
    const Case cases[] = {
        {"mnuAttending", true, "DoctorBusinessVolume_perDescription_Attending.rpt"},
        {"mnuAttending", false, "DoctorBusinessVolume_Attending.rpt"},
        {"mnuRequesting", true, "DoctorBusinessVolume_perDescription.rpt"},
        {"mnuRequesting", false, "DoctorBusinessVolume.rpt"},
        {"mnuPatientType", true, "DoctorBusinessVolumePerPatientType.rpt"},
        {"mnuPatientType", false, "DoctorBusinessVolumePerPatientType.rpt"},
    };
    for (const Case& c : cases) {
        // Clearing between cases makes loaded() see only the current run.
        sink.calls.clear();
        script.perItem = c.perItem;
        run(QLatin1String(c.entry));
        ASSERT_EQ(loaded(), QStringList{c.file}) << c.entry;
        EXPECT_EQ(sink.calls[0].values, QVariantList({s, e, "[ALL]", C, A}));
    }
    // The last dialog opened is the one for mnuPatientType with per-item off, and it was given
    // ItemDisabled.
    EXPECT_EQ(opened.back().properties.value("ItemDisabled"), true);
}

// Each of the seven entries opens exactly one dialog, in run order, so opened[i] belongs to the
// i-th run and holds the inputs the launcher set before showing.
TEST_F(MenuEntries, DialogsGetTheInputsOfTheRow) {
    run("mnuBillingDeposit_1");
    run("mnuRequesting");
    run("mnuDocVolumeV2SummaryIn");
    run("mnuComparativeReport");
    run("mnuDoctorsIncome");
    run("mnuListofDailyDischargesOPDPersonal");
    run("mnuPersonalAccounts");
    ASSERT_EQ(opened.size(), 7);
    EXPECT_EQ(opened[0].properties, QVariantHash({{"FormType", 4}, {"CutOffShown", true}}));
    EXPECT_EQ(opened[1].properties, QVariantHash({{"FormType", 5}, {"Report", "Business Volume"}}));
    EXPECT_EQ(opened[2].properties,
              QVariantHash({{"FormType", 5}, {"Report", "Business Volume Version 2"}}));
    EXPECT_EQ(opened[3].properties, QVariantHash({{"FormType", 3}}));
    EXPECT_EQ(opened[4].name, "frmReportDate");
    EXPECT_EQ(opened[4].properties, QVariantHash({{"ReportType", "Doctor's Income Report"}}));
    EXPECT_TRUE(opened[4].modal);
    EXPECT_EQ(opened[5].properties,
              QVariantHash({{"ReportType", "LIST OF OPD DAILY DISCHARGES W/OUT PHIC"}}));
    // This list's date dialog is shown non-modal, unlike the neighbouring entries that use
    // frmReportDate.
    EXPECT_FALSE(opened[5].modal);
    EXPECT_EQ(opened[6].properties,
              QVariantHash({{"ReportType", "Personal Accounts With Balances"}}));
    EXPECT_TRUE(opened[6].modal);
    // The two lists the dialog prints itself reach no report from here.
    EXPECT_EQ(loaded().size(), 5);
}

// Both revenue entries open frmIncomeReportDate and load nothing from here; only the accounting
// entry also sets ReportType.
TEST_F(MenuEntries, EachRevenueEntrySetsOnlyItsOwnInputs) {
    run("mnuAcctCash");
    run("mnuCash");
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].name, "frmIncomeReportDate");
    EXPECT_EQ(opened[0].properties,
              QVariantHash({{"ReportType", "ACCOUNTING"}, {"PatientType", "C"}}));
    EXPECT_EQ(opened[1].properties, QVariantHash({{"PatientType", "C"}}));
    EXPECT_TRUE(sink.calls.isEmpty());
}

// A cancelled dialog or picker loads no report, leaves both pointers normal and raises no prompt.
TEST_F(MenuEntries, CancelPrintsNothingAndLeavesThePointers) {
    script.ok = false;
    // Each of the three entries opens one dialog, hence the count of three.
    for (const char* name : {"mnuResident", "mnuIncomeReport", "DepartmentIncomeIn"}) {
        run(QLatin1String(name));
        EXPECT_TRUE(pointersDefault()) << name;
    }
    EXPECT_EQ(opened.size(), 3);
    // A cancel after an earlier view prints nothing either.
    script.ok = true;
    // The first run is accepted and loads once; the cancelled second run adds nothing, so the
    // total stays 1.
    run("DepartmentIncomeIn");
    script.ok = false;
    run("DepartmentIncomeIn");
    EXPECT_EQ(loaded().size(), 1);
    // With the pickers returning nothing, neither cash basis entry loads a report, so the count is
    // still 1.
    picks = false;
    run("mnuCashBasisPatientPerDepartment");
    run("mnuCashBasisPatientPerStation");
    EXPECT_EQ(loaded().size(), 1);
    EXPECT_TRUE(responder.prompts().isEmpty());
}

TEST_F(MenuEntries, AMissingTemplateIsNamedAndLeavesThePointers) {
    // Points the real service at the shipped folder so that only the renamed file is missing.
    report::service().settings().shippedFolder = testkit::reportsDir();
    ReportEntry missing = entry("mnuResident");
    missing.file = QStringLiteral("NoSuchReport.rpt");
    mainmenu::LaunchServices services; // the program's report service
    ui::guarded([&] { mainmenu::MenuLauncher(&main, services).run(missing); });
    // Exactly one prompt, and it names the missing file.
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_TRUE(responder.texts().value(0).contains("NoSuchReport.rpt"));
    EXPECT_TRUE(pointersDefault());
    // Resets the service settings so later tests do not inherit the shipped folder.
    report::service().settings() = {};
}

TEST_F(MenuEntries, PointersFollowTheSequence) {
    run("mnuAdmissions"); // direct: the screen busy around loading only
    // The override cursor is on while the direct entry loads and is off again by the time it
    // shows.
    EXPECT_TRUE(sink.calls[0].screenBusy);
    EXPECT_FALSE(sink.calls[0].mainBusy);
    EXPECT_FALSE(sink.calls[1].screenBusy);
    sink.calls.clear();
    run("mnuResident"); // date range: the main window busy until the viewer returns
    // Here the override cursor is never set; only the main window's cursor is busy, and it stays
    // busy through both the load and the show.
    EXPECT_FALSE(sink.calls[0].screenBusy);
    EXPECT_TRUE(sink.calls[0].mainBusy);
    EXPECT_FALSE(sink.calls[1].screenBusy);
    EXPECT_TRUE(sink.calls[1].mainBusy);
    sink.calls.clear();
    run("mnuCashBasisPatientAll"); // cash basis: no pointer at all
    run("mnuBillingDeposit_0");
    // Neither entry sets any pointer during any of its calls.
    for (const Call& c : sink.calls)
        EXPECT_FALSE(c.screenBusy || c.mainBusy);
    EXPECT_TRUE(pointersDefault());
}

// Opens each named window entry in turn, so opened[i] lines up with expected[i]; this checks the
// properties set and whether each window is shown modally or not.
TEST_F(MenuEntries, WindowEntriesSetTheirPropertiesAndShowing) {
    for (const char* name :
         {"mnuSubAllocationOfPayment", "mnuAdjustmentCorrection", "mnuCert", "mnuMRIProc",
          "mnuPharmacy", "mnuRoom", "mnuListofAdmissionByCompany", "mnuEditDiscountRates"})
        for (const mainmenu::WindowEntry& w : mainmenu::windowEntries())
            if (w.name == QLatin1String(name))
                launcher().open(w);
    ASSERT_EQ(opened.size(), 8);
    const Opened expected[] = {
        {"frmShowAllocation", {{"FormType", "P"}}, true},
        {"frmShowAllocation", {{"FormType", "A"}}, true},
        {"frmCertificate", {{"ReportType", 1}}, true},
        {"frmCertificate", {{"ReportType", 2}}, true},
        {"frmAdmCertificate", {{"ReportType", 4}}, false},
        {"frmAdmCertificate", {{"ReportType", 3}}, false},
        {"frmAging", {{"ReportType", "List of Admissions"}}, true},
        {"frmDiscountRates", {}, true},
    };
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(opened[i].name, expected[i].name) << i;
        EXPECT_EQ(opened[i].properties, expected[i].properties) << i;
        EXPECT_EQ(opened[i].modal, expected[i].modal) << i;
    }
}

TEST_F(MenuEntries, AWindowThatCannotBeMadeSaysItIsNotAvailable) {
    // Replaces only this factory with one returning null; the command is then run through the
    // registry with the main window as its argument, and it answers with a single "not available"
    // message.
    app::windows().addWindow(QStringLiteral("frmCoMakerEntry"), [](QWidget*) { return nullptr; });
    app::MenuCommandRegistry registry;
    mainmenu::registerMenuCommands(registry);
    (*registry.find("mnuBuildCoMaker"))(&main);
    EXPECT_EQ(responder.texts(),
              QStringList{"The window frmCoMakerEntry is not available in this version."});
}

TEST_F(MenuEntries, PageSetupShowsThePrinterDialog) {
    QString title;
    // Captures the printer dialog's title and rejects it, so nothing else happens after the dialog
    // closes.
    responder.onModal([&title](QDialog& dialog) {
        title = dialog.windowTitle();
        return int(QDialog::Rejected);
    });
    launcher().mnuPageSetUp_Click();
    EXPECT_EQ(title, "Page Setup");
    for (const ui::Prompt& prompt : responder.prompts())
        EXPECT_EQ(prompt.kind, ui::Prompt::Kind::Modal);
}

struct RightsCase {
    const char* rights;
    bool allowed;
};

class Rights : public MenuEntries, public ::testing::WithParamInterface<RightsCase> {
protected:
    // Overrides MenuEntries::SetUp so the user logs in with this case's rights string instead of
    // "AESK".
    void SetUp() override { start(QLatin1String(GetParam().rights)); }
};

// For every report entry, checks that exactly the ten listed entries carry the rights "AESK"; for
// a user without permission, those entries refuse with one message and open and load nothing,
// while every other entry opens a dialog or loads a report.
TEST_P(Rights, TheAeskEntriesAskBeforeAnyDialog) {
    const QStringList guarded{"mnuInpatientDailyRoomChargesInPatient",
                              "mnuInpatientDailyRoomChargesOutPatient",
                              "mnuCash",
                              "mnuInpatientDailyRoomChargesAll",
                              "mnuDispensed",
                              "mnuAcctIn",
                              "mnuAcctOut",
                              "mnuAcctCash",
                              "mnuPersonalAccounts",
                              "mnuBillingDeposit_0"};
    for (const ReportEntry& r : mainmenu::reportEntries()) {
        opened.clear();
        sink.calls.clear();
        responder.clear();
        run(r.name);
        const bool asks = guarded.contains(r.name);
        EXPECT_EQ(r.rights == QLatin1String("AESK"), asks) << r.name.toStdString();
        const bool refused = asks && !GetParam().allowed;
        EXPECT_EQ(responder.texts(),
                  refused ? QStringList{"Sorry you are not allowed to process this option"}
                          : QStringList{})
            << r.name.toStdString();
        if (refused)
            EXPECT_TRUE(opened.isEmpty() && sink.calls.isEmpty()) << r.name.toStdString();
        else
            EXPECT_FALSE(opened.isEmpty() && sink.calls.isEmpty()) << r.name.toStdString();
    }
}

// "K" is allowed but lowercase "k" is not, and "BCD" and an empty string are refused too.
INSTANTIATE_TEST_SUITE_P(Letters, Rights,
                         ::testing::Values(RightsCase{"K", true}, RightsCase{"k", false},
                                           RightsCase{"BCD", false}, RightsCase{"", false}));

struct SettingsCase {
    bool allowed;
    qint16 version;
    const char* window; // "" none
};

class UserSettings : public MenuEntries, public ::testing::WithParamInterface<SettingsCase> {
protected:
    // `allowed` becomes start's settings flag, which sets CanOpenUserSettings for the user.
    void SetUp() override { start(QStringLiteral("AESK"), GetParam().allowed); }
    void TearDown() override {
        // Resets the global so that later tests run with version 0.
        app::gActivateUserSettingsV2 = 0;
        MenuEntries::TearDown();
    }
};

TEST_P(UserSettings, TheGateComesFirst) {
    const SettingsCase& c = GetParam();
    app::gActivateUserSettingsV2 = c.version;
    launcher().mnuUserSettings_Click();
    // An empty window name means refusal is expected: one "Message" prompt and no window.
    if (QString(c.window).isEmpty()) {
        EXPECT_TRUE(opened.isEmpty());
        ASSERT_EQ(responder.prompts().size(), 1);
        EXPECT_EQ(responder.prompts()[0].title, "Message");
        EXPECT_EQ(responder.prompts()[0].text, "You are not authorized to edit USER SETTINGS.");
        return;
    }
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].name, c.window);
    // The settings window is shown non-modally and given no properties.
    EXPECT_FALSE(opened[0].modal);
    EXPECT_TRUE(opened[0].properties.isEmpty());
    EXPECT_TRUE(responder.prompts().isEmpty());
}

// Refusal applies even when version 1 is set; only version 1 opens frmUserSettingsV2, while 0 and
// 2 both open frmUserSettings.
INSTANTIATE_TEST_SUITE_P(Switch, UserSettings,
                         ::testing::Values(SettingsCase{false, 1, ""},
                                           SettingsCase{true, 1, "frmUserSettingsV2"},
                                           SettingsCase{true, 0, "frmUserSettings"},
                                           SettingsCase{true, 2, "frmUserSettings"}));

} // namespace
