/*
 * Drives the date-range dialog: its captions, the dates View hands back through the StartDate and
 * EndDate properties, and the clearing of both by Cancel, the close box and Escape. The fixture
 * pins the program's stored server date so untouched pickers start on a known day.
 */
#include "app/program_state.h"
#include "mainmenu/frmSelectDateRange.h"
#include "mainmenu_fixture.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using mainmenu::frmSelectDateRange;

class SelectDateRange : public MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        // Untouched pickers start on this day; the 16:40 time is dropped, leaving "03/15/2023".
        app::gServerDate = QStringLiteral("2023-03-15 16:40:00");
    }
};

TEST_F(SelectDateRange, ViewUntouchedHandsBackTheStoredServerDateTwice) {
    frmSelectDateRange d;
    d.show();
    EXPECT_EQ(d.windowTitle(), "Select Date Range");
    EXPECT_EQ(d.Label1->text(), "Start Date:");
    EXPECT_EQ(d.Label2->text(), "End Date:");
    EXPECT_EQ(d.cmdView->text(), "&View Report");
    d.cmdView->click();
    EXPECT_EQ(d.property("StartDate").toString(), "03/15/2023");
    EXPECT_EQ(d.property("EndDate").toString(), "03/15/2023");
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(SelectDateRange, TheDatesGoBackWithSlashesAsChosen) {
    // A default-built QLocale copies the current default so it can be restored after the dialog
    // has run.
    const QLocale saved;
    // German formats dates with dots, so expecting slashes below shows the returned format does
    // not follow the locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    frmSelectDateRange d;
    d.show();
    d.dtpStartDate->setDate(QDate(2023, 4, 2));
    // The end date falls before the start date, and both are still expected back exactly as
    // chosen, neither swapped nor refused.
    d.dtpEndDate->setDate(QDate(2023, 3, 1));
    d.cmdView->click();
    QLocale::setDefault(saved);
    EXPECT_EQ(d.property("StartDate").toString(), "04/02/2023");
    EXPECT_EQ(d.property("EndDate").toString(), "03/01/2023");
}

TEST_F(SelectDateRange, CancelHandsBackNothing) {
    frmSelectDateRange d;
    d.show();
    d.cmdCancel->click();
    EXPECT_EQ(d.property("StartDate").toString(), "");
    EXPECT_EQ(d.property("EndDate").toString(), "");
}

TEST_F(SelectDateRange, TheCloseBoxAfterAnEarlierViewCancels) {
    frmSelectDateRange d;
    d.show();
    d.cmdView->click();
    ASSERT_EQ(d.property("StartDate").toString(), "03/15/2023");
    // After View has accepted and hidden the dialog, it is shown again: closing it, and then
    // pressing Escape, must each clear the dates the earlier View stored.
    d.show();
    d.close();
    EXPECT_EQ(d.property("StartDate").toString(), "");
    EXPECT_EQ(d.property("EndDate").toString(), "");
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(d.property("StartDate").toString(), "");
}

} // namespace
