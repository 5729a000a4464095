#include "builders.h"
#include "data_folder.h"

namespace {

// A senior's medicines, supplies and laboratory exam on an out-patient visit and on an
// admission, with the hospital's VAT exemption of pharmacy lines switched on or off.
class SeniorDiscount : public testkit::DatabaseTest {
protected:
    void SetUp() override {
        testkit::addPatient(db);
        testkit::addAdmission(db);
        db.execute("INSERT INTO Patient_Data..tbOutPatient (IDNum, HospNum, AccountNum) "
                   "VALUES ('000501B', 'H0001', 'H0001')");
        for (const char* code : {"PH", "CS", "LB"})
            testkit::addRevenueCode(db, {.revenueId = code, .itemName = code});
        const QString billing = QStringLiteral("Billing"), info = QStringLiteral("tbHospitalInfo"),
                      vat = QStringLiteral("ActivateAutoVatPharmacy");
        if (!db.columnExists(billing, info, vat))
            db.addColumn(billing, info, vat, QStringLiteral("varchar(10)"));
        db.execute("INSERT INTO Billing..tbHospitalInfo (HospitalInfoID) VALUES (1)");
    }

    void post(const char* table, const char* idNum, const char* revenue, const char* amount) {
        db.execute(QStringLiteral("INSERT INTO %1 (IDNum, HospNum, RevenueID, ItemID, RefNum, "
                                  "Quantity, Amount, DrCr) VALUES (?, 'H0001', ?, 'X', 'CS1', 1, "
                                  "?, 'D')")
                       .arg(QLatin1String(table)),
                   {idNum, revenue, amount});
    }

    // "VAT discount" of the line of one revenue code.
    QString line(const char* idNum, const char* type, const char* revenue) {
        for (auto rows = db.call("Billing..spBilling_SearchItemsForDiscount", {idNum, "", type});
             !rows.eof(); rows.next())
            if (rows.text("RevenueID") == QLatin1String(revenue))
                return rows.money("ComputedVat").toString() + QLatin1Char(' ') +
                       rows.money("SeniorDiscount").toString();
        return {};
    }
};

TEST_F(SeniorDiscount, IsOfThePriceWithoutVATWhereTheVATIsExempted) {
    struct Case {
        const char* idNum;
        const char* switchValue;
        const char* type;
        const char* revenue;
        const char* amount;
        const char* phic;
        const char* expected; // VAT, then the senior discount
    };
    const Case cases[] = {
        // 1,120.00: 120.00 VAT exempted, 200.00 off, the patient pays 800.00.
        {"000501B", "1", "CF", "PH", "1120", "0", "120.00 200.00"},
        {"000501B", "1", "CF", "CS", "336", "0", "36.00 60.00"},
        {"000501B", "1", "PW", "PH", "1120", "0", "120.00 200.00"},
        {"000501B", "1", "CF", "PH", "672.50", "0", "72.05 120.09"},
        // A line without VAT: 20% of the price.
        {"000501B", "1", "CF", "LB", "450", "0", "0.00 90.00"},
        // No exemption: the switch off, or an admission (its VAT box stays unticked).
        {"000501B", "0", "CF", "PH", "1120", "0", "120.00 224.00"},
        {"100001", "1", "CF", "PH", "1120", "0", "120.00 224.00"},
        // PHIC's share comes off as well.
        {"100001", "1", "CF", "LB", "450", "150", "0.00 60.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.idNum) + " " + c.switchValue + " " + c.type + " " + c.revenue +
                     " " + c.amount);
        db.execute("DELETE FROM Billing..tbBillDailyBill");
        db.execute("DELETE FROM Billing..tbBillOPDailyOut");
        db.execute("DELETE FROM Medicare..tbMedicareCharges");
        db.execute("UPDATE Billing..tbHospitalInfo SET ActivateAutoVatPharmacy = ?",
                   {c.switchValue});
        const bool inPatient = QLatin1String(c.idNum) == QLatin1String("100001");
        post(inPatient ? "Billing..tbBillDailyBill" : "Billing..tbBillOPDailyOut", c.idNum,
             c.revenue, c.amount);
        db.execute("INSERT INTO Medicare..tbMedicareCharges (IDNum, RevenueID, Amount) "
                   "VALUES (?, ?, ?)",
                   {c.idNum, c.revenue, c.phic});
        EXPECT_EQ(line(c.idNum, c.type, c.revenue), QString::fromLatin1(c.expected));
    }
}

} // namespace
