/*
 * Tests a confirmation list that fills a QTreeWidget with one account's posted charge lines and
 * stores each tick through a registered confirmation procedure. The fixture seeds a patient,
 * admission 1001, three revenue codes, one exam and one doctor. It then calls InitConfirmationList
 * before any test calls LoadCharges. ConfirmCalls swaps its own wrapper into the procedure
 * registry so that tests can read every call's arguments and make one reference fail, and it puts
 * the saved procedure back when it is destroyed. The tests cover column text, header-click
 * sorting, single ticks, select-all in the shown order, and what happens when a store fails.
 */
#include "db/db_error.h"
#include "db/procedure_registry.h"
#include "session_fixture.h"
#include "ui/scripted_responder.h"
#include "workspace/confirmation_list.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Registry key that ConfirmCalls replaces; the wrapper records nothing unless the list calls a
// procedure under this same name.
const QString kConfirm = QStringLiteral("Billing..sp_Billing_ConfirmCharges");

// Records every confirmation call before it is stored; `failOn` refuses that reference.
class ConfirmCalls {
public:
    // The registered procedure is dereferenced and copied before the wrapper replaces it, so a
    // procedure must already be registered under kConfirm when a ConfirmCalls is built.
    ConfirmCalls() : m_saved(*db::ProcedureRegistry::instance().find(kConfirm)) {
        // The wrapper captures this, so the destructor must restore the saved procedure before the
        // object goes away.
        db::ProcedureRegistry::instance().add(
            kConfirm, [this](db::Connection& c, const QVariantList& args) {
                QStringList texts;
                for (const QVariant& a : args)
                    texts << a.toString();
                // The call is recorded as its arguments joined by '|', e.g. "1001|X1|S9|1001|1"
                // for ticking item X1 on reference S9. It is recorded before the failure check, so
                // a refused call is still counted.
                calls << texts.join('|');
                // Argument 2 is the reference, as the recorded strings show. When it matches
                // failOn the wrapper throws DbError and never reaches the saved procedure, so
                // nothing is written for that line.
                if (args.value(2).toString() == failOn)
                    throw db::DbError(QStringLiteral("The line is locked."));
                // Any other call goes on to the real procedure, so the row is actually stored and
                // stored() can read it back.
                return m_saved(c, args);
            });
    }
    ~ConfirmCalls() { db::ProcedureRegistry::instance().add(kConfirm, m_saved); }
    QStringList calls;
    QString failOn;

private:
    db::Procedure m_saved;
};

// Admission 1001's posted lines in a confirmation list.
class ConfirmationList : public SessionTest {
protected:
    // The base SetUp and logIn run first. InitConfirmationList runs last, after the lookup rows
    // exist.
    void SetUp() override {
        SessionTest::SetUp();
        logIn();
        testkit::addPatient(db);
        testkit::addAdmission(db, {QStringLiteral("1001")});
        // ZZ has no row here, so a line posted under ZZ shows its code where a department name
        // would go.
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                   "VALUES ('LB', 'LABORATORY', 'D', 'L'), ('XR', 'X-RAY', 'D', 'X'), "
                   "('MD', 'DOCTOR''S FEE', 'P', 'F')");
        db.execute("INSERT INTO Build_File..tbcoExamination (SectionID, ExamID, Description) "
                   "VALUES ('LB', 'CBC', 'COMPLETE BLOOD COUNT')");
        testkit::addDoctor(db, QStringLiteral("D1"), QStringLiteral("SANTOS"),
                           QStringLiteral("PEDRO"));
        list.InitConfirmationList();
    }
    // Posts one line on admission 1001. Quantity defaults to 1 and the debit/credit flag to "D".
    void post(const QString& code, const QString& item, const QString& ref, double amount,
              const QString& date, double quantity = 1, const QString& drCr = "D") {
        testkit::ChargeSpec line;
        line.idNum = QStringLiteral("1001");
        line.revenueId = code;
        line.itemId = item;
        line.refNum = ref;
        line.amount = base::Money::fromDouble(amount);
        line.quantity = quantity;
        line.transDate = date;
        line.drCr = drCr;
        testkit::addCharge(db, line);
    }
    // Writes a confirmation row directly, so that LoadCharges finds an existing state. Only state
    // 1 shows as ticked; the first test shows that 0 and 2 both show unticked.
    void confirmed(const QString& item, const QString& ref, int state) {
        db.execute("INSERT INTO Billing..tbBillChargeConfirmation (IDNum, ItemID, RefNum, "
                   "Confirmed) VALUES ('1001', ?, ?, ?)",
                   {item, ref, state});
    }
    // One column of every line, in the order shown.
    QStringList column(int c) const {
        QStringList out;
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            out << tree.topLevelItem(i)->text(c);
        return out;
    }
    // Looks a line up by its reference in column 2 and returns nullptr if no line has it. The
    // tests dereference the result without checking.
    QTreeWidgetItem* line(const QString& ref) const {
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            if (tree.topLevelItem(i)->text(2) == ref)
                return tree.topLevelItem(i);
        return nullptr;
    }
    int stored(const QString& item, const QString& ref) {
        return db
            .scalar("SELECT Confirmed FROM Billing..tbBillChargeConfirmation WHERE "
                    "IDNum = '1001' AND ItemID = ? AND RefNum = ?",
                    {item, ref})
            .toInt();
    }

    QTreeWidget tree;
    QCheckBox selectAll;
    // tree and selectAll are declared before list, so they are built before it and destroyed after
    // it, which keeps the references list holds valid.
    workspace::ConfirmationList list{tree, selectAll};
    // Captures the messages the list shows; tests read them with texts() or prompts().
    ui::ScriptedResponder responder;
};

