/*
 * Tests the app::userlogs helpers, which build search argument lists, filter keys and read masked
 * date boxes, and the frmUserLogs window. Each argument list starts with a mode code as text: "2"
 * for one login, "3" for a range, "4" for a user, "5" for an admission number. The end date is
 * stretched to 23:59:59.99. The UserLogs fixture logs in, opens a session log row, adds two named
 * users and four March 2023 logins, and sets the company for reports. UserLogsWindow shows the
 * window, drives it through its widgets, and checks the grid, the prompts and the remarks written
 * to the session row.
 */
#include "app/frmUserLogs.h"
#include "app/report_service_setup.h"
#include "app/session_log.h"
#include "app/user_logs.h"
#include "base/dates.h"
#include "report/frmReportViewervbModal.h"
#include "report/rendered_report.h"
#include "report/report_service.h"
#include "report/report_view.h"
#include "session_fixture.h"
#include "ui/scripted_responder.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

namespace logs = app::userlogs;

// Today's date in the same form the date boxes show, both when the window opens and after a
// refresh.
const QString kToday = base::usDate(QDate::currentDate());

// Four logins of March 2023 besides the session's own of today.
class UserLogs : public SessionTest {
protected:
    void SetUp() override {
        logIn();
        // gLogSequence points at the new row, so remarks the window writes land in sessionRow,
        // which sessionRemarks() reads.
        sessionRow = app::gLogSequence =
            app::openSessionLog(db, "1001", QDateTime::currentDateTime());
        testkit::addUser(db, {.employeeId = "E100", .name = "ANA REYES"});
        testkit::addUser(db, {.employeeId = "A200", .name = "BEN CRUZ"});
        // Sequence 10 is a closed E100 login whose remarks name 905.
        addLogin(10, "E100", "2023-03-01 08:00:00", "2023-03-01 17:00:00",
                 "LogIn (BILLING):Open Patient Info 905;");
        // Sequence 11 is an open A200 login with "# 905;".
        addLogin(11, "A200", "2023-03-15 08:00:00", {}, "LogIn (BILLING):Click Save # 905;");
        // Sequence 12 is A210, which has no user record, at the last second of 03/15, naming only
        // 9050 and 1905.
        addLogin(12, "A210", "2023-03-15 23:59:59", {}, "Open Patient Info 9050;1905;");
        // Sequence 13 is E100 at midnight starting 03/16, with "#905;".
        addLogin(13, "E100", "2023-03-16 00:00:00", {}, "#905;");
        app::gCompany = "SAN ISIDRO GENERAL HOSPITAL";
        app::gCompanyAddress = "12 Mabini Street";
        app::configureReportService();
    }
    void TearDown() override {
        // Clears the connection set by configureReportService, so the report service keeps no
        // pointer into this test's database.
        report::service().settings().connection = nullptr;
        SessionTest::TearDown();
    }

    void addLogin(int sequence, const QString& employeeId, const QString& login,
                  const QVariant& logout, const QString& remarks) {
        db.execute("INSERT INTO Billing..tbBilling_UserLogin (LogSequence, EmployeeID, "
                   "LoginDate, LogOutDate, Remarks) VALUES (?, ?, ?, ?, ?)",
                   {sequence, employeeId, login, logout, remarks});
    }

    // Returns the employee ids in the order search returns them.
    QStringList found(const QVariantList& arguments) {
        QStringList ids;
        for (const logs::LogRow& row : logs::search(db, arguments))
            ids << row.employeeId;
        return ids;
    }

    QString sessionRemarks() {
        return db
            .scalar("SELECT Remarks FROM Billing..tbBilling_UserLogin WHERE LogSequence = ?",
                    {sessionRow})
            .toString();
    }

    int sessionRow = 0;
    ui::ScriptedResponder responder;
};

