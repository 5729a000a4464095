/*
 * Tests the overstaying-patient list, both the stored procedure that picks patients whose
 * discharge notice's bill-up-to time has passed and the dialog that shows its rows and prints
 * them. The fixture adds two patients and three admissions, and each test adds notices with times
 * relative to the database server's clock. The dialog queries when it is shown: an empty or
 * failing result raises one prompt and keeps it hidden, while a filled result fills a grid whose
 * print button sends one template to the recording sink.
 */
#include "app/session.h"
#include "base/dates.h"
#include "mainmenu/frmListOfOverStayingPatients.h"
#include "mainmenu_fixture.h"
#include "ui/bound_grid.h"

#include <QPushButton>

namespace {

using mainmenu::frmListOfOverStayingPatients;

class OverStaying : public MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        testkit::addPatient(db);
        testkit::addPatient(db, mm::patient("H0002", "SANTOS", "MARIA", "P"));
        // Only 100001 has a fixed admission time, which the procedure's third column must echo
        // back.
        testkit::addAdmission(db, mm::admission("100001", "H0001", "", "2023-03-10 08:00:00"));
        testkit::addAdmission(db, mm::admission("100002", "H0002"));
        testkit::addAdmission(db, mm::admission("100003", "H0002"));
    }
    // Every notice is inserted with status 'N'; only the bill-up-to time varies.
    void notice(const char* idNum, const QString& billUpTo) {
        db.execute("INSERT INTO Station..tbNurseDischargeNotice (IDNum, Status, BillUpTo) "
                   "VALUES (?, 'N', ?)",
                   {idNum, billUpTo});
    }
    // One extra minute back keeps the elapsed time just past `hours`, so 26 becomes 26 hours and 1
    // minute ago, which the tests expect to be reported as 26.
    QString hoursAgo(int hours) {
        return base::sqlDateTime(db.serverNow().addSecs(-hours * 3600 - 60));
    }
};

TEST_F(OverStaying, TheProcedureListsWhoStaysPastTheTimeTheNoticeAllows) {
    notice("100001", hoursAgo(26));
    notice("100002", hoursAgo(3));
    // A notice an hour in the future is not yet overstaying; 100004 has a DcrDate set, and neither
    // is listed.
    notice("100003", base::sqlDateTime(db.serverNow().addSecs(3600)));
    db.execute("INSERT INTO Patient_Data..tbPatient (IDNum, HospNum, DcrDate) "
               "VALUES ('100004', 'H0001', '2023-03-01 10:00:00')");
    notice("100004", "2023-03-01 08:00:00");
    // Expects rows ordered 100001 then 100002, with the name, admission number, admission time and
    // hours in fields 0, 1, 2 and 4.
    db::Recordset rows = app::session().call("BILLING..sp_Billing_List_Of_Overstaying_Patients");
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.field(0).toString(), "DELA CRUZ, JUAN S");
    EXPECT_EQ(rows.field(1).toString(), "100001");
    EXPECT_EQ(rows.field(2).toString(), "2023-03-10 08:00:00");
    EXPECT_EQ(rows.field(4).toInt(), 26);
    rows.next();
    EXPECT_EQ(rows.field(1).toString(), "100002");
    EXPECT_EQ(rows.field(4).toInt(), 3);
}

TEST_F(OverStaying, NobodyOverStayingIsSaidAndTheWindowDoesNotShow) {
    frmListOfOverStayingPatients w(nullptr, sink);
    // With no notices, exec returns Rejected without the window ever showing, and a later show()
    // does not make it visible either.
    EXPECT_EQ(w.exec(), QDialog::Rejected);
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].title, "Notification");
    EXPECT_EQ(responder.prompts()[0].text, "There are no MGH patients");
    w.show();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(OverStaying, AFailingProcedureIsSaidAndTheWindowDoesNotShow) {
    // Dropping the notice table makes the procedure fail, which yields one "Error" prompt.
    db.execute("DROP TABLE Station..tbNurseDischargeNotice");
    frmListOfOverStayingPatients w(nullptr, sink);
    w.show();
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].title, "Error");
}

TEST_F(OverStaying, TwoPatientsFillRowsOneAndTwoWithTheFirstSelected) {
    notice("100001", hoursAgo(26));
    notice("100002", hoursAgo(3));
    frmListOfOverStayingPatients w(nullptr, sink);
    w.show();
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "List Of MGH Patients");
    EXPECT_TRUE(responder.prompts().isEmpty());
    ui::BoundGrid& g = *w.grdMain;
    // One header row plus two data rows; column 0 is hidden, numbers are right-aligned, and the
    // selection spans columns 1 to 5 of the first data row.
    ASSERT_EQ(g.rows(), 3);
    ASSERT_EQ(g.cols(), 6);
    const QStringList headers{"Dumm", "Patient Name", "Adm. No.", "Admitted", "Billed", "Excess"};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(g.text(0, c), headers[c]);
    EXPECT_EQ(g.text(1, 1), "DELA CRUZ, JUAN S");
    EXPECT_EQ(g.text(1, 2), "100001");
    EXPECT_EQ(g.text(2, 2), "100002");
    EXPECT_EQ(g.text(2, 5), "3");
    EXPECT_TRUE(g.isColumnHidden(0));
    EXPECT_EQ(g.item(1, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(g.item(1, 1)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(g.row(), 1);
    const auto selected = g.selectedRanges();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0].topRow(), 1);
    EXPECT_EQ(selected[0].bottomRow(), 1);
    EXPECT_EQ(selected[0].leftColumn(), 1);
    EXPECT_EQ(selected[0].rightColumn(), 5);

    // Printing sends one modal report with the company name and the fixture's address, and the
    // window stays open.
    w.cmdPrint->click();
    ASSERT_EQ(sink.sent.size(), 1);
    EXPECT_EQ(sink.sent[0].file, "ListOfMGHorOverstayingPx.rpt");
    EXPECT_EQ(sink.sent[0].values, QVariantList({"SAN ROQUE HOSPITAL", "Rizal Ave."}));
    EXPECT_EQ(sink.sent[0].caption, "List of MGH");
    EXPECT_TRUE(sink.sent[0].modal);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(OverStaying, ALaterOpeningThatFindsPatientsShowsThem) {
    // Each window queries on its own showing, so a later one sees a notice added after an earlier
    // empty one.
    frmListOfOverStayingPatients empty(nullptr, sink);
    empty.show();
    notice("100001", hoursAgo(2));
    frmListOfOverStayingPatients later(nullptr, sink);
    later.show();
    EXPECT_TRUE(later.isVisible());
    EXPECT_EQ(later.grdMain->rows(), 2);
}

} // namespace
