// The clerk's keys in the four patient workspaces, pressed in a shown, active window under a
// real X server with a window manager: focus moves only happen there.
#include "app/program_state.h"
#include "app/window_registry.h"
#include "code_search_kit.h"
#include "inpatient/frmInPatient.h"
#include "inpatient/frmInPatientV1.h"
#include "keyboard.h"
#include "lookup/revenue_pick_lists.h"
#include "outpatient/frmOutPatient.h"
#include "outpatient/frmOutPatientV1.h"
#include "session_fixture.h"
#include "ui/typed_text.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace {

using server::demo::DemoGeneration;

struct KeyRun {
    const char* name;
    const char* idNum;    // a demo admission ("26...") or visit
    const char* keys;     // pressed once the workspace is open and active
    bool saves;           // then Save is pressed by its keys
    const char* saved;    // the lines the run posted: "RevenueID|ItemID|Amount", ", " between
    const char* messages; // the messages and questions shown, " / " between
    bool closes = false;
};

const char* const kSaved = "Data has been successfully saved!";

// F3 starts Update Bill.
const KeyRun kRuns[] = {
    // An exam: its list, the section's other list left with Esc, the document number, the
    // quantity, the amount; its price is the room class's.
    {"Exam", "260001", "F3 LB Enter Enter Enter Esc CS9 Enter Enter Enter Esc", true,
     "LB|CBC|450.00", kSaved},
    {"VisitExam", "000460B", "F3 XR Enter Enter Enter Esc CS9 Enter Enter Enter Esc", true,
     "XR|CHEST PA|780.00", kSaved},
    // An itemised code: the second entry of its list, the price as listed, a quantity of 2.
    {"Supply", "260001", "F3 OP Enter Enter Down Enter CS9 Enter Enter 2 Enter Esc", true,
     "OP|ORUSE|10000.00", kSaved},
    // A miscellaneous code: Down in the list's search box takes oxygen, not the first entry.
    {"Oxygen", "260001", "F3 MS Enter Enter Down Enter CS9 Enter Enter 3 Enter Esc", true,
     "MS|OXYGEN|360.00", kSaved},
    // A doctor's fee: the doctor from the list, no bill, the fee.
    {"DoctorsFee", "260001", "F3 MD Enter Enter Enter Enter 500 Enter Esc", true, "MD|A001|500.00",
     kSaved},
    // Typed as a clerk does, in lower case; Enter on Doc. Num goes on to the fee.
    {"VisitDoctorsFee", "000460B", "F3 md Enter Enter Enter Enter 500 Enter Esc", true,
     "MD|A001|500.00", kSaved},
    {"Room", "260001", "F3 RB Enter CS9 Enter 1500 Enter Enter Enter Esc", true, "RB||1500.00",
     kSaved},
    // A fee whose amount was never typed is refused at Save.
    {"FeeWithoutAmount", "000460B", "F3 MD Enter Enter Enter Esc", true, "",
     "Enter the AMOUNT for the exam A001."},
    // A pharmacy code has no list of items: the clerk is told so.
    {"NoItemList", "260001", "F3 PH Enter Enter", false, "",
     "There are no items to pick for PHARMACY."},
    // Esc with a typed line asks; No keeps the workspace and the line.
    {"EscapeAsks", "260001", "F3 LB Enter Enter Enter Esc CS9 Enter Esc Esc", false, "",
     "Discard the lines not yet saved?"},
    // In a visit's entry box Esc drops the cell's typing and opens the box again: the clerk
    // leaves the box first.
    {"VisitEscapeAsks", "000460B", "F3 XR Enter Enter Enter Esc CS9 Enter Tab Esc", false, "",
     "Discard the lines not yet saved?"},
    // Cancel asks the same.
    {"VisitCancelAsks", "000460B", "F3 XR Enter Enter Enter Esc Alt+C", false, "",
     "Discard the lines not yet saved?"},
    // With nothing typed Esc closes the workspace.
    {"EscapeCloses", "260001", "F3 Esc Esc", false, "", "", true},
    {"VisitEscapeCloses", "000460B", "F3 Tab Esc", false, "", "", true},
};

struct Generation {
    DemoGeneration data;
    const char* inPatient;
    const char* outPatient;
};