TEST(UserLogRules, SearchArgumentsCoverTheEndDayAndKeepTheSearchTextAsTyped) {
    // The end day is stretched to 23:59:59.99. User text loses its leading blanks but keeps the
    // trailing one, for example "  E100 " becomes "E100 ". The admission number and the login
    // arguments are trimmed on both sides.
    const QString end = "03/15/2023 23:59:59.99";
    EXPECT_EQ(logs::rangeArguments("03/01/2023", "03/15/2023"),
              QVariantList({"3", "", "03/01/2023", end}));
    EXPECT_EQ(logs::userArguments("  E100 ", "03/01/2023", "03/15/2023"),
              QVariantList({"4", "E100 ", "03/01/2023", end}));
    EXPECT_EQ(logs::admissionArguments(" 905", "03/01/2023", "03/15/2023"),
              QVariantList({"5", "905", "03/01/2023", end}));
    EXPECT_EQ(logs::loginArguments(" E100 ", " 03/15/2023 08:00:00 AM "),
              QVariantList({"2", "E100", "03/15/2023 08:00:00 AM", ""}));
}

TEST(UserLogRules, PrintParametersFollowTheChoice) {
    const logs::PrintInputs in{
        "03/01/2023", "03/15/2023", " E100 ", "A200", "03/15/2023 08:00:00 AM", "HOSP", "ADDR"};
    // All logs takes the stretched range, user logs takes the trimmed id and blank dates, and
    // selected log takes the selected id and login time. Each list ends with the hospital name and
    // address.
    EXPECT_EQ(logs::reportParameters(logs::PrintChoice::AllLogs, in),
              QVariantList({"3", "", "03/01/2023", "03/15/2023 23:59:59.99", "HOSP", "ADDR"}));
    EXPECT_EQ(logs::reportParameters(logs::PrintChoice::UserLogs, in),
              QVariantList({"1", "E100", "", "", "HOSP", "ADDR"}));
    EXPECT_EQ(logs::reportParameters(logs::PrintChoice::SelectedLog, in),
              QVariantList({"2", "A200", "03/15/2023 08:00:00 AM", "", "HOSP", "ADDR"}));
}

TEST(UserLogRules, TheSearchBoxKeepsOnlyTheKeysOfAnIdOrANumberList) {
    struct Case {
        QString text;
        int key;
        int kept;
    };
    // Kept 0 means the key is swallowed. For example, with empty text an apostrophe, comma or
    // blank is dropped and a becomes A. After "A", backspace (8), slash, comma and digits are
    // kept. After "A,B" a comma is dropped.
    const Case cases[] = {{"", '\'', 0},   {"", 'a', 'A'}, {"", ',', 0}, {"", ' ', 0},
                          {"A,B", ',', 0}, {"A", '#', 0},  {"A", 8, 8},  {"A", '/', '/'},
                          {"A", ',', ','}, {"A", '7', '7'}};
    for (const Case& c : cases)
        EXPECT_EQ(logs::filterSearchKey(c.text, c.key), c.kept) << c.text.toStdString() << c.key;
}

struct SeparatorCase {
    const char* text;
    int key;
    int expected;
};

// Lets gtest print a case as "[text] key" when it fails.
void PrintTo(const SeparatorCase& c, std::ostream* out) {
    *out << "[" << c.text << "] " << c.key;
}

class FilterSeparator : public ::testing::TestWithParam<SeparatorCase> {};

