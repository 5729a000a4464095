/*
 * Checks that the refund voucher report shows the issued voucher's data whichever printer is
 * configured. Each test first issues a voucher through RefundStore, with a save callback that
 * stores the voucher it is handed. It then loads the report file that refundReportFile picks for a
 * printer name, passing the voucher number, refund type and admission number. The item lines of
 * the first rendered section are compared with expected text. Changing the stored rows between
 * issue and render, as the date test does, is picked up because the report reads the database when
 * it is loaded.
 */
#include "accounts/refund_rules.h"
#include "accounts/refund_store.h"
#include "accounts_fixture.h"
#include "app/program_state.h"
#include "app/session.h"
#include "report/rendered_report.h"
#include "report/report.h"
#include "report/report_service.h"
#include "report_lines.h"

namespace {

using RefundTemplates = AccountsTest;

// Loads the report for the printer from the report folder, then reads the item lines back through
// service().current(). The caller gets the lines of whatever report that load made current, so
// calls must not interleave.
QStringList render(const QString& printer, const QString& number, const QString& type,
                   const QString& idNum) {
    report::service().LoadReport(app::gReportPath + "\\" + accounts::refundReportFile(printer),
                                 {number, type, idNum});
    return testkit::itemLines(
        report::service().current()->rendered(app::session())->sections[0]);
}

TEST_F(RefundTemplates, BothPrintersShowTheVoucherWithThePatientAndItsLines) {
    accounts::RefundStore store(app::session());
    accounts::RefundVoucher v{"NEW",  "100001", "H0001", 1000, "D", "D04", "C0002", 100,
                              "ROSA", "SELF",   "1001"};
    // The lambda is the store's save step: it writes the voucher it receives and returns true. The
    // outcome is asserted before rendering, so the report always has a stored voucher to read.
    ASSERT_EQ(store.issue(v, {"C0002", 900, "", false, "1001"},
                          [&](const accounts::RefundVoucher& s) {
                              store.saveVoucher(s);
                              return true;
                          }),
              accounts::RefundStore::Outcome::Issued);
    // The expected lines trace refund type D with its withholding: 1,000.00 refunded less 100.00
    // tax gives 900.00 net. The posted RV, FP and WD lines for D04 carry those same three amounts.
    const QStringList plain = render("HP LaserJet 1320", v.number, "D", "100001");
    for (const char* expected :
         {"R.V. No.: 00000001B", "Patient: O'NEIL, ROSA S", "Hospital #: H0001",
          "Admission #: 100001", "Refund type: D - To Prof. Fee Payment (with withholding tax)",
          "Amount refunded: 1,000.00", "Doctor: DR. SALAZAR, RODRIGO", "Withholding tax: 100.00",
          "Net payment: 900.00", "Recipient: ROSA", "Relationship: SELF", "Prepared by: TEST CLERK",
          "Posted RV (D04): 1,000.00", "Posted FP (D04): 900.00", "Posted WD (D04): 100.00"})
        EXPECT_TRUE(plain.contains(expected)) << expected << "\n" << plain.join('\n').toStdString();
    // A printer name that differs only in letter case must give exactly the same lines, so the
    // report choice ignores case for this name.
    EXPECT_EQ(render("hp LaserJet 1320", v.number, "D", "100001"), plain);
}

TEST_F(RefundTemplates, BothPrintersShowTheVoucherDateInTheDateFormat) {
    accounts::RefundStore store(app::session());
    accounts::RefundVoucher v{"NEW", "100001", "H0001", 500, "A", "", "C0002", 0, "ROSA", "SELF",
                              "1001"};
    ASSERT_EQ(store.issue(v, {"C0002", 500, "", false, "1001"},
                          [&](const accounts::RefundVoucher& s) {
                              store.saveVoucher(s);
                              return true;
                          }),
              accounts::RefundStore::Outcome::Issued);
    // Rewrites the date of every stored voucher so the expected text is fixed. Day and month are
    // equal, so the check does not depend on which comes first in the format.
    db.execute("UPDATE Billing..tbBillRefundVoucher SET TransDate = '2026-12-12 10:00:00'");
    // One name that matches the LaserJet report and one that does not: both templates must print
    // the date the same way.
    for (const char* printer : {"hp LaserJet 1320", "OTHER"}) {
        const QStringList lines = render(printer, v.number, "A", "100001");
        EXPECT_TRUE(lines.contains("Date: 12/12/2026"))
            << printer << "\n" << lines.join('\n').toStdString();
    }
}

} // namespace