class EntryKeys : public SessionTest,
                  public ::testing::WithParamInterface<std::tuple<KeyRun, Generation>> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(testkit::requireRealDisplay());
        if (IsSkipped())
            return;
        const auto& [run, generation] = GetParam();
        ASSERT_NO_FATAL_FAILURE(startDemoSession(generation.data));
        ui::guardTypedText(); // as the program's start does: Alt+C and Alt+S still press
        testkit::startCodeSearch(m_pickLists);
        m_inPatient = QString::fromLatin1(run.idNum).startsWith(QLatin1String("26"));
        m_window = open(m_inPatient ? generation.inPatient : generation.outPatient, run.idNum);
    }

    void TearDown() override {
        if (m_window)
            m_window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::gInPatientOpen = app::gOutPatientOpen = false;
        SessionTest::TearDown();
    }

    QWidget* open(const QString& name, const QString& idNum) {
        app::windows().addWorkspace(QStringLiteral("frmInPatientV1"),
                                    [](QWidget* p) { return new inpatient::frmInPatientV1(p); });
        app::windows().addWorkspace(QStringLiteral("frmInPatient"),
                                    [](QWidget* p) { return new inpatient::frmInPatient(p); });
        app::windows().addWorkspace(QStringLiteral("frmOutPatientV1"),
                                    [](QWidget* p) { return new outpatient::frmOutPatientV1(p); });
        app::windows().addWorkspace(QStringLiteral("frmOutPatient"),
                                    [](QWidget* p) { return new outpatient::frmOutPatient(p); });
        app::PatientWorkspace* workspace = app::windows().createWorkspace(name, nullptr);
        workspace->setAdmissionNumber(idNum);
        workspace->setHospNum(hospNum(idNum));
        (m_inPatient ? app::gInPatientOpen : app::gOutPatientOpen) = true;
        QWidget* window = workspace->widget();
        window->resize(1400, 900);
        EXPECT_TRUE(testkit::showActive(*window));
        return window;
    }

    QString hospNum(const QString& idNum) {
        return db
            .scalar(m_inPatient ? "SELECT HospNum FROM Patient_Data..tbPatient WHERE IDNum = ?"
                                : "SELECT HospNum FROM Patient_Data..tbOutPatient WHERE "
                                  "IDNum = ?",
                    {idNum})
            .toString();
    }

    QStringList postedLines(const QString& idNum) {
        QStringList out;
        for (db::Recordset r = db.query(
                 QStringLiteral("SELECT RevenueID, ItemID, Amount FROM %1 WHERE IDNum = ? "
                                "ORDER BY LineID")
                     .arg(m_inPatient ? "Billing..tbBillDailyBill" : "Billing..tbBillOPDailyOut"),
                 {idNum});
             !r.eof(); r.next())
            out << r.text("RevenueID") + '|' + r.text("ItemID") + '|' +
                       r.money("Amount").toString();
        return out;
    }

    QStringList messages() const {
        QStringList out;
        for (const ui::Prompt& p : m_responder.prompts())
            out << p.text;
        return out;
    }

    testkit::LiveDialogs m_responder;
    lookup::RevenuePickLists m_pickLists;
    QPointer<QWidget> m_window;
    bool m_inPatient = true;
};

TEST_P(EntryKeys, LinesTypedByKeysAreSavedWithTheirAmounts) {
    const KeyRun& run = std::get<0>(GetParam());
    ASSERT_TRUE(m_window);
    const QStringList before = postedLines(run.idNum);
    bool finished = testkit::press(QString::fromLatin1(run.keys));
    if (run.saves) {
        // "&Save" shares its letter with "&Special Procedure": Alt+S moves between the two.
        for (int i = 0; i < 2 && testkit::focusName() != QLatin1String("cmdUpdateBill"); ++i)
            finished = testkit::press(QStringLiteral("Alt+S")) && finished;
        finished = testkit::press(QStringLiteral("Space")) && finished;
    }
    QStringList saved = postedLines(run.idNum);
    saved.erase(saved.begin(), saved.begin() + std::min(before.size(), saved.size()));
    const std::string focus = testkit::focusName().toStdString();
    EXPECT_TRUE(finished) << "a list or dialog stayed open; focus: " << focus;
    EXPECT_EQ(saved.join(", ").toStdString(), run.saved);
    EXPECT_EQ(messages().join(" / ").toStdString(), run.messages);
    EXPECT_EQ(m_window.isNull() || !m_window->isVisible(), run.closes);
}

INSTANTIATE_TEST_SUITE_P(
    BothGenerations, EntryKeys,
    ::testing::Combine(
        ::testing::ValuesIn(kRuns),
        ::testing::Values(Generation{DemoGeneration::First, "frmInPatientV1", "frmOutPatientV1"},
                          Generation{DemoGeneration::Second, "frmInPatient", "frmOutPatient"})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param).data == DemoGeneration::First ? "_First" : "_Second");
    });

} // namespace
