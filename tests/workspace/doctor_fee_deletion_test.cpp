/*
 * Tests DeleteDoctorTransactions. For every grid line coded MD it removes that doctor's fee (MD)
 * and VAT (VT) lines from the account, unless a payment for that doctor stops it. Charges for 1001
 * live in tbBillDailyBill and charges for the visit 1001B in tbBillOPDailyOut. The in-patient
 * policy stops the whole run at the first paid doctor and deletes nothing. The out-patient policy
 * passes over a paid doctor and deletes the others. A DbError during one deletion undoes the
 * earlier ones and shows its message. The file also checks the twenty-value argument list of a
 * doctor's fee and that SaveDoctorFee posts it.
 */
#include "db/db_error.h"
#include "db/procedure_registry.h"
#include "session_fixture.h"
#include "ui/scripted_responder.h"
#include "workspace/doctor_fee_deletion.h"

#include <gtest/gtest.h>

using namespace workspace;

namespace {

// Admission 1001 and visit 1001B with the fee ("MD") and payment ("DP", group "S") codes.
class DoctorFeeDeletion : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        logIn();
        testkit::addPatient(db);
        testkit::addAdmission(db, {QStringLiteral("1001")});
        testkit::addAdmission(db, {QStringLiteral("1001B")});
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                   "VALUES ('MD', 'DOCTOR''S FEE', 'P', 'F'), ('VT', 'VAT', 'D', 'F'), "
                   "('DP', 'DOCTOR''S PAYMENT', 'P', 'S'), ('LB', 'LABORATORY', 'D', 'L')");
    }

    // Every line is posted with DrCr "P", whatever its code. The reference defaults to CS1.
    void post(const QString& idNum, const QString& code, const QString& doctor, double amount,
              const QString& ref = QStringLiteral("CS1")) {
        testkit::ChargeSpec line;
        line.idNum = idNum;
        line.revenueId = code;
        line.itemId = doctor;
        line.refNum = ref;
        line.amount = base::Money::fromDouble(amount);
        line.drCr = QStringLiteral("P");
        testkit::addCharge(db, line);
    }
    // A full fee is one MD line of 5000 and one VT line of 600, both carrying the doctor as
    // ItemID, so fees() counts 2 until they are deleted.
    void fee(const QString& idNum, const QString& doctor) {
        post(idNum, QStringLiteral("MD"), doctor, 5000);
        post(idNum, QStringLiteral("VT"), doctor, 600);
    }

    // The doctor's fee and VAT lines still posted on the account.
    int fees(const QString& idNum, const QString& doctor) {
        // The table follows these fixture ids: an id ending in 'B' is the visit, and its lines are
        // in the out-patient table.
        const QString table = idNum.endsWith('B') ? QStringLiteral("Billing..tbBillOPDailyOut")
                                                  : QStringLiteral("Billing..tbBillDailyBill");
        return db
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDNum = ? AND ItemID = ? "
                                   "AND RevenueID IN ('MD', 'VT')")
                        .arg(table),
                    {idNum, doctor})
            .toInt();
    }

    // Each row sets only the code and item columns, as a clerk would type them.
    static std::vector<EntryLine> grid(const QList<QPair<QString, QString>>& rows) {
        std::vector<EntryLine> lines;
        for (const auto& [code, doctor] : rows) {
            EntryLine line;
            line[colDeptCode] = code;
            line[colItemCode] = doctor;
            lines.push_back(line);
        }
        lines.push_back(EntryLine{}); // the empty lines below the typed ones
        return lines;
    }

    ui::ScriptedResponder responder;
};

TEST_F(DoctorFeeDeletion, OnlyLinesCodedMDDeleteTheirDoctorsFees) {
    struct Case {
        const char* code;
        bool deleted;
    };
    // " MD " counts because blanks are ignored. "md" does not, because the code match is
    // case-sensitive. LB is never a fee line. The return value is true only when fees were
    // deleted.
    for (const Case& c :
         {Case{"MD", true}, Case{" MD ", true}, Case{"md", false}, Case{"LB", false}}) {
        // The table is emptied each round, so every case starts from exactly one fee.
        db.execute("DELETE FROM Billing..tbBillDailyBill");
        fee(QStringLiteral("1001"), QStringLiteral("D1"));
        const bool result = DeleteDoctorTransactions(
            db, QStringLiteral("1001"), grid({{QString::fromLatin1(c.code), QStringLiteral("D1")}}),
            inPatientFeeDeletion());
        EXPECT_EQ(result, c.deleted) << c.code;
        EXPECT_EQ(fees(QStringLiteral("1001"), QStringLiteral("D1")), c.deleted ? 0 : 2) << c.code;
    }
    // No doctor here has a payment, so no prompt is shown in any case.
    EXPECT_TRUE(responder.prompts().isEmpty());
}

