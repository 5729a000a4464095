#include "base/dates.h"
#include "base/money.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "db/counter.h"
#include "db/db_error.h"
#include "db/procedure_registry.h"
#include "db/row_lock.h"
#include "server/procedures/bill_figures.h"
#include "server/procedures/procedures.h"

namespace server {

namespace {

db::Recordset oneValue(const QString& column, const QVariant& value) {
    return db::Recordset({column}, {{value}});
}

QString now(db::Connection& c) {
    return base::sqlDateTime(c.serverNow());
}

// The 46 arguments of the account-status save, by position (1-based as documented).
QVariant arg(const QVariantList& a, int position) {
    return a.value(position - 1);
}

void saveAccountStatus(db::Connection& c, const QVariantList& a) {
    const QVariant id = arg(a, 1);
    if (c.execute("UPDATE Patient_Data..tbPatient SET okeylab = ?, okeyrts = ?, okeyxray = ?, "
                  "okeyultra = ?, okeyct = ?, okeypt = ?, Remarks = ?, OkeyPH = ?, okeycs = ?, "
                  "CashBasis = ?, okeynu = ?, okeyau = ?, okeyhs = ? WHERE IDNum = ?",
                  {arg(a, 2), arg(a, 3), arg(a, 4), arg(a, 5), arg(a, 6), arg(a, 7), arg(a, 8),
                   arg(a, 11), arg(a, 12), arg(a, 13), arg(a, 17), arg(a, 21), arg(a, 22), id}) ==
        0)
        throw db::DbError(QStringLiteral("Admission %1 does not exist.").arg(id.toString()));
    const QString loaDate = arg(a, 44).toString();
    const auto loa = base::parseDateTime(loaDate);
    // Updated in place: the row also holds the consolidated visit and other departments' flags.
    c.execute("INSERT INTO Billing..tbBillCreditStatus (IDNum) SELECT ? WHERE NOT EXISTS "
              "(SELECT 1 FROM Billing..tbBillCreditStatus WHERE IDNum = ?)",
              {id, id});
    c.execute("UPDATE Billing..tbBillCreditStatus SET CreditLimit = ?, ApprovedBy = ?, "
              "OkeyNursery = ?, WithPromisoryNote = ?, okeyDR = ?, okeyER = ?, OkeyICU = ?, "
              "OkeyDiet = ?, okeyDI = ?, OptionalMedicareComputation = ?, CheckAmount = ?, "
              "CardAmount = ?, LOAAmount = ?, OkeyMammo = ?, OkeyEndo = ?, Okey3D = ?, "
              "OkeyBrachy = ?, OkeyChemo = ?, OkeyLinac = ?, OkeyECG = ?, OkeyOR = ?, "
              "OkeyMinorOR = ?, OkeyRadiation = ?, OkeyMRI = ?, okeyPICU = ?, okeyOB = ?, "
              "okeyLR = ?, okeyCU = ?, LOADate = ?, okeyNS = ?, OkeyOX = ? WHERE IDNum = ?",
              {arg(a, 9),
               arg(a, 10),
               arg(a, 14),
               arg(a, 15),
               arg(a, 16),
               arg(a, 18),
               arg(a, 19),
               arg(a, 20),
               arg(a, 23),
               arg(a, 25),
               arg(a, 26),
               arg(a, 27),
               arg(a, 28),
               arg(a, 29),
               arg(a, 30),
               arg(a, 31),
               arg(a, 32),
               arg(a, 33),
               arg(a, 34),
               arg(a, 35),
               arg(a, 36),
               arg(a, 37),
               arg(a, 38),
               arg(a, 39),
               arg(a, 40),
               arg(a, 41),
               arg(a, 42),
               arg(a, 43),
               loa ? base::sqlDate(loa->date()) : QStringLiteral("1900-01-01"),
               arg(a, 45),
               arg(a, 46),
               id});
    // Inside the save's transaction: a failed save leaves no history.
    c.execute("INSERT INTO Billing..tbBillAccountStatusHistory (IDNum, TransDate, UserID, "
              "AccountStatus, CashBasis, Remarks, CreditLimit) VALUES (?, ?, ?, ?, ?, ?, ?)",
              {id, now(c), arg(a, 24),
               arg(a, 13).toInt() == 1 ? QStringLiteral("CLOSED") : QStringLiteral("OPEN"),
               arg(a, 13).toInt(), arg(a, 8), arg(a, 9)});
}

} // namespace

void registerAccountStatus(db::ProcedureRegistry& registry) {
    // (46 values, see the account-status page) stores the admission's credit status: its own
    // flags, cash basis and remark on the admission, the rest in its credit-status row.
    registry.add(QStringLiteral("Billing..sp_BILLING_CloseOpenAccount"),
                 [](db::Connection& c, const QVariantList& a) {
                     if (a.size() != 46)
                         throw db::DbError(QStringLiteral("sp_BILLING_CloseOpenAccount takes "
                                                          "46 arguments."));
                     saveAccountStatus(c, a);
                     return db::Recordset();
                 });
    // (IDNum, employee code) closes the bill: billing date now, by that clerk; raises for an
    // unknown admission and for a bill already closed, whose date and clerk stay.
    registry.add(
        QStringLiteral("Billing..sp_billing_discharge_Inpatient"),
        [](db::Connection& c, const QVariantList& a) {
            // One statement tests and closes: a second workstation's close waits for the row
            // and then finds it closed.
            if (c.execute("UPDATE Patient_Data..tbPatient SET BillingDate = ?, "
                          "BillingClerk = ? WHERE IDNum = ? AND BillingDate IS NULL",
                          {now(c), a.value(1), a.value(0)}) > 0)
                return db::Recordset();
            if (c.scalar("SELECT 1 FROM Patient_Data..tbPatient WHERE IDNum = ?", {a.value(0)})
                    .isValid())
                throw db::DbError(
                    QStringLiteral("The patient's account was already closed (BILLED). Use the "
                                   "RECALL option to adjust transactions."));
            throw db::DbError(
                QStringLiteral("Admission %1 does not exist.").arg(a.value(0).toString()));
        });
    // (IDNum) HospitalBillSummarized: the hospital bill less what was paid.
    registry.add(QStringLiteral("Billing..sp_PARS_ComputeHospitalBillSummarized"),
                 [](db::Connection& c, const QVariantList& a) {
                     return oneValue(
                         QStringLiteral("HospitalBillSummarized"),
                         bill::hospitalFigures(c, a.value(0).toString()).hospitalBill().toDouble());
                 });
    // (IDNum) Medicalfeesummarized: the doctors' fees still owed, less their discounts and
    // what was paid to the doctors.
    registry.add(QStringLiteral("Billing..sp_PARS_ComputeMedicalFeeSummarized"),
                 [](db::Connection& c, const QVariantList& a) {
                     return oneValue(
                         QStringLiteral("Medicalfeesummarized"),
                         bill::doctorFigures(c, a.value(0).toString()).medicalFee().toDouble());
                 });
    // (classification code) the matching classification rows.
    registry.add(QStringLiteral("Billing..Billing_CheckPHClassification"),
                 [](db::Connection& c, const QVariantList& a) {
                     return c.query("SELECT Code FROM Billing..tbPHClassification WHERE Code = ?",
                                    {a.value(0)});
                 });
    // (IDNum, classification code) gives the admission its billing number once, drawn from
    // the counter inside the caller's transaction.
    registry.add(QStringLiteral("Billing..sp_BILLING_SaveBillingNum"), [](db::Connection& c,
                                                                          const QVariantList& a) {
        auto tx = c.transaction();
        // Locked before it is read: two workstations never both find it without a number.
        db::lockRows(c, QStringLiteral("Patient_Data..tbPatient"), QStringLiteral("IDNum"),
                     a.value(0));
        const db::Recordset row =
            c.query("SELECT BillingNum FROM Patient_Data..tbPatient WHERE IDNum = ?", {a.value(0)});
        if (!row.eof() && row.isNull(QStringLiteral("BillingNum"))) {
            const qint64 number = db::drawCounter(c, QStringLiteral("Billing..tbBillingNumCounter"),
                                                  QStringLiteral("LastNum"));
            c.execute("UPDATE Patient_Data..tbPatient SET BillingNum = ? WHERE IDNum = ?",
                      {number, a.value(0)});
        }
        tx.commit();
        return db::Recordset();
    });
    // (employee name, cell number, employee code) queues the billing text; nothing is sent.
    registry.add(QStringLiteral("Patient_Data..sp_Adm_SentSMS_toPatient"),
                 [](db::Connection& c, const QVariantList& a) {
                     c.execute("INSERT INTO Patient_Data..tbSMSOutbox (EmployeeName, CellNum, "
                               "EmployeeCode, QueuedDate) VALUES (?, ?, ?, ?)",
                               {a.value(0), a.value(1), a.value(2), now(c)});
                     return db::Recordset();
                 });
    // (IDNum, '', 10) Remarks: the admission's clearance remark; no row for an unknown one.
    registry.add(QStringLiteral("Billing..sp_billing_searchinpatient"),
                 [](db::Connection& c, const QVariantList& a) {
                     return c.query("SELECT ClearanceRemarks AS Remarks "
                                    "FROM Patient_Data..tbPatient WHERE IDNum = ?",
                                    {a.value(0)});
                 });
    // (IDNum, remark, 1) sets the admission's clearance remark.
    registry.add(QStringLiteral("Billing..sp_billing_update_remark"),
                 [](db::Connection& c, const QVariantList& a) {
                     c.execute("UPDATE Patient_Data..tbPatient SET ClearanceRemarks = ? "
                               "WHERE IDNum = ?",
                               {a.value(1), a.value(0)});
                     return db::Recordset();
                 });
    // (IDNum) marks the bill processing sheet printed: the notice's status 'P' lets the bill
    // close.
    registry.add(QStringLiteral("Billing..sp_Billing_UpdateStatusHBPS"),
                 [](db::Connection& c, const QVariantList& a) {
                     c.execute("UPDATE Station..tbNurseDischargeNotice SET RecordStatus = 'P', "
                               "BilledDate = ? WHERE IDNum = ?",
                               {now(c), a.value(0)});
                     return db::Recordset();
                 });
    // (IDNum, employee code) takes the printed mark back until the sheet is printed again.
    registry.add(QStringLiteral("Billing..sp_Billing_RevokeHBPS"),
                 [](db::Connection& c, const QVariantList& a) {
                     c.execute("UPDATE Station..tbNurseDischargeNotice SET RecordStatus = NULL, "
                               "BilledDate = NULL, HBPSRevokedBy = ?, HBPSRevokedDate = ? "
                               "WHERE IDNum = ?",
                               {a.value(1), now(c), a.value(0)});
                     return db::Recordset();
                 });
    // (IDNum) rows Item, Detail: the bill processing sheet of the admission, its discharge
    // order and bill totals.
    registry.add(QStringLiteral("Billing..sp_Billing_HBPSSheet"), [](db::Connection& c,
                                                                     const QVariantList& a) {
        const db::Recordset notice =
            c.query("SELECT NoticeDate, OrderedDate, BilledDate, BillUpTo, nurse, FinalDiagnosis, "
                    "Procedures, MedicalFees FROM Station..tbNurseDischargeNotice WHERE IDNum = ?",
                    {a.value(0)});
        const auto amount = [&c, &a](const char* procedure, const char* column) {
            return c.call(QString::fromLatin1(procedure), {a.value(0)})
                .money(QString::fromLatin1(column));
        };
        const base::Money hospital =
            amount("Billing..sp_PARS_ComputeHospitalBillSummarized", "HospitalBillSummarized");
        const base::Money fees =
            amount("Billing..sp_PARS_ComputeMedicalFeeSummarized", "Medicalfeesummarized");
        QVector<QVector<QVariant>> rows{{QStringLiteral("Admission No."), a.value(0)}};
        const std::pair<const char*, const char*> order[] = {{"Notice date", "NoticeDate"},
                                                             {"Ordered date", "OrderedDate"},
                                                             {"Billed date", "BilledDate"},
                                                             {"Bill up to", "BillUpTo"},
                                                             {"Nurse", "nurse"},
                                                             {"Final diagnosis", "FinalDiagnosis"},
                                                             {"Procedures", "Procedures"},
                                                             {"Doctors' fees", "MedicalFees"}};
        // The sheet reads as the system shows things: a stored date in its form.
        for (const auto& [item, column] : order)
            rows.push_back({QString::fromLatin1(item),
                            notice.eof() ? QString()
                                         : base::shownDate(notice.text(QString::fromLatin1(column)))});
        rows.push_back({QStringLiteral("Hospital bill"),
                        base::formatNumber(hospital, QStringLiteral("#,##0.00"))});
        rows.push_back({QStringLiteral("Professional fees"),
                        base::formatNumber(fees, QStringLiteral("#,##0.00"))});
        rows.push_back({QStringLiteral("Total"),
                        base::formatNumber(hospital + fees, QStringLiteral("#,##0.00"))});
        return db::Recordset({QStringLiteral("Item"), QStringLiteral("Detail")}, rows);
    });
    // (IDNum, start date-time) records when billing of the account started.
    registry.add(QStringLiteral("Billing..sp_Billing_SaveBillingTime"),
                 [](db::Connection& c, const QVariantList& a) {
                     c.execute("UPDATE Station..tbNurseDischargeNotice SET BillingStartTime = ? "
                               "WHERE IDNum = ?",
                               {base::sqlDateTime(a.value(1).toDateTime()), a.value(0)});
                     return db::Recordset();
                 });
}

} // namespace server
