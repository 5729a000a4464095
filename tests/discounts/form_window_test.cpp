/*
 * Drives the discount computation window the way a user would on the seeded bill: choose a type,
 * press Go and Compute, then Save/Print, Reprint or View Discount. A ScriptedResponder answers the
 * modal dialogs and message boxes. The fixture points the report service at the shipped report
 * folder and the current user's connection. catchViewer then keeps the report that the modal
 * viewer receives, so tests can look at its sections, totals and headings. TearDown clears the
 * report settings so a changed folder does not carry into later tests. The parameterised suite
 * trims the ledger before the window opens so that each save outcome is reached.
 */
#include "checkout_paths.h"
#include "components/current_user.h"
#include "discount_bill.h"
#include "discounts/frmDiscountComputation.h"
#include "discounts/discount_details_window.h"
#include "report/frmReportViewervbModal.h"
#include "report/rendered_report.h"
#include "report/report.h"
#include "report/report_service.h"
#include "report/report_view.h"
#include "ui/bound_grid.h"
#include "ui/scripted_responder.h"

#include <QApplication>
#include <QComboBox>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using discounts::frmDiscountComputation;

namespace {

class DiscountForm : public DiscountBill {
protected:
    void SetUp() override {
        DiscountBill::SetUp();
        // Report templates are read from this folder; MissingTemplateStillResetsAfterTheSave swaps
        // it for an empty one.
        report::service().settings().shippedFolder = testkit::reportsDir();
        app::gCompany = QStringLiteral("VELMAR GENERAL HOSPITAL");
        report::service().settings().company = app::gCompany;
        report::service().settings().companyAddress = QStringLiteral("SAN ISIDRO, LAGUNA");
        // Reports run on the current user's connection, so they read the rows the window has just
        // saved.
        report::service().settings().connection = &app::gCurrentUser->SQLConnection();
    }
    void TearDown() override {
        report::service().settings() = {};
        DiscountBill::TearDown();
    }

    // The admission number, hospital number and account are set as properties before the window is
    // shown. It is then made the active window so that clicks and focus behave as they do for a
    // user.
    std::unique_ptr<frmDiscountComputation> open() {
        auto window = std::make_unique<frmDiscountComputation>();
        window->setProperty("IDNum", "100001");
        window->setProperty("HospNum", "H0001");
        window->setProperty("Account", "H0001");
        window->show();
        QApplication::setActiveWindow(window.get());
        return window;
    }