TEST_F(DoctorFeeDeletion, APaidDoctorStopsTheRunAndDeletesNothing) {
    fee(QStringLiteral("1001"), QStringLiteral("D1"));
    fee(QStringLiteral("1001"), QStringLiteral("D2"));
    post(QStringLiteral("1001"), QStringLiteral("DP"), QStringLiteral("D2"), -300,
         QStringLiteral("OR12"));
    post(QStringLiteral("1001"), QStringLiteral("DP"), QStringLiteral("D2"), -200,
         QStringLiteral("OR77"));

    // D1 is unpaid, but its fees remain too. One paid doctor makes the in-patient run delete
    // nothing and return false.
    EXPECT_FALSE(DeleteDoctorTransactions(db, QStringLiteral("1001"),
                                          grid({{QStringLiteral("MD"), QStringLiteral("D1")},
                                                {QStringLiteral("MD"), QStringLiteral("D2")}}),
                                          inPatientFeeDeletion()));
    ASSERT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].title, QStringLiteral("Warning!"));
    // With two payments on file (OR12 and OR77), the warning names OR77.
    EXPECT_EQ(responder.prompts()[0].text,
              QStringLiteral("A payment has been made for this doctor with O.R.# OR77"));
    EXPECT_EQ(fees(QStringLiteral("1001"), QStringLiteral("D1")), 2);
    EXPECT_EQ(fees(QStringLiteral("1001"), QStringLiteral("D2")), 2);
}

// A payment of -500 and a reversal of +500 under the same O.R. number leave the admission's doctor
// counted as unpaid.
TEST_F(DoctorFeeDeletion, APaymentTakenBackLeavesTheAdmissionsDoctorUnpaid) {
    fee(QStringLiteral("1001"), QStringLiteral("D1"));
    post(QStringLiteral("1001"), QStringLiteral("DP"), QStringLiteral("D1"), -500,
         QStringLiteral("OR5"));
    post(QStringLiteral("1001"), QStringLiteral("DP"), QStringLiteral("D1"), 500,
         QStringLiteral("OR5"));
    // A doctor's code typed with blanks after it is the same doctor.
    EXPECT_TRUE(DeleteDoctorTransactions(db, QStringLiteral("1001"),
                                         grid({{QStringLiteral("MD"), QStringLiteral("D1  ")}}),
                                         inPatientFeeDeletion()));
    EXPECT_EQ(fees(QStringLiteral("1001"), QStringLiteral("D1")), 0);
    // The payments stay.
    EXPECT_EQ(
        db.scalar("SELECT COUNT(*) FROM Billing..tbBillDailyBill WHERE RevenueID = 'DP'").toInt(),
        2);
}

// On the visit the same pair still counts as paid, and the run stops with the warning.
TEST_F(DoctorFeeDeletion, OnAVisitAnyPaymentLineCounts) {
    fee(QStringLiteral("1001B"), QStringLiteral("D1"));
    post(QStringLiteral("1001B"), QStringLiteral("DP"), QStringLiteral("D1"), -500,
         QStringLiteral("OR5"));
    post(QStringLiteral("1001B"), QStringLiteral("DP"), QStringLiteral("D1"), 500,
         QStringLiteral("OR5"));
    EXPECT_FALSE(DeleteDoctorTransactions(db, QStringLiteral("1001B"),
                                          grid({{QStringLiteral("MD"), QStringLiteral("D1")}}),
                                          inPatientFeeDeletion()));
    EXPECT_EQ(fees(QStringLiteral("1001B"), QStringLiteral("D1")), 2);
    // This message has no closing period; the out-patient policy's message below has one.
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral(
                                     "A payment has been made for this doctor with O.R.# OR5")});
}

