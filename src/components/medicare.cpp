/*
 * Reads PHIC data for billing: actual charges and discounts from a stored procedure, a bill's
 * saved estimate, case types with their rate sets, operating-room limits and surgeon allowances,
 * and doctor names. The charge and estimate objects take their connection from clsMedicare each
 * time they are handed out. The other components use their own start-up connection and raise
 * DbError without one.
 */
#include "components/medicare.h"

#include "db/connection.h"

namespace components {

void MedicareActualCharges::PrepareActualCharges(const QString&, const QString&) {
    // Resets every amount and discount. LoadActualCharges changes nothing when it finds no row, so
    // calling this first keeps an earlier bill's figures out.
    ActualRoomBoard = ActualDrug = ActualOthers = ActualOR = 0;
    Discounts = {};
}

bool MedicareActualCharges::LoadActualCharges(const QString& idNum, const QString& employeeCode,
                                              int inOrOut) {
    // Amounts come from the row the procedure returns; the ID number is trimmed before the call.
    const db::Recordset sums = m_connection->call("Medicare..Medic_GetActualCharges",
                                                  {idNum.trimmed(), employeeCode, inOrOut});
    if (sums.eof())
        return false;
    ActualRoomBoard = sums.number(QStringLiteral("RoomBoard"));
    ActualDrug = sums.number(QStringLiteral("Drugs"));
    ActualOthers = sums.number(QStringLiteral("Others"));
    ActualOR = sums.number(QStringLiteral("OR"));
    Discounts = {sums.money(QStringLiteral("DiscountRoomBoard")),
                 sums.money(QStringLiteral("DiscountDrugs")),
                 sums.money(QStringLiteral("DiscountOthers")),
                 sums.money(QStringLiteral("DiscountOR"))};
    return true;
}

bool MedicareEstimate::LoadEstimate(const QString& idNum) {
    const db::Recordset saved = m_connection->query(
        "SELECT * FROM Billing..tbBillEstimatedPHIC WHERE IDNum = ?", {idNum.trimmed()});
    // With no saved estimate the members keep their previous values.
    if (saved.eof())
        return false;
    MedRoomBoard = saved.money(QStringLiteral("MedRoomBoard"));
    MedDrug = saved.money(QStringLiteral("MedDrugs"));
    MedOthers = saved.money(QStringLiteral("MedOthers"));
    MedOR = saved.money(QStringLiteral("MedOR"));
    PatRoomBoard = saved.money(QStringLiteral("PatRoomBoard"));
    PatDrug = saved.money(QStringLiteral("PatDrugs"));
    PatOthers = saved.money(QStringLiteral("PatOthers"));
    PatOR = saved.money(QStringLiteral("PatOR"));
    return true;
}

MedicareActualCharges& clsMedicare::ActualCharges() {
    // Re-pointed on every call so the shared object follows the component's connection;
    // connection() raises when start-up gave none.
    m_actual.m_connection = &connection();
    return m_actual;
}

MedicareEstimate clsMedicare::Estimate() const {
    MedicareEstimate estimate;
    estimate.m_connection = &connection();
    return estimate;
}

QVector<MedicareTypeEntry> MedType::MedicareTypes() const {
    db::Recordset rows = connection().query(
        "SELECT TypeCode, TypeDescription FROM Medicare..tbMedicareTypes ORDER BY TypeCode");
    QVector<MedicareTypeEntry> types;
    for (; !rows.eof(); rows.next())
        types.push_back({rows.integer(QStringLiteral("TypeCode")),
                         rows.text(QStringLiteral("TypeDescription"))});
    return types;
}

bool MedType::SelectType(const QString& typeCode) {
    db::Connection& c = connection();
    // The existence check runs first, so an unknown type returns before any member is touched.
    if (c.query("SELECT 1 FROM Medicare..tbMedicareTypes WHERE TypeCode = ?", {typeCode.toInt()})
            .eof())
        return false;
    db::Recordset rows = c.query("SELECT Category, RoomAndBoard, Drugs, Others, ORLimit, "
                                 "SurgeonAllowance FROM Medicare..tbMedRates WHERE Type = ?",
                                 {typeCode});
    MedicareRateSet sets[3];
    QHash<QString, QVariant> orLimit;
    m_surgeonAllowance.clear();
    for (; !rows.eof(); rows.next()) {
        const QString category = rows.text(QStringLiteral("Category")).trimmed().toUpper();
        // Category letters map by position in "ABC": " b " trims and upper-cases to "B", index 1,
        // the intensive set. The size check keeps an empty or longer category from matching at
        // index 0. Sets with no row stay at zero, and a repeated category takes its last row.
        const int set = QStringLiteral("ABC").indexOf(category);
        if (set >= 0 && category.size() == 1)
            sets[set] = {rows.number(QStringLiteral("RoomAndBoard")),
                         rows.number(QStringLiteral("Drugs")),
                         rows.number(QStringLiteral("Others"))};
        // Every category, including D and unmatched ones, keeps its OR limit and allowance.
        orLimit.insert(category, rows.field(QStringLiteral("ORLimit")));
        m_surgeonAllowance.insert(category, rows.number(QStringLiteral("SurgeonAllowance")));
    }
    OrdinaryRates = sets[0];
    IntensiveRates = sets[1];
    CatastrophicRates = sets[2];
    ORLimits.clear();
    for (const char* category : {"A", "B", "C", "D"}) {
        const QVariant limit = orLimit.value(QString::fromLatin1(category));
        // A missing category and a NULL limit both end the list: rows for A, B and D give two
        // entries, and D is dropped.
        if (limit.isNull())
            break;
        ORLimits.push_back({limit.toDouble()});
    }
    return true;
}

double MedType::SurgeonAllowance(const QString& caseType) const {
    // Keys were trimmed and upper-cased, so the case type must be given in capitals.
    return m_surgeonAllowance.value(caseType, 0);
}

bool Doctor::FindDoctor(const QString& code) {
    if (code.trimmed().isEmpty())
        return false;
    const db::Recordset doctor =
        connection().query("SELECT DoctorID, LastName, FirstName, MiddleName "
                           "FROM Build_File..tbCoDoctor WHERE DoctorID = ?",
                           {code.trimmed()});
    if (doctor.eof())
        return false;
    FoundDoctorCode = doctor.text(QStringLiteral("DoctorID"));
    // Trimming drops the trailing space left by an empty middle name, giving "Last, First".
    FoundDoctorName =
        QStringLiteral("%1, %2 %3")
            .arg(doctor.text(QStringLiteral("LastName")), doctor.text(QStringLiteral("FirstName")),
                 doctor.text(QStringLiteral("MiddleName")))
            .trimmed();
    return true;
}

} // namespace components