TEST_F(ConfirmationList, LinesShowTheirTicksNamesAndAmounts) {
    // With nothing posted, loading leaves the tree empty and disabled.
    list.LoadCharges(QStringLiteral("1001"));
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_FALSE(tree.isEnabled());

    post("LB", "CBC", "S1", 1234.5, "2026-12-01 09:00:00");
    post("XR", "CHEST", "S2", 780, "2026-12-01 10:00:00");
    post("MD", "D1", "S3", 5000, "2026-12-01 11:00:00", 1, "P");
    post("ZZ", "Q", "S4", 10, "2026-12-01 12:00:00");
    // A payment is posted too, to show that it is not listed.
    testkit::addPayment(db, {QStringLiteral("1001")});
    confirmed("CBC", "S1", 1);
    confirmed("CHEST", "S2", 2);
    confirmed("D1", "S3", 0);
    list.LoadCharges(QStringLiteral("1001"));
    EXPECT_TRUE(tree.isEnabled());
    // Departments by name (the code when it has none), sorted; payments are not listed.
    EXPECT_EQ(column(0), (QStringList{"DOCTOR'S FEE", "LABORATORY", "X-RAY", "ZZ"}));
    // The doctor's line shows the doctor's name and the CBC line shows the exam's description. The
    // XR and ZZ items have no lookup row, so their text is empty.
    EXPECT_EQ(column(3), (QStringList{"DR. SANTOS, PEDRO", "COMPLETE BLOOD COUNT", "", ""}));
    // Amounts are shown with a thousands separator and two decimals: 1234.5 becomes "1,234.50".
    EXPECT_EQ(line("S1")->text(5), QStringLiteral("1,234.50"));
    EXPECT_EQ(line("S1")->text(6), QStringLiteral("LB"));
    EXPECT_EQ(line("S1")->text(7), QStringLiteral("CBC"));
    EXPECT_EQ(line("S1")->checkState(0), Qt::Checked);
    for (const char* ref : {"S2", "S3", "S4"})
        EXPECT_EQ(line(ref)->checkState(0), Qt::Unchecked) << ref;
}

TEST_F(ConfirmationList, AHeaderClickFlipsTheOrderWhateverTheColumn) {
    // Dates, amounts and quantities differ in order: S1 (3rd, 300, 2), S2 (1st, 1200, 10) and S3
    // (2nd, 95, 1).
    post("LB", "CBC", "S1", 300, "2026-12-03 09:00:00", 2);
    post("XR", "CHEST", "S2", 1200, "2026-12-01 10:00:00", 10);
    post("CT", "HEAD", "S3", 95, "2026-12-02 11:00:00", 1);
    list.LoadCharges(QStringLiteral("1001"));
    const auto sorted = [this](int column, Qt::SortOrder order) {
        EXPECT_EQ(list.sortColumn(), column);
        EXPECT_EQ(list.sortOrder(), order);
        EXPECT_EQ(tree.header()->sortIndicatorSection(), column);
    };
    sorted(0, Qt::AscendingOrder);
    // Column 0 sorts on shown text, and CT has no name: "CT" < "LABORATORY" < "X-RAY" gives S3,
    // S1, S2.
    EXPECT_EQ(column(2), (QStringList{"S3", "S1", "S2"}));
    tree.header()->sectionClicked(5);
    sorted(5, Qt::DescendingOrder);
    EXPECT_EQ(column(2), (QStringList{"S2", "S1", "S3"})); // by value, not text
    tree.header()->sectionClicked(5);
    sorted(5, Qt::AscendingOrder);
    EXPECT_EQ(column(2), (QStringList{"S3", "S1", "S2"}));
    // Each click reverses the current order even when the column changes. Descending on column 1
    // gives S1, S3, S2, which matches the dates from newest to oldest.
    list.ColumnClick(1);
    sorted(1, Qt::DescendingOrder);
    EXPECT_EQ(column(2), (QStringList{"S1", "S3", "S2"}));
    list.ColumnClick(4);
    sorted(4, Qt::AscendingOrder);
    // Ascending on column 4 gives S3, S1, S2, which matches quantities 1, 2 and 10.
    EXPECT_EQ(column(2), (QStringList{"S3", "S1", "S2"}));
    // Reloading resets the sort to column 0, ascending.
    list.LoadCharges(QStringLiteral("1001"));
    sorted(0, Qt::AscendingOrder);
}

