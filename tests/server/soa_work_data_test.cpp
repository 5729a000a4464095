#include "builders.h"
#include "data_folder.h"

namespace {

// A laboratory line and a doctor's fee billed to two companies; the HMO (C2) split its share by
// line and saved the laboratory line twice, the employer (C1) did not split.
class SOAWorkData : public testkit::DatabaseTest {
protected:
    void SetUp() override {
        testkit::addPatient(db);
        testkit::addAdmission(db);
        testkit::addRevenueCode(db, {.revenueId = "LB", .itemName = "LABORATORY"});
        testkit::addRevenueCode(
            db, {.revenueId = "MD", .itemName = "DOCTOR'S FEE", .drCr = "P", .lgrp = "F"});
        testkit::addCharge(db, {.amount = base::Money::fromDouble(2000)});
        testkit::addCharge(db, {.revenueId = "MD",
                                .itemId = "D1",
                                .refNum = "CS0000002",
                                .amount = base::Money::fromDouble(5000),
                                .drCr = "P"});
        db.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, FirstName, LastName) "
                   "VALUES ('D1', 'ANA', 'REYES')");
        db.execute("INSERT INTO Billing..tbParsMultipleCompanyMaster (IDNum, PrimaryAccount, "
                   "Account1, Account1Amount, Account2, Account2Amount) "
                   "VALUES ('100001', 'H0001', 'C2', 3000, 'C1', 1000)");
        db.execute("INSERT INTO Billing..tbBillHMOCharges_Ver1 (IDNum, RevenueID, ItemID, HMO, "
                   "DrCr, Accountnum, TransDate) VALUES "
                   "('100001', 'LB', '', 500, 'D', 'C2', '2026-12-02 09:00:00'), "
                   "('100001', 'LB', '', 1500, 'D', 'c2 ', '2026-12-02 09:05:00'), "
                   "('100001', 'MD', 'D1', 1500, 'P', 'C2', '2026-12-02 09:05:00')");
    }

    // Description, HMO and Due of the work lines a load left.
    QStringList lines(const QString& procedure, const QString& account) {
        db.execute("DELETE FROM Billing..tbSOAWorkData");
        db.call(procedure, {"100001", account, "N", "1001"});
        QStringList found;
        for (auto rs = db.query("SELECT Description, HMO, Due FROM Billing..tbSOAWorkData "
                                "WHERE SectionNo IN (1, 2, 4) ORDER BY LineID");
             !rs.eof(); rs.next())
            found << QStringLiteral("%1 %2 %3")
                         .arg(rs.text("Description"))
                         .arg(rs.number("HMO"))
                         .arg(rs.number("Due"));
        return found;
    }
};

TEST_F(SOAWorkData, SharesSplitByLineShowOnTheLinesAndNotAgainAsASum) {
    // Each account's latest row of a line counts once.
    EXPECT_EQ(lines("Billing..sp_PARS_LoadSOA", ""),
              QStringList({"LABORATORY 1500 500", "DR. ANA REYES 1500 3500", "C1 1000 -1000"}));
    // A statement for the HMO leaves its own share in the balance and takes off the others',
    // the primary account's (what the companies leave of the 7,000.00) among them: it ends at
    // the HMO's 3,000.00.
    EXPECT_EQ(lines("Billing..sp_PARS_LoadSOA", "C2"),
              QStringList({"LABORATORY 0 2000", "DR. ANA REYES 0 5000", "C1 1000 -1000",
                           "PERSONAL 3000 -3000"}));
    // The split version: each account's part of a line on a line of its own below it.
    EXPECT_EQ(lines("Billing..sp_PARS_LoadSOA_PHIC_SPLIT", ""),
              QStringList({"LABORATORY 0 500", "LABORATORY 1500 0", "DR. ANA REYES 0 3500",
                           "DR. ANA REYES 1500 0", "C1 1000 -1000"}));
    EXPECT_EQ(lines("Billing..sp_PARS_LoadSOA_NoHMO", ""),
              QStringList({"LABORATORY 0 2000", "DR. ANA REYES 0 5000"}));
}

// The ten-account editor's store of the same bill without split lines: ten companies in its
// slots 0 to 9, shares 10.00 to 100.00, what they leave of the 7,000.00 to the patient.
class TenCompanyWorkData : public SOAWorkData {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SOAWorkData::SetUp());
        db.execute("DELETE FROM Billing..tbBillHMOCharges_Ver1");
        testkit::splitAmongCompanies(db, "100001", "H0001", 7000);
    }
    // The guarantors' lines ("name share due") and what the lines leave to pay.
    std::pair<QStringList, double> guarantors(const QString& procedure, const QString& account) {
        QStringList taken;
        double due = 0;
        for (const QString& line : lines(procedure, account))
            if (line.startsWith(QLatin1String("COMPANY")) ||
                line.startsWith(QLatin1String("PERSONAL")))
                taken << line;
        for (auto rs = db.query("SELECT SUM(Due) AS Due FROM Billing..tbSOAWorkData"); !rs.eof();
             rs.next())
            due = rs.number("Due");
        return {taken, due};
    }
};

// Every statement's first part takes off all ten companies, each its stored share, and leaves
// the patient what all of them leave; one addressed to the sixth company ends at its 60.00.
TEST_F(TenCompanyWorkData, EveryLoadTakesOffEveryCompanyOfTheSlots) {
    QStringList ten;
    for (int n = 1; n <= 10; ++n)
        ten << QStringLiteral("COMPANY %1 %2 %3").arg(n).arg(10 * n).arg(-10 * n);
    QStringList toTheSixth = ten;
    toTheSixth.removeAt(5);
    toTheSixth << QStringLiteral("PERSONAL 6450 -6450");
    const struct {
        const char* procedure;
        const char* account;
        QStringList taken;
        double due;
    } cases[] = {
        {"Billing..sp_PARS_LoadSOA", "", ten, 6450},
        {"Billing..sp_PARS_LoadSOA", "H0001", ten, 6450},
        {"Billing..sp_PARS_LoadSOA_Ver2", "C0106", toTheSixth, 60},
        {"Billing..sp_PARS_LoadSOA_PHIC", "", ten, 6450},
        {"Billing..sp_PARS_LoadSOA_PHIC_SPLIT", "", ten, 6450},
        {"Billing..sp_PARS_LoadSOA_PHIC_SPLIT_MULTIPLE", "", ten, 6450},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.procedure) + " '" + c.account + "'");
        const auto [taken, due] =
            guarantors(QString::fromLatin1(c.procedure), QString::fromLatin1(c.account));
        EXPECT_EQ(taken, c.taken) << taken.join(" / ").toStdString();
        EXPECT_EQ(due, c.due);
    }
    // The split versions put each company's part under its own account.
    lines("Billing..sp_PARS_LoadSOA_PHIC_SPLIT", "");
    EXPECT_EQ(db.scalar("SELECT COUNT(DISTINCT AccountNum) FROM Billing..tbSOAWorkData "
                        "WHERE SectionNo = 4")
                  .toInt(),
              10);
}

} // namespace