    // Finds a child by object name. When it is missing, the test records a failure that names the
    // control.
    template <typename T> static T* control(QWidget* window, const char* name) {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Selects every item whose text starts with the code in turn, so the last match stays
    // selected. If nothing matches, the current selection is left alone.
    static void choose(QWidget* window, const QString& code) {
        auto* types = control<QComboBox>(window, "cmbDiscount");
        for (int i = 0; i < types->count(); ++i)
            if (types->itemText(i).startsWith(code))
                types->setCurrentIndex(i);
    }
    static void click(QWidget* window, const char* name) {
        control<QAbstractButton>(window, name)->click();
    }
    static bool enabled(QWidget* window, const char* name) {
        return control<QPushButton>(window, name)->isEnabled();
    }

    // The next modal viewer's report, kept when it shows.
    void catchViewer() {
        // Handles only the next modal dialog, which must be the report viewer, because a
        // dynamic_cast on a reference throws for any other type. The handler keeps the rendered
        // report and the caption and answers Accepted without showing the viewer.
        responder.onModal([this](QDialog& dialog) {
            auto& viewer = dynamic_cast<report::frmReportViewervbModal&>(dialog);
            shown = viewer.CRViewer1->report();
            caption = viewer.windowTitle();
            return int(QDialog::Accepted);
        });
    }

    // Collects cell c of each line of the given kind, in section order. A line with fewer cells
    // adds an empty text through value().
    static QStringList column(const report::Section& section, int c, report::LineKind kind) {
        QStringList texts;
        for (const auto& line : section.lines)
            if (line.kind == kind)
                texts << line.cells.value(c).text;
        return texts;
    }

    ui::ScriptedResponder responder;
    std::optional<report::RenderedReport> shown;
    QString caption;
};

struct Outcome {
    const char* name;
    const char* keepCharges; // the ledger lines left before the window opens
    const char* message;
    bool printed;
    const char* total;
};

class SavePrint : public DiscountForm, public ::testing::WithParamInterface<Outcome> {};

// What Save/Print says and prints for each outcome; every outcome empties the window and
// leaves Save and Save/Print off until the next Compute.
TEST_P(SavePrint, OutcomeMessageFormAndReset) {
    const Outcome& c = GetParam();
    // Removes every ledger line that does not match keepCharges. "1 = 1" keeps them all,
    // "RevenueID = 'MD'" keeps only doctors' lines, and "1 = 0" removes everything, so Compute has
    // nothing to save.
    db.execute(QStringLiteral("DELETE FROM Billing..tbBillDailyBill WHERE NOT (%1)")
                   .arg(QLatin1String(c.keepCharges)));
    auto window = open();
    choose(window.get(), "EM");
    click(window.get(), "cmdGo");
    click(window.get(), "cmdCompute");
    ASSERT_TRUE(enabled(window.get(), "cmdPrintDiscount"));
    catchViewer();
    // Clears the prompts raised by Go and Compute, so the first prompt checked is the one from
    // Save/Print.
    responder.clear();
    click(window.get(), "cmdPrintDiscount");
    ASSERT_FALSE(responder.prompts().isEmpty());
    EXPECT_EQ(responder.prompts().first().text, c.message);
    EXPECT_EQ(shown.has_value(), c.printed);
    if (c.printed) {
        EXPECT_EQ(caption, "Discount Form");
        EXPECT_EQ(shown->name, "DiscountForm");
        EXPECT_EQ(shown->company, "VELMAR GENERAL HOSPITAL");
        // SetUp sets a company address, yet the printed form must carry an empty one; the
        // OpenMainReportDB test expects the same.
        EXPECT_EQ(shown->companyAddress, "");
        const report::Section& body = shown->sections[0];
        EXPECT_EQ(body.subtitle, "EM - EMPLOYEE DISCOUNT");
        // There is a single grand total in column 3: 180.00 when every line is kept, and 100.00
        // when only doctors' lines are kept.
        EXPECT_EQ(column(body, 3, report::LineKind::ReportTotal),
                  QStringList{QString::fromLatin1(c.total)});
        const QStringList headings = column(body, 0, report::LineKind::GroupHeading);
        ASSERT_EQ(headings.size(), 2);
        EXPECT_TRUE(headings[0].startsWith("Patient: DELA CRUZ, JUAN S"))
            << headings[0].toStdString();
        // The control number is read back as the highest one saved, and the second heading must
        // begin with it.
        const QString control =
            db.scalar("SELECT MAX(ControlNum) FROM Billing..tbBillSeniorDiscount").toString();
        EXPECT_TRUE(control.startsWith("D"));
        EXPECT_TRUE(headings[1].startsWith("Control #: " + control)) << headings[1].toStdString();
        EXPECT_TRUE(headings[1].contains("Prepared by: " + app::gCurrentUser->employeename()));
        // The printing date reads in the system's form, not as stored.
        static const QRegularExpression printed(
            QStringLiteral("Printed: \\d\\d/\\d\\d/\\d{4} \\d{1,2}:\\d\\d:\\d\\d [AP]M$"));
        EXPECT_TRUE(printed.match(headings[1]).hasMatch()) << headings[1].toStdString();
    }
    // Whatever the outcome, the window stays open and both save buttons are off. The type combo is
    // enabled again at its first item, and the discount box is back to 0.00.
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(enabled(window.get(), "cmdSaveDiscount"));
    EXPECT_FALSE(enabled(window.get(), "cmdPrintDiscount"));
    EXPECT_TRUE(control<QComboBox>(window.get(), "cmbDiscount")->isEnabled());
    EXPECT_EQ(control<QComboBox>(window.get(), "cmbDiscount")->currentIndex(), 0);
    EXPECT_EQ(control<QLineEdit>(window.get(), "txtDiscount")->text(), "0.00");
}

// Each instance is named from Outcome::name, so it is reported as hospital, doctors or nothing.
INSTANTIATE_TEST_SUITE_P(
    DiscountForm, SavePrint,
    ::testing::Values(
        Outcome{"hospital", "1 = 1", "Discount Successfully Saved!", true, "180.00"},
        Outcome{"doctors", "RevenueID = 'MD'", "Discount Successfully Saved!", true, "100.00"},
        Outcome{"nothing", "1 = 0", "No computed discount was saved.", false, nullptr}),
    [](const ::testing::TestParamInfo<Outcome>& info) { return std::string(info.param.name); });

// A saved discount reprints from the type chosen at the click: the same lines as saved.
TEST_F(DiscountForm, ReprintAfterGoShowsTheSavedForm) {
    auto window = open();
    choose(window.get(), "EM");
    click(window.get(), "cmdGo");
    click(window.get(), "cmdCompute");
    catchViewer();
    click(window.get(), "cmdPrintDiscount");
    ASSERT_TRUE(shown);
    // Column 0 of the saved form's data lines, kept so the reprint can be compared with it line by
    // line.
    const QStringList saved = column(shown->sections[0], 0, report::LineKind::Data);
    EXPECT_FALSE(saved.isEmpty());
    shown.reset();
    // Choosing the same type and pressing Go again must enable Reprint now that a discount of that
    // type is saved.
    choose(window.get(), "EM");
    click(window.get(), "cmdGo");
    ASSERT_TRUE(enabled(window.get(), "cmdReprintDiscount"));
    catchViewer();
    click(window.get(), "cmdReprintDiscount");
    ASSERT_TRUE(shown);
    EXPECT_EQ(column(shown->sections[0], 0, report::LineKind::Data), saved);
    // The reprint's total is the 180.00 of the full save.
    EXPECT_EQ(column(shown->sections[0], 3, report::LineKind::ReportTotal), QStringList{"180.00"});
}

// A form that cannot be shown after the save went through still empties the window, so the
// discount cannot be posted twice.
TEST_F(DiscountForm, MissingTemplateStillResetsAfterTheSave) {
    QTemporaryDir empty;
    // An empty folder, so the form template cannot be found when the window prints after saving.
    report::service().settings().shippedFolder = empty.path();
    auto window = open();
    choose(window.get(), "EM");
    click(window.get(), "cmdGo");
    click(window.get(), "cmdCompute");
    click(window.get(), "cmdPrintDiscount");
    EXPECT_EQ(responder.texts().first(), "Discount Successfully Saved!");
    // The first prompt is the success message, and the second is the error from the missing
    // template.
    EXPECT_EQ(responder.prompts().size(), 2); // the error, shown by the shared guard
    // The EM and FD postings add up to −180, so the discount was written even though printing
    // failed.
    EXPECT_EQ(-(posted("EM") + posted("FD")), base::Money::fromString("180"));
    EXPECT_FALSE(enabled(window.get(), "cmdSaveDiscount"));
    EXPECT_FALSE(enabled(window.get(), "cmdPrintDiscount"));
    EXPECT_EQ(control<QLineEdit>(window.get(), "txtTotalSenior")->text(), "0.00");
}

// Values go to the fields in order and stop at the last field or the last value.
TEST_F(DiscountForm, OpenMainReportDBFillsTheFieldsInOrder) {
    QTemporaryDir folder;
    // Writes a minimal template into the temporary folder, with `fields` text parameters named P1
    // upward, one SQL column and one column heading, and returns its path.
    const auto write = [&](int fields) {
        QString params;
        for (int i = 1; i <= fields; ++i)
            params += QStringLiteral("%1{\"name\": \"P%2\", \"type\": \"text\"}")
                          .arg(i > 1 ? "," : "")
                          .arg(i);
        const QString path = QDir(folder.path()).filePath(QStringLiteral("F%1.rpt").arg(fields));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("{\"title\": \"T\", \"parameters\": [%1], \"data\": {\"sql\": "
                                  "\"SELECT 1 AS X\", \"arguments\": []}, \"columns\": "
                                  "[{\"field\": \"X\", \"heading\": \"X\"}]}")
                       .arg(params)
                       .toUtf8());
        return path;
    };
    auto window = open();
    const QVariantList values{"100001", "CF", "ANA", "SENIOR CITIZEN"};
    // Each pair is (parameters in the template, parameters expected to be set) for four values.
    // Three fields take the first three values and four take all of them. With five fields, P5
    // stays unset.
    for (const auto& [fields, filled] : QList<std::pair<int, int>>{{3, 3}, {4, 4}, {5, 4}}) {
        window->OpenMainReportDB(write(fields), QStringLiteral("BILLING"), values);
        // current() is the report that OpenMainReportDB has just opened.
        const report::Report* opened = report::service().current();
        ASSERT_NE(opened, nullptr);
        for (int i = 1; i <= fields; ++i)
            EXPECT_EQ(opened->parameters().isSet(QStringLiteral("P%1").arg(i)), i <= filled)
                << fields << " fields, P" << i;
        EXPECT_EQ(opened->parameters().text("P1"), "100001");
        EXPECT_EQ(opened->companyAddress(), "");
        EXPECT_EQ(opened->company(), "VELMAR GENERAL HOSPITAL");
    }
}

// View Discount lists the stored details of the chosen type; with none chosen it only asks.
TEST_F(DiscountForm, ViewDiscountListsTheStoredDetailsOfTheType) {
    // The client code is set before the window opens, and the View Discount button must then be
    // visible.
    app::gClientCode = QStringLiteral("ZELTA");
    auto window = open();
    EXPECT_FALSE(control<QPushButton>(window.get(), "cmdViewDiscount")->isHidden());
    click(window.get(), "cmdViewDiscount");
    // With no type chosen, View Discount shows exactly one information prompt and nothing else.
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].title, "Information!");
    EXPECT_EQ(responder.prompts()[0].text, "Please select a Discount to be view.");

    // Two stored details for the admission: one with revenue 'em' in lower case, and one with CF.
    // Choosing EM must list only the first, which the two grid rows (heading plus one line)
    // confirm.
    db.execute("INSERT INTO Billing..tbBillSeniorDiscount (IDNum, RevenueID, ControlNum, "
               "Description, Discount, Gross, LineRevenueID) VALUES "
               "('100001', 'em', 'D0000009', 'LABORATORY', 80, 1000, 'LB'), "
               "('100001', 'CF', 'D0000010', 'X-RAY', 100, 500, 'XR')");
    choose(window.get(), "EM");
    QStringList row;
    QString title;
    int columns = 0;
    // Looks at the special discount dialog's grid while it is modal, then rejects the dialog.
    responder.onModal([&](QDialog& dialog) {
        auto& special = dynamic_cast<discounts::frmSpecialDiscount&>(dialog);
        special.show();
        title = special.windowTitle();
        EXPECT_EQ(special.AdmissionNumber(), "100001");
        columns = special.mshList->cols();
        EXPECT_EQ(special.mshList->rows(), 2);
        for (int c = 0; c < 5; ++c)
            row << special.mshList->text(1, c);
        EXPECT_EQ(special.mshList->text(0, 1), " Department ID ");
        // Column 0 holds the control number and is hidden, though its text is still read below.
        EXPECT_TRUE(special.mshList->isColumnHidden(0));
        return int(QDialog::Rejected);
    });
    click(window.get(), "cmdViewDiscount");
    EXPECT_EQ(title, "Special Discount");
    EXPECT_EQ(columns, 5);
    // Row cells in order: control number, line revenue, description, gross, discount.
    EXPECT_EQ(row, (QStringList{"D0000009", "LB", "LABORATORY", "1000", "80"}));
}

} // namespace