TEST_F(ConfirmationList, ATickIsStoredAtOnce) {
    ConfirmCalls confirm;
    post("LB", "X1", "S9", 300, "2026-12-03 09:00:00");
    list.LoadCharges(QStringLiteral("1001"));
    // Checking a box stores 1 at once and unchecking it stores 0, each through one procedure call.
    line("S9")->setCheckState(0, Qt::Checked);
    EXPECT_EQ(stored("X1", "S9"), 1);
    line("S9")->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(stored("X1", "S9"), 0);
    // Changing a line's text makes no call, so only check-state changes reach the procedure.
    line("S9")->setText(3, QStringLiteral("a text change stores nothing"));
    EXPECT_EQ(confirm.calls, (QStringList{"1001|X1|S9|1001|1", "1001|X1|S9|1001|0"}));
    list.LoadCharges(QStringLiteral("1001"));
    EXPECT_EQ(confirm.calls.size(), 2); // filling stores nothing
}

TEST_F(ConfirmationList, SelectAllStoresEveryLineInTheOrderShown) {
    ConfirmCalls confirm;
    for (int i = 1; i <= 25; ++i)
        post("LB", QStringLiteral("X%1").arg(i), QStringLiteral("S%1").arg(i, 2, 10, QChar('0')),
             100, "2026-12-03 09:00:00");
    // S03 is already confirmed, yet select-all still makes a call for it; that is 25 calls for 25
    // lines.
    confirmed("X3", "S03", 1);
    list.LoadCharges(QStringLiteral("1001"));
    list.ColumnClick(2); // descending by reference
    selectAll.click();
    ASSERT_EQ(confirm.calls.size(), 25);
    EXPECT_EQ(confirm.calls.first(), QStringLiteral("1001|X25|S25|1001|1"));
    EXPECT_EQ(confirm.calls.last(), QStringLiteral("1001|X1|S01|1001|1"));
    // The count is 25, not 26, so storing S03 again leaves a single row confirmed for it.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillChargeConfirmation WHERE "
                        "Confirmed = 1")
                  .toInt(),
              25);
    // A second click unticks every line, adding 25 more calls with state 0, again from S25 down to
    // S01.
    selectAll.click();
    EXPECT_EQ(confirm.calls.size(), 50);
    EXPECT_EQ(confirm.calls.last(), QStringLiteral("1001|X1|S01|1001|0"));
}

TEST_F(ConfirmationList, ATickThatCannotBeStoredIsPutBackAndSelectAllStops) {
    ConfirmCalls confirm;
    confirm.failOn = QStringLiteral("S2");
    post("LB", "X1", "S1", 100, "2026-12-03 09:00:00");
    post("LB", "X2", "S2", 100, "2026-12-03 09:00:00");
    post("LB", "X3", "S3", 100, "2026-12-03 09:00:00");
    list.LoadCharges(QStringLiteral("1001"));
    line("S2")->setCheckState(0, Qt::Checked);
    // The refused tick is put back to unchecked, and the DbError text is shown through the
    // responder.
    EXPECT_EQ(line("S2")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("The line is locked.")});
    confirm.calls.clear();
    selectAll.click();
    // Select-all stops at the first failure. S1 is stored and stays ticked, S2 fails, and S3 is
    // never called.
    EXPECT_EQ(confirm.calls.size(), 2);
    EXPECT_EQ(line("S1")->checkState(0), Qt::Checked);
    EXPECT_EQ(line("S2")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(line("S3")->checkState(0), Qt::Unchecked);
}

TEST_F(ConfirmationList, AVisitListsItsOwnLines) {
    testkit::addAdmission(db, {QStringLiteral("1001B")});
    testkit::ChargeSpec visitLine;
    visitLine.idNum = QStringLiteral("1001B");
    visitLine.refNum = QStringLiteral("V1");
    testkit::addCharge(db, visitLine);
    // S2 is posted on admission 1001. It must not show when the visit 1001B is loaded.
    post("XR", "CHEST", "S2", 780, "2026-12-01 10:00:00");
    list.LoadCharges(QStringLiteral("1001B"));
    EXPECT_EQ(column(2), QStringList{QStringLiteral("V1")});
}

} // namespace
