/*
 * Builds a database fixture for the whole-bill allocation tests. After the session's own setup it
 * adds a patient, an admission on account C2, three revenue codes, one doctor and three companies,
 * of which C9 is inactive. It then adds the three charge lines and the PHIC amounts already on
 * file for the laboratory line and the fee. Tests then drive the partition grids and count the
 * rows written to the HMO charges table through allocationRows.
 */
#pragma once

#include "builders.h"
#include "grid_typing.h"
#include "program_session.h"
#include "ui/ctlGrid.h"
#include "ui/scripted_responder.h"

#include <QString>

namespace testkit {

// An admission billed to company C2: room and board (5,000.00), a laboratory line
// (2,000.00, PHIC 300.00) and one doctor's fee (5,000.00, PHIC 1,200.00).
class WholeBillTest : public ProgramSessionTest {
protected:
    void SetUp() override {
        ProgramSessionTest::SetUp();
        addPatient(db);
        addAdmission(db, {.accountNum = QStringLiteral("C2")});
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                   "VALUES ('RB', 'ROOM AND BOARD', 'D', 'R'), "
                   "('LB', 'LABORATORY''S TESTS', 'D', 'L'), ('MD', 'DOCTOR''S FEE', 'P', 'F')");
        db.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, FirstName, LastName) "
                   "VALUES ('D1', 'ANA', 'REYES')");
        db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company, Status) VALUES "
                   "('C2', 'ACME HEALTH', 'A'), ('C7', 'BETA TRADING', 'A'), "
                   "('C9', 'CLOSED TRADING', 'I')");
        ChargeLines charges(db);
        charges.add("RB", 5000, "101");
        charges.add("LB", 2000, "CBC");
        charges.add("MD", 5000, "D1", "P");
        // The PHIC amounts are keyed by the admission's IDNum, so they belong to the laboratory
        // charge and to D1's fee added just above.
        db.execute("INSERT INTO Medicare..tbMedicareCharges (IDNum, RevenueID, Amount) "
                   "VALUES ('100001', 'LB', 300)");
        db.execute("INSERT INTO Medicare..tbMedicarePF (IDNum, DoctorCode, Amount) "
                   "VALUES ('100001', 'D1', 1200)");
    }

    // The where text is appended to the query as it stands, and the default condition is always
    // true, so a call with no argument counts every allocation row.
    int allocationRows(const QString& where = "1 = 1") {
        return db.scalar("SELECT COUNT(*) FROM Billing..tbBillHMOCharges WHERE " + where).toInt();
    }

    // Each new grid refuses its first commit.
    static void spendFirstCommit(ui::ctlGrid* grid) { typeInto(grid, 1, 1, QString()); }

    // Records the prompts raised while a test runs and gives each the answer the test has
    // scripted.
    ui::ScriptedResponder responder;
};

} // namespace testkit