TEST_F(DoctorFeeDeletion, TheOutPatientRunPassesOverAPaidDoctor) {
    fee(QStringLiteral("1001B"), QStringLiteral("D1"));
    fee(QStringLiteral("1001B"), QStringLiteral("D2"));
    post(QStringLiteral("1001B"), QStringLiteral("DP"), QStringLiteral("D1"), -500,
         QStringLiteral("OR5"));
    // The out-patient run returns true even though it skipped D1, because D2's fees were deleted.
    EXPECT_TRUE(DeleteDoctorTransactions(db, QStringLiteral("1001B"),
                                         grid({{QStringLiteral("MD"), QStringLiteral("D1")},
                                               {QStringLiteral("MD"), QStringLiteral("D2")}}),
                                         outPatientFeeDeletion()));
    EXPECT_EQ(fees(QStringLiteral("1001B"), QStringLiteral("D1")), 2);
    EXPECT_EQ(fees(QStringLiteral("1001B"), QStringLiteral("D2")), 0);
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral(
                                     "A payment has been made for this doctor with O.R.# OR5.")});
}

TEST_F(DoctorFeeDeletion, AFailingDeletionUndoesTheEarlierOnes) {
    fee(QStringLiteral("1001"), QStringLiteral("D1"));
    fee(QStringLiteral("1001"), QStringLiteral("D2"));
    const QString name = QStringLiteral("Billing..spBilling_DeleteDoctorTransaction");
    auto& registry = db::ProcedureRegistry::instance();
    const db::Procedure saved = *registry.find(name);
    // Argument 1 of the deletion procedure is the doctor. The wrapper fails only for D2, so D1's
    // deletion has already run when the error comes.
    registry.add(name, [saved](db::Connection& c, const QVariantList& args) {
        if (args.value(1).toString() == QLatin1String("D2"))
            throw db::DbError(QStringLiteral("The server went away."));
        return saved(c, args);
    });
    const bool result =
        DeleteDoctorTransactions(db, QStringLiteral("1001"),
                                 grid({{QStringLiteral("MD"), QStringLiteral("D1")},
                                       {QStringLiteral("MD"), QStringLiteral("D2")}}),
                                 inPatientFeeDeletion());
    // The saved procedure is put back before the checks, so later tests use the real deletion.
    registry.add(name, saved);
    EXPECT_FALSE(result);
    EXPECT_EQ(responder.prompts().size(), 1);
    EXPECT_EQ(responder.prompts()[0].title, QStringLiteral("Message"));
    EXPECT_EQ(responder.prompts()[0].text, QStringLiteral("The server went away."));
    // D1's fees are back, so both deletions ran in one unit that the failure undid.
    EXPECT_EQ(fees(QStringLiteral("1001"), QStringLiteral("D1")), 2);
}

TEST_F(DoctorFeeDeletion, ADoctorsFeeIsPostedWithTheTwentyArguments) {
    const PostingAccount account{QStringLiteral("1001"), QStringLiteral("H01"),
                                 QStringLiteral("E1"),   QStringLiteral("301A"),
                                 QStringLiteral("302"),  QStringLiteral("N")};
    QStringList texts;
    for (const QVariant& value :
         doctorFeeArguments(account, QStringLiteral("D7"), QStringLiteral("1500")))
        texts << value.toString();
    // Twenty values, matched by position: a leading "I", the account values, "MD", the doctor,
    // quantity 1, the amount, "P", empty strings, and "N" last.
    EXPECT_EQ(texts, (QStringList{"I", "1001", "H01", "", "MD", "D7", "1", "1500", "E1", "301A",
                                  "P", "",     "",    "", "",   "",   "",  "",     "",   "N"}));
    // SaveDoctorFee posts the line to the in-patient table, with the account's room value in
    // RoomID.
    SaveDoctorFee(db, account, QStringLiteral("D7"), QStringLiteral("1500"));
    const db::Recordset line = db.query("SELECT RevenueID, ItemID, Amount, DrCr, RoomID FROM "
                                        "Billing..tbBillDailyBill WHERE IDNum = '1001'");
    ASSERT_FALSE(line.eof());
    EXPECT_EQ(line.text("ItemID"), QStringLiteral("D7"));
    EXPECT_EQ(line.money("Amount"), base::Money::fromDouble(1500));
    EXPECT_EQ(line.text("RoomID"), QStringLiteral("301A"));
}

} // namespace
