/*
 * Seeds the estimate tests, on top of the session fixture, with admission 100001. It adds the
 * admission's charge lines, three doctors, the PHIC amounts and kinds of two of them, the two
 * medicare types and their rate rows. Every charge goes through the charge helper, which fills a
 * ChargeSpec and passes it to testkit::addCharge.
 */
#pragma once

#include "builders.h"
#include "db/connection.h"
#include "program_session.h"

// Admission 100001 with room and board 5000, drugs 5250.50, a laboratory test 1230 less a
// cancelled 230, an OR line 9000, a discount, a payment and two doctors (D1 a physician, S1 a
// surgeon); medicare type 1 "EMPLOYED" (A: 1100 a day, 4000, 3000, OR 5000; B: 1500, 8000,
// 6000, OR 8000; surgeon allowance 12000 for A) and type 2 "SPONSORED" (A: 700, 2000, 1500,
// OR 3000), and type 1 rates of case type D 2000, 6000, 5000.
class EstimateBill : public testkit::ProgramSessionTest {
protected:
    void SetUp() override {
        ProgramSessionTest::SetUp();
        testkit::addPatient(db);
        testkit::addAdmission(db);
        // Payment and discount are credit codes and the doctor's fee is a P code; the charges
        // below give the same DrCr on their own lines.
        db.execute("INSERT INTO Build_File..tbCoRevenueCode (RevenueID, Description, DrCr, LGRP) "
                   "VALUES ('RB', 'ROOM', 'D', 'R'), ('PH', 'PHARMACY', 'D', 'D'), "
                   "('LB', 'LABORATORY', 'D', 'L'), ('OP', 'OPERATING ROOM', 'D', 'O'), "
                   "('MD', 'DOCTOR''S FEE', 'P', 'F'), ('PY', 'PAYMENT', 'C', 'P'), "
                   "('CF', 'DISCOUNT', 'C', 'D')");
        charge("RB", "101", "CS1", 5000);
        charge("PH", "MED", "CS2", 5250.50);
        charge("LB", "CBC", "CS3", 1230);
        // The negative CBC line cancels part of the first, so the laboratory's actual is 1,230 −
        // 230 = 1,000.
        charge("LB", "CBC", "CS4", -230);
        charge("OP", "APPEN", "CS5", 9000);
        // The discount and the payment are entered as negative credits.
        charge("CF", "CF", "CS6", -500, "C");
        charge("PY", "OR-1", "OR-1", -1000, "C");
        // Both fees are posted as P lines with the doctor's code as the item.
        charge("MD", "D1", "CS7", 3000, "P");
        charge("MD", "S1", "CS8", 10000, "P");
        db.execute("INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) "
                   "VALUES ('D1', 'REYES', 'ANA', 'B'), ('S1', 'CRUZ', 'JOSE', 'M'), "
                   "('A1', 'LIM', 'ROSA', '')");
        // D1 has 1,200 and S1 has 9,000 on file. A1 has a name but neither a fee nor a PHIC
        // amount.
        db.execute("INSERT INTO Medicare..tbMedicarePF (IDNum, DoctorCode, Amount) VALUES "
                   "('100001', 'D1', 1200), ('100001', 'S1', 9000)");
        db.execute("INSERT INTO Medicare..tbMedicareDoctorType (IDNum, DoctorCode, DocType) "
                   "VALUES ('100001', 'D1', 'P'), ('100001', 'S1', 'S')");
        db.execute("INSERT INTO Medicare..tbMedicareTypes (TypeCode, TypeDescription) VALUES "
                   "(1, 'EMPLOYED'), (2, 'SPONSORED')");
        // Rates are keyed by category and medicare type. Only A and B of type 1 carry a surgeon
        // allowance, and type 2 has category A alone.
        db.execute("INSERT INTO Medicare..tbMedRates (Category, Type, RoomAndBoard, Drugs, Others, "
                   "ORLimit, SurgeonAllowance) VALUES "
                   "('A', '1', 1100, 4000, 3000, 5000, 12000), "
                   "('B', '1', 1500, 8000, 6000, 8000, 16000), "
                   "('D', '1', 2000, 6000, 5000, 20000, NULL), "
                   "('A', '2', 700, 2000, 1500, 3000, NULL)");
    }

    // idNum defaults to the seeded admission, so lines for another admission can be added with the
    // same call. Amounts go through Money::fromDouble.
    void charge(const char* revenue, const char* item, const char* ref, double amount,
                const char* drCr = "D", const char* idNum = "100001") {
        testkit::ChargeSpec line;
        line.idNum = QString::fromLatin1(idNum);
        line.revenueId = QString::fromLatin1(revenue);
        line.itemId = QString::fromLatin1(item);
        line.refNum = QString::fromLatin1(ref);
        line.amount = base::Money::fromDouble(amount);
        line.drCr = QString::fromLatin1(drCr);
        testkit::addCharge(db, line);
    }
};
