/*
 * Drives frmDiscountComputation on the demo session's admission 260007 as a clerk would: choose a
 * type, Go, Compute, then Print. The report service is pointed at the shipped reports and the
 * session's connection for each test and reset afterwards. print() answers the viewer dialog
 * through the ScriptedResponder and keeps its rendered report, which lines() flattens into texts
 * for comparing.
 */
#include "app/program_state.h"
#include "checkout_paths.h"
#include "discounts/frmDiscountComputation.h"
#include "report/frmReportViewervbModal.h"
#include "report/rendered_report.h"
#include "report/report_service.h"
#include "report/report_view.h"
#include "server/procedures/bill_figures.h"
#include "session_fixture.h"
#include "ui/scripted_responder.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The demo senior citizen's admission 260007, discounted and printed as a clerk would.
class DemoDiscountForm : public DemoSessionTest {
protected:
    void SetUp() override {
        // A fatal failure in the session's setup stops here, before gCurrentUser is read.
        ASSERT_NO_FATAL_FAILURE(DemoSessionTest::SetUp());
        report::service().settings().shippedFolder = testkit::reportsDir();
        report::service().settings().connection = &app::gCurrentUser->SQLConnection();
    }
    void TearDown() override {
        // Restores default settings, so no later test keeps this session's connection.
        report::service().settings() = {};
        DemoSessionTest::TearDown();
    }

    template <typename T> T* control(const char* name) {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    // The loop does not stop at a match, so the last item starting with the code is chosen; with
    // none the selection stays.
    void choose(const QString& code) {
        auto* types = control<QComboBox>("cmbDiscount");
        for (int i = 0; i < types->count(); ++i)
            if (types->itemText(i).startsWith(code))
                types->setCurrentIndex(i);
    }
    void click(const char* name) { control<QPushButton>(name)->click(); }
    std::optional<report::RenderedReport> print(const char* button) {
        std::optional<report::RenderedReport> shown;
        // The reference dynamic_cast throws std::bad_cast if a dialog other than the report viewer
        // opens; with no dialog at all print returns an empty optional.
        responder.onModal([&](QDialog& dialog) {
            shown = dynamic_cast<report::frmReportViewervbModal&>(dialog).CRViewer1->report();
            return int(QDialog::Accepted);
        });
        click(button);
        return shown;
    }
    // Each line of the first section becomes its cell texts joined by "|".
    static QStringList lines(const report::RenderedReport& form) {
        QStringList texts;
        for (const auto& line : form.sections[0].lines) {
            QStringList cells;
            for (const auto& cell : line.cells)
                cells << cell.text;
            texts << cells.join('|');
        }
        return texts;
    }

    void open() {
        window = std::make_unique<discounts::frmDiscountComputation>();
        window->setProperty("IDNum", "260007");
        window->setProperty("HospNum", "H000301");
        window->setProperty("Account", "H000301");
        window->setProperty("RoomNo", "310");
        window->show();
        QApplication::setActiveWindow(window.get());
    }

    ui::ScriptedResponder responder;
    std::unique_ptr<discounts::frmDiscountComputation> window;
};

TEST_F(DemoDiscountForm, SeniorDiscountSavedPrintedAndReprinted) {
    open();
    choose("CF");
    click("cmdGo");
    click("cmdCompute");
    const auto form = print("cmdPrintDiscount");
    ASSERT_FALSE(responder.texts().isEmpty());
    EXPECT_EQ(responder.texts().first(), "Discount Successfully Saved!");
    ASSERT_TRUE(form);
    QStringList printed = lines(*form);
    // The control number printed must be the latest one saved for the admission.
    const QString controlNum =
        db.scalar("SELECT MAX(ControlNum) FROM Billing..tbBillSeniorDiscount WHERE IDNum = "
                  "'260007'")
            .toString();
    EXPECT_TRUE(printed.join('\n').contains("Control #: " + controlNum))
        << printed.join('\n').toStdString();
    EXPECT_TRUE(printed.join('\n').contains("GONZALES, PEDRO M"));
    EXPECT_GT(printed.size(), 4);
    EXPECT_TRUE(printed.last().startsWith("Grand Total|"));
    // After printing, Save and Print are disabled and the type list is back at its first item.
    EXPECT_FALSE(control<QPushButton>("cmdSaveDiscount")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("cmdPrintDiscount")->isEnabled());
    EXPECT_EQ(control<QComboBox>("cmbDiscount")->currentIndex(), 0);

    choose("CF");
    click("cmdGo");
    // Going to CF again offers a reprint of the saved discount.
    ASSERT_TRUE(control<QPushButton>("cmdReprintDiscount")->isEnabled());
    const auto again = print("cmdReprintDiscount");
    ASSERT_TRUE(again);
    QStringList reprinted = lines(*again);
    // The print time may differ by a second.
    for (QStringList* texts : {&reprinted, &printed})
        for (QString& text : *texts)
            text = text.section("Printed: ", 0, 0);
    EXPECT_EQ(reprinted, printed);
}

// Each Save/Print of the senior discount replaces the one before it, the hospital's 20 % of
// 3,538.00 and the doctor's 1,200.00 of 6,000.00 each on its own side of the bill.
TEST_F(DemoDiscountForm, SavedAgainKeepsTheHospitalAndDoctorsParts) {
    // Three rounds, each on a new window; the figures after every round are the same: hospital
    // bill 3,538.00 less 707.60 is 2,830.40, and medical fee 6,000.00 less 1,200.00 is 4,800.00.
    for (int save = 0; save < 3; ++save) {
        open();
        choose("CF");
        click("cmdGo");
        click("cmdCompute");
        ASSERT_TRUE(print("cmdPrintDiscount"));
        const server::bill::Figures f = server::bill::figures(db, QStringLiteral("260007"));
        EXPECT_EQ(f.hospitalBill(), base::Money::fromString("2830.40")) << "save " << save + 1;
        EXPECT_EQ(f.medicalFee(), base::Money::fromString("4800.00")) << "save " << save + 1;
    }
}

} // namespace
