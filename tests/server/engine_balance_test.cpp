#include "data_folder.h"
#include "db/connection.h"
#include "server/demo/demo_data.h"
#include "server/procedures/bill_figures.h"
#include "server/server.h"

namespace {

// The demo owes the same on the test's engine as in a data folder, bill by bill: on the
// server this weighs every admission and visit against SQLite's figures.
TEST(DemoBalances, EveryDemoBillOwesWhatItOwesInADataFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto reference = server::open(dir.path());
    server::demo::fillDemoData(*reference);
    testkit::DataFolder folder;
    db::Connection& c = folder.connection();
    server::demo::fillDemoData(c);

    QStringList bills;
    for (db::Recordset r = reference->query("SELECT IDNum FROM Patient_Data..tbPatient UNION "
                                            "SELECT IDNum FROM Patient_Data..tbOutPatient");
         !r.eof(); r.next())
        bills << r.text("IDNum");
    EXPECT_GT(bills.size(), 25);
    for (const QString& id : std::as_const(bills))
        EXPECT_EQ(server::bill::figures(c, id).balance(),
                  server::bill::figures(*reference, id).balance())
            << id.toStdString();
    EXPECT_EQ(server::bill::figures(c, "260001").balance(), base::Money::fromString("33415.50"));
    EXPECT_EQ(server::bill::figures(c, "000455B").balance(), base::Money::fromString("3070.00"));
}

} // namespace
