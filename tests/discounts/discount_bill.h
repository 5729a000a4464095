/*
 * Builds admission 100001 for the discount tests on top of the program session: SetUp adds the
 * patient, charges, PHIC, revenue codes and rate rows; resetSettings puts the app globals the
 * discount code reads back to known values before and after each test; and the helpers post
 * charges and read back the bill's lines.
 */
#pragma once

#include "app/program_state.h"
#include "builders.h"
#include "db/connection.h"
#include "program_session.h"

#include <QDate>

// A senior citizen's admission 100001 with laboratory, x-ray and doctor's fee charges, PHIC on
// the laboratory, and the discount types CF, PW and EM (EM with rate rows).
class DiscountBill : public testkit::ProgramSessionTest {
protected:
    void SetUp() override {
        ProgramSessionTest::SetUp();
        resetSettings();
        testkit::PatientSpec patient;
        patient.birthDate = QStringLiteral("1950-06-01");
        testkit::addPatient(db, patient);
        testkit::addAdmission(db);
        testkit::addPatient2(db, QStringLiteral("100001"), QStringLiteral("1"));
        // No WHERE clause: every patient row gets the senior citizen ID.
        db.execute("UPDATE Patient_Data..tbMaster SET SeniorCitizenID = 'SC-001'");
        // CF, PW and EM are credit codes of group D whose ItemName is the description the type
        // pick list shows; MD and FD carry DrCr P.
        db.execute(
            "INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP, "
            "billingactive, ItemName) VALUES "
            "('LB', 'LABORATORY', 'D', 'L', 'Y', NULL), ('XR', 'X-RAY', 'D', 'X', 'Y', NULL), "
            "('PH', 'PHARMACY', 'D', 'D', 'Y', NULL), ('MD', 'DOCTOR''S FEE', 'P', 'F', 'Y', "
            "NULL), "
            "('FD', 'DOCTOR''S DISCOUNT', 'P', 'F', 'Y', NULL), "
            "('CF', 'DISCOUNT', 'C', 'D', 'Y', 'SENIOR CITIZEN'), "
            "('PW', 'PWD', 'C', 'D', 'Y', 'PERSON WITH DISABILITY'), "
            "('EM', 'EMPLOYEE', 'C', 'D', 'Y', 'EMPLOYEE DISCOUNT')");
        db.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName) "
                   "VALUES ('D1', 'REYES', 'ANA')");
        charge("LB", "CBC", 1000);
        charge("XR", "CHEST", 500);
        // The doctor's fee is charged with DrCr P and the doctor D1 added above as its item.
        charge("MD", "D1", 2000, "P");
        db.execute("INSERT INTO Medicare..tbMedicareCharges (IDNum, RevenueID, Amount) "
                   "VALUES ('100001', 'LB', 200)");
        // EM's rate rows: LB 10 % net of PHIC with a special rate of 15, MD 5 % on the gross.
        db.execute("INSERT INTO Build_File..tbCoDiscountRates (DiscountType, RevenueID, "
                   "AccountNum, Rate, NetOfPHIC, SpecialRate) VALUES "
                   "('EM', 'LB', '', 10, 1, 15), ('EM', 'MD', '', 5, 0, 5)");
    }

    void TearDown() override {
        resetSettings();
        ProgramSessionTest::TearDown();
    }

    // These are process-wide globals, so resetting them here keeps a change made by one test out
    // of the next.
    static void resetSettings() {
        app::gClientCode = QStringLiteral("DEMO");
        app::gAllowDiscountPerItem = 0;
        app::gAllowDiscountRange = false;
        app::gHMOItemized = false;
        app::gActivatePHICSOA = 0;
        app::gActivateAutoVatPharmacy = 0;
    }

    void charge(const QString& revenue, const QString& item, double amount,
                const QString& drCr = QStringLiteral("D")) {
        testkit::ChargeSpec spec;
        spec.revenueId = revenue;
        spec.itemId = item;
        spec.amount = base::Money::fromDouble(amount);
        spec.drCr = drCr;
        // Numbers each charge CS1, CS2 and so on within one test.
        spec.refNum = QStringLiteral("CS%1").arg(++m_charges);
        testkit::addCharge(db, spec);
    }

    // What the admission's bill lines of a revenue code add up to.
    base::Money posted(const QString& revenue) {
        // Sums every bill line of the code for admission 100001; discountOnBill negates the sum of
        // the CF and FD lines.
        return base::Money::fromVariant(
            db.scalar("SELECT SUM(Amount) FROM Billing..tbBillDailyBill WHERE IDNum = '100001' "
                      "AND RevenueID = ?",
                      {revenue}));
    }

    // The discount on the bill: its hospital and doctors' lines together.
    base::Money discountOnBill() { return -(posted("CF") + posted("FD")); }

private:
    int m_charges = 0;
};