TEST_P(FilterSeparator, SwallowsLeadingAndRepeatedSeparators) {
    EXPECT_EQ(logs::FilterSeparator(GetParam().text, GetParam().key), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FilterSeparator,
                         ::testing::Values(SeparatorCase{"", ',', 0}, SeparatorCase{"", ' ', 0},
                                           SeparatorCase{"  ", ',', 0}, SeparatorCase{"", 'A', 'A'},
                                           SeparatorCase{"A,B", ',', 0},
                                           SeparatorCase{"A,B", ' ', ' '},
                                           SeparatorCase{"A", ',', ','}));

TEST(UserLogRules, AMaskedDateBoxWithoutDigitsIsBlank) {
    // Masked text with no digits reads as blank. Any other text comes back unchanged.
    EXPECT_EQ(logs::dateBoxText("//"), "");
    EXPECT_EQ(logs::dateBoxText("  /  /    "), "");
    EXPECT_EQ(logs::dateBoxText("03/15/2023"), "03/15/2023");
}

TEST_F(UserLogs, TheSearchProcedureFindsLoginsByRangeUserAndAdmissionNumber) {
    struct Case {
        QVariantList arguments;
        QStringList ids;
    };
    // Equal dates find A200 and A210 but not the midnight E100 login. The user search ignores
    // case, and starting on 03/02 drops the 03/01 login. A blank number, a bad or empty range,
    // quoted text and the unknown mode 9 all find nothing. A login is matched to the second.
    // Today's session row never falls in these ranges.
    const Case cases[] = {
        // equal dates cover the whole day, up to its last second
        {logs::rangeArguments("03/15/2023", "03/15/2023"), {"A200", "A210"}},
        {logs::rangeArguments("03/01/2023", "03/16/2023"), {"E100", "A200", "A210", "E100"}},
        {logs::userArguments("  E100 ", "03/01/2023", "03/16/2023"), {"E100", "E100"}},
        {logs::userArguments("e100", "03/02/2023", "03/16/2023"), {"E100"}},
        // "# 905;", "#905;" and "Info 905;" name it; "9050;" and "1905;" do not
        {logs::admissionArguments(" 905", "03/01/2023", "03/16/2023"), {"E100", "A200", "E100"}},
        {logs::admissionArguments("9050", "03/01/2023", "03/16/2023"), {"A210"}},
        {logs::admissionArguments("", "03/01/2023", "03/16/2023"), {}},
        {logs::rangeArguments("13/45/2023", "03/16/2023"), {}},
        {logs::rangeArguments("", ""), {}},
        {logs::userArguments("E100' OR '1'='1", "03/01/2023", "03/16/2023"), {}},
        {logs::loginArguments("A200", "03/15/2023 08:00:00 AM"), {"A200"}},
        {logs::loginArguments("A200", "03/15/2023 08:00:01 AM"), {}},
        {{"9", "", "03/01/2023", "03/16/2023"}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(found(c.arguments), c.ids) << c.arguments.value(1).toString().toStdString();
}

TEST_F(UserLogs, OneLoginComesWithItsNameTimesAndRemarks) {
    const auto rows = logs::search(db, logs::loginArguments("E100", "03/01/2023 08:00:00 AM"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].name, "ANA REYES");
    EXPECT_EQ(rows[0].loginDate, "03/01/2023 08:00:00 AM");
    EXPECT_EQ(rows[0].logoutDate, "03/01/2023 05:00:00 PM");
    EXPECT_EQ(rows[0].remarks, "LogIn (BILLING):Open Patient Info 905;");

    // A210 has no user record, so its name is blank, and an open login has a blank logout.
    const auto unnamed = logs::search(db, logs::loginArguments("A210", "03/15/2023 11:59:59 PM"));
    ASSERT_EQ(unnamed.size(), 1);
    EXPECT_EQ(unnamed[0].name, "");
    EXPECT_EQ(unnamed[0].logoutDate, "");
}

class UserLogsWindow : public UserLogs {
protected:
    void SetUp() override {
        UserLogs::SetUp();
        w.show();
        // Drops anything prompted while the window opened, so each test counts only its own
        // prompts.
        responder.clear();
    }

    // Reads column 1, the employee id column, of every grid row.
    QStringList listed() const {
        QStringList ids;
        for (int r = 0; r < w.gridLog->rowCount(); ++r)
            ids << w.gridLog->item(r, 1)->text();
        return ids;
    }

    void setRange(const QString& start, const QString& end) {
        w.txtStartDate->setText(start);
        w.txtEndDate->setText(end);
    }

    // Lists E100, A200 and A210, the logins of 03/01 to 03/15.
    void listMarch() {
        setRange("03/01/2023", "03/15/2023");
        // cmdClose lists the range in the date boxes and then puts the boxes back to today, which
        // RefreshLogs checks.
        w.cmdClose->click();
        ASSERT_EQ(listed(), QStringList({"E100", "A200", "A210"}));
    }

    void search(const QString& text) {
        w.txtSearch->setText(text);
        // The button is enabled directly because it starts disabled and only focus in the search
        // box would enable it.
        w.cmdSearch->setEnabled(true);
        w.cmdSearch->click();
    }

    void clickRow(int row) {
        // Clicks the centre of the id cell with the mouse, as a clerk would, so that the detail
        // boxes are filled.
        const QRect cell = w.gridLog->visualItemRect(w.gridLog->item(row, 1));
        QTest::mouseClick(w.gridLog->viewport(), Qt::LeftButton, {}, cell.center());
    }

    app::frmUserLogs w;
};

TEST_F(UserLogsWindow, OpensOnTodaysLoginsAndLogsThatItOpened) {
    EXPECT_EQ(w.windowTitle(), "User Logs Viewer");
    // Opening the window appends "Open User Logs;" to the session row. It lists only today's 1001
    // login, with no row selected, search disabled and the print frame hidden.
    EXPECT_EQ(sessionRemarks(), "LogIn (BILLING):Open User Logs;");
    EXPECT_EQ(w.txtStartDate->text(), kToday);
    EXPECT_EQ(w.txtEndDate->text(), kToday);
    EXPECT_TRUE(w.cmdUserID->isChecked());
    EXPECT_EQ(listed(), QStringList({"1001"}));
    EXPECT_EQ(w.gridLog->item(0, 2)->text(), "TEST CLERK");
    EXPECT_EQ(w.gridLog->currentRow(), -1);
    EXPECT_FALSE(w.cmdSearch->isEnabled());
    EXPECT_FALSE(w.frPrint->isVisible());
    EXPECT_TRUE(responder.prompts().isEmpty());
}

TEST_F(UserLogsWindow, FocusInTheSearchBoxEnablesSearch) {
    QApplication::setActiveWindow(&w);
    w.txtSearch->setFocus();
    // Focus turns the box light yellow (255, 255, 192) and enables search.
    EXPECT_EQ(w.txtSearch->palette().color(QPalette::Base), QColor(255, 255, 192));
    EXPECT_TRUE(w.cmdSearch->isEnabled());
}

TEST_F(UserLogsWindow, EnterLeavesADateBoxOnlyWithAValidDate) {
    QApplication::setActiveWindow(&w);
    w.txtStartDate->setFocus();
    w.txtStartDate->setText("13/45/2023");
    // An invalid date says so and keeps the focus. Once the date is valid, Enter moves on to the
    // end date without a new prompt.
    QTest::keyClick(w.txtStartDate, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(responder.texts(), QStringList({"Invalid date!"}));
    EXPECT_TRUE(w.txtStartDate->hasFocus());

    w.txtStartDate->setText("03/01/2023");
    QTest::keyClick(w.txtStartDate, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(responder.texts().size(), 1);
    EXPECT_TRUE(w.txtEndDate->hasFocus());
}

TEST_F(UserLogsWindow, SearchFollowsTheOptionAndEnterAlwaysSearchesByUser) {
    setRange("03/01/2023", "03/16/2023");
    // cmdUserID is checked on open, so "  E100 " finds both E100 logins. Column 4 is hidden but
    // still holds the logout time.
    search("  E100 ");
    EXPECT_EQ(listed(), QStringList({"E100", "E100"}));
    EXPECT_EQ(w.gridLog->item(0, 2)->text(), "ANA REYES");
    EXPECT_EQ(w.gridLog->item(0, 3)->text(), "03/01/2023 08:00:00 AM");
    EXPECT_EQ(w.gridLog->item(0, 4)->text(), "03/01/2023 05:00:00 PM");
    EXPECT_TRUE(w.gridLog->isColumnHidden(0) && w.gridLog->isColumnHidden(4) &&
                w.gridLog->isColumnHidden(5));

    w.cmdIDnum->setChecked(true);
    search(" 905");
    EXPECT_EQ(listed(), QStringList({"E100", "A200", "E100"}));

    // With the admission option checked, Enter still searches by user, so A210 is found as a user
    // id.
    w.txtSearch->setText("A210");
    QTest::keyClick(w.txtSearch, Qt::Key_Return);
    EXPECT_EQ(listed(), QStringList({"A210"}));
    EXPECT_TRUE(responder.prompts().isEmpty());
}

TEST_F(UserLogsWindow, EqualDatesSearchTheWholeDay) {
    setRange("03/15/2023", "03/15/2023");
    search("A210");
    EXPECT_EQ(listed(), QStringList({"A210"}));
}

TEST_F(UserLogsWindow, AnUnusableSearchSaysWhyAndKeepsTheList) {
    struct Case {
        QString start, end, text, title, message;
        QLineEdit* app::frmUserLogs::*focus;
    };
    // Every case keeps the 1001 list and shows exactly one prompt, with the title and focus given.
    // Reversed dates and an empty result focus the start date. A blank box focuses itself.
    const Case cases[] = {
        {"03/15/2023", "03/14/2023", "E100", "MESSAGE",
         "Please Check Date Range. StartDate is greater than EndDate!",
         &app::frmUserLogs::txtStartDate},
        {"03/01/2023", "03/16/2023", "Z999", "VELMAR BILLING", "No Logs Found on the given date!",
         &app::frmUserLogs::txtStartDate},
        {"03/01/2023", "", "E100", "", "Invalid date!", &app::frmUserLogs::txtEndDate},
        {"", "03/16/2023", "E100", "", "Invalid date!", &app::frmUserLogs::txtStartDate},
    };
    for (const Case& c : cases) {
        responder.clear();
        w.txtSearch->setFocus();
        setRange(c.start, c.end);
        search(c.text);
        EXPECT_EQ(listed(), QStringList({"1001"})) << c.message.toStdString();
        ASSERT_EQ(responder.prompts().size(), 1) << c.message.toStdString();
        EXPECT_EQ(responder.prompts()[0].title, c.title);
        EXPECT_EQ(responder.prompts()[0].text, c.message);
        EXPECT_EQ(w.focusWidget(), w.*c.focus) << c.message.toStdString();
    }
}

TEST_F(UserLogsWindow, ClickingALoginShowsItsDetailsAndTheHeadingRowEmptiesThem) {
    listMarch();
    // Row 2 is A210, which has no name, no logout and its remarks shown as activities.
    clickRow(2);
    EXPECT_EQ(w.txtUserID->text(), "A210");
    EXPECT_EQ(w.txtName->text(), "");
    EXPECT_EQ(w.txtLogin->text(), "03/15/2023 11:59:59 PM");
    EXPECT_EQ(w.txtLogout->text(), "");
    EXPECT_EQ(w.txtActivities->toPlainText(), "Open Patient Info 9050;1905;");

    clickRow(0);
    EXPECT_EQ(w.txtName->text(), "ANA REYES");
    EXPECT_EQ(w.txtLogout->text(), "03/01/2023 05:00:00 PM");

    QHeaderView* header = w.gridLog->horizontalHeader();
    // Clicking section 1 of the header empties all detail boxes.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    for (QLineEdit* box : {w.txtUserID, w.txtName, w.txtLogin, w.txtLogout})
        EXPECT_EQ(box->text(), "");
    EXPECT_EQ(w.txtActivities->toPlainText(), "");
}

TEST_F(UserLogsWindow, TypingSelectsTheFirstLoginWhoseIdBeginsWithTheText) {
    listMarch();
    struct Case {
        QString text;
        Qt::Key key;
        char typed;
        int selected;
        QString textAfter;
    };
    // Typing a uppercases it and selects A200, and A21 selects A210. Erasing back to blank selects
    // row 0. A slash searches on the text before it. Z9 matches nothing, and an apostrophe is
    // swallowed without a selection.
    const Case cases[] = {
        {"", Qt::Key_A, 'a', 1, "A"},
        {"A2", Qt::Key_1, '1', 2, "A21"},
        {"A", Qt::Key_Backspace, 0, 0, ""},
        {"A21", Qt::Key_Slash, '/', 2, "A21/"}, // the slash looks for the text before it
        {"Z", Qt::Key_9, '9', -1, "Z9"},
        {"A", Qt::Key_Apostrophe, '\'', -1, "A"},
    };
    for (const Case& c : cases) {
        // The selection is cleared before each case so one left over from the previous case cannot
        // pass the check.
        w.gridLog->setCurrentIndex(QModelIndex());
        w.txtSearch->setText(c.text);
        if (c.typed)
            QTest::keyClick(w.txtSearch, c.typed);
        else
            QTest::keyClick(w.txtSearch, c.key);
        EXPECT_EQ(w.gridLog->currentRow(), c.selected) << c.text.toStdString() << c.typed;
        EXPECT_EQ(w.txtSearch->text(), c.textAfter);
    }
    EXPECT_TRUE(responder.prompts().isEmpty());
}

TEST_F(UserLogsWindow, RefreshLogsItListsTheRangeAndPutsTheBoxesBackToToday) {
    setRange("03/01/2023", "03/16/2023");
    w.cmdClose->click();
    EXPECT_EQ(listed(), QStringList({"E100", "A200", "A210", "E100"}));
    EXPECT_EQ(w.txtStartDate->text(), kToday);
    EXPECT_EQ(w.txtEndDate->text(), kToday);
    // A refresh appends " Cancel;" to the session row.
    EXPECT_EQ(sessionRemarks(), "LogIn (BILLING):Open User Logs; Cancel;");
}

TEST_F(UserLogsWindow, EachPrintChoiceShowsItsLoginsInTheModalViewer) {
    struct Case {
        QRadioButton* app::frmUserLogs::*choice;
        QStringList printed;
    };
    const Case cases[] = {
        {&app::frmUserLogs::optAll, {"A200", "A210"}},
        {&app::frmUserLogs::optUser, {"E100", "E100"}},
        {&app::frmUserLogs::optSelect, {"A200"}},
    };
    for (const Case& c : cases) {
        // The session remarks are blanked so that each case's expected remarks cover only its own
        // steps.
        db.execute("UPDATE Billing..tbBilling_UserLogin SET Remarks = '' WHERE LogSequence = ?",
                   {sessionRow});
        listMarch();
        // Row 1 (A200, 03/15 08:00), the search text " E100 " and the 03/15 range give each choice
        // its input. All logs takes the range, user logs takes E100 with no dates, and the
        // selected choice takes the clicked login.
        clickRow(1);
        w.txtSearch->setText(" E100 ");
        setRange("03/15/2023", "03/15/2023");
        w.cmdPrint->click();
        ASSERT_TRUE(w.frPrint->isVisible());
        (w.*c.choice)->setChecked(true);

        QString caption;
        QStringList printed;
        QString company;
        // Catches the viewer dialog to read its caption, its company, and the first cell of each
        // line in its first section.
        responder.onModal([&](QDialog& dialog) {
            auto* viewer = qobject_cast<report::frmReportViewervbModal*>(&dialog);
            caption = dialog.windowTitle();
            const report::RenderedReport& shown = viewer->CRViewer1->report();
            company = shown.company;
            for (const report::Line& line : shown.sections[0].lines)
                printed << line.cells[0].text;
            return int(QDialog::Accepted);
        });
        w.cmdPrint1->click();

        EXPECT_EQ(caption, "User Logs");
        EXPECT_EQ(company, "SAN ISIDRO GENERAL HOSPITAL");
        EXPECT_EQ(printed, c.printed);
        // The refresh in listMarch writes " Cancel;", cmdPrint writes "Print User Logs;" and
        // cmdPrint1 writes "Click print User Logs;".
        EXPECT_EQ(sessionRemarks(), " Cancel; Print User Logs;Click print User Logs;");
        EXPECT_FALSE(w.frPrint->isVisible());
        // active again after the viewer: all logins of the range, boxes back to today
        EXPECT_EQ(listed(), QStringList({"A200", "A210"}));
        EXPECT_EQ(w.txtStartDate->text(), kToday);
    }
}

TEST_F(UserLogsWindow, PrintingByUserOrSelectionNeedsOne) {
    struct Case {
        QRadioButton* app::frmUserLogs::*choice;
        QString message;
    };
    const Case cases[] = {
        {&app::frmUserLogs::optUser, "Cannot Print Your Request because the User ID is blank."},
        {&app::frmUserLogs::optSelect,
         "Cannot Print Your Request because you did not choose any user."},
    };
    for (const Case& c : cases) {
        responder.clear();
        // With no search text and no row selected, the user and selected choices are refused under
        // the title Message. The frame closes, and each cmdPrint click still appends " Print User
        // Logs;".
        w.cmdPrint->click();
        (w.*c.choice)->setChecked(true);
        w.cmdPrint1->click();
        ASSERT_EQ(responder.prompts().size(), 1);
        EXPECT_EQ(responder.prompts()[0].title, "Message");
        EXPECT_EQ(responder.prompts()[0].text, c.message);
        EXPECT_FALSE(w.frPrint->isVisible());
    }
    EXPECT_EQ(w.focusWidget(), w.txtSearch);
    EXPECT_EQ(sessionRemarks(),
              "LogIn (BILLING):Open User Logs; Print User Logs; Print User Logs;");
}

TEST_F(UserLogsWindow, PrintUserLogsPrintsWhatTheSearchListed) {
    // Stored with a trailing blank and in small letters: the search finds it, so must the print.
    addLogin(14, "e100 ", "2023-03-02 09:00:00", {}, "LogIn (BILLING):");
    setRange("03/01/2023", "03/16/2023");
    search(" e100");
    // Sequence 14 is stored as "e100 ", in small letters with a trailing blank. The " e100" search
    // finds it and both E100 logins, and printing by user must list the same three.
    const QStringList searched = listed();
    ASSERT_EQ(searched.size(), 3);

    QStringList printed;
    responder.onModal([&](QDialog& dialog) {
        auto* viewer = qobject_cast<report::frmReportViewervbModal*>(&dialog);
        for (const report::Line& line : viewer->CRViewer1->report().sections[0].lines)
            printed << line.cells[0].text;
        return int(QDialog::Accepted);
    });
    w.cmdPrint->click();
    w.optUser->setChecked(true);
    w.cmdPrint1->click();
    EXPECT_EQ(printed, searched);
}

TEST_F(UserLogsWindow, PrintAllWithABlankOrInvalidDateSaysSoAndPrintsNothing) {
    // A blank, an all-mask or an invalid date each show one Invalid date! message and print
    // nothing. The print frame stays open for a correction.
    const struct {
        QString start;
        QString end;
    } cases[] = {{"", "03/15/2023"}, {"03/01/2023", "  /  /    "}, {"13/45/2023", "03/15/2023"}};
    for (const auto& c : cases) {
        responder.clear();
        w.cmdPrint->click();
        w.optAll->setChecked(true);
        setRange(c.start, c.end);
        w.cmdPrint1->click();
        ASSERT_EQ(responder.prompts().size(), 1) << c.start.toStdString();
        EXPECT_EQ(responder.prompts()[0].kind, ui::Prompt::Kind::Message);
        EXPECT_EQ(responder.prompts()[0].text, "Invalid date!");
        EXPECT_TRUE(w.frPrint->isVisible()); // the clerk corrects the date and prints
    }
}

} // namespace
