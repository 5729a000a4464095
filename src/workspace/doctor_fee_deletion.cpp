/*
 * Deletes the posted fees of doctors from an admission or visit, and builds and posts a single
 * doctor's fee line. DeleteDoctorTransactions runs inside one transaction. It skips entry lines
 * that are not "MD", asks paymentReceipt whether each doctor was already paid, and calls the
 * delete procedure only for unpaid doctors. The settings decide whether a paid doctor ends the run
 * with nothing committed or is only reported and passed over. Warnings are shown after the busy
 * cursor is gone. doctorFeeArguments lays out the positional arguments of the save procedure, and
 * SaveDoctorFee passes them on.
 */
#include "workspace/doctor_fee_deletion.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "ui/busy_cursor.h"
#include "ui/prompts.h"
#include "workspace/charge_posting.h"
#include "workspace/others_soa.h"

#include <exception>
#include <optional>

namespace workspace {

namespace {

// Only trailing blanks go and leading ones stay: "D01  " becomes "D01". The payment query and the
// delete call both use the doctor code in this form.
QString withoutTrailingBlanks(QString text) {
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// The receipt of the doctor's payment, when the doctor is paid on the account.
std::optional<QString> paymentReceipt(db::Connection& c, const QString& idNum, const QString& type,
                                      const QString& doctor,
                                      const DoctorFeeDeletionSettings& settings) {
    // Shared by both queries: the doctor's payment lines (DrCr 'P', group 'S') of this bill, read
    // from the statement source that othersSOA gives for the patient type.
    const QString where =
        QStringLiteral(" S WHERE S.IDNUM = ? AND S.DrCr = 'P' AND S.ItemID = ? AND S.Lgrp = 'S'");
    const QVariantList values{idNum, withoutTrailingBlanks(doctor)};
    // In sum mode a payment of -500 plus a reversal of +500 gives 0, which is not below zero, so
    // the doctor counts as unpaid. The receipt reported is the largest RefNum among the lines.
    if (type == QLatin1String("I") && settings.admissionPaidBySum) {
        const db::Recordset paid = c.query(QStringLiteral("SELECT SUM(S.Amount) AS Paid, "
                                                          "MAX(S.RefNum) AS RefNum FROM ") +
                                               othersSOA(type) + where,
                                           values);
        // With no payment lines the SUM comes back NULL, or there is no row at all; either way the
        // doctor is unpaid.
        if (paid.eof() || paid.isNull(QStringLiteral("Paid")) ||
            !(paid.money(QStringLiteral("Paid")) < base::Money()))
            return std::nullopt;
        return paid.text(QStringLiteral("RefNum"));
    }
    // Otherwise any payment line means paid, and the first row's RefNum is the receipt.
    const db::Recordset paid =
        c.query(QStringLiteral("SELECT S.RefNum FROM ") + othersSOA(type) + where, values);
    if (paid.eof())
        return std::nullopt;
    return paid.text(QStringLiteral("RefNum"));
}

} // namespace

// In-patient: the sum rule applies, a paid doctor stops the run, and nothing follows the receipt
// number in the warning.
DoctorFeeDeletionSettings inPatientFeeDeletion() {
    return {true, true, QString()};
}

// Out-patient: any payment line counts, a paid doctor is skipped, and the warning ends with ".".
DoctorFeeDeletionSettings outPatientFeeDeletion() {
    return {false, false, QStringLiteral(".")};
}

bool DeleteDoctorTransactions(db::Connection& connection, const QString& idNum,
                              const std::vector<EntryLine>& lines,
                              const DoctorFeeDeletionSettings& settings) {
    // Held in an optional so it can be reset before every message box, letting each dialog appear
    // with the normal cursor.
    std::optional<ui::BusyCursor> busy(std::in_place);
    const QString type = patientType(idNum);
    QStringList receipts;
    int deleted = 0;
    try {
        // Every deletion below goes through this transaction; it is only kept when commit() is
        // reached.
        auto tx = connection.transaction();
        for (const EntryLine& line : lines) {
            // The comparison is exact after trimming, so a line whose code reads "md" is skipped.
            if (line[colDeptCode].trimmed() != QLatin1String("MD"))
                continue;
            const QString doctor = line[colItemCode];
            if (const auto receipt = paymentReceipt(connection, idNum, type, doctor, settings)) {
                receipts << *receipt;
                // In stop mode the loop ends at the first paid doctor, so later lines are never
                // checked and exactly one receipt is warned about.
                if (settings.paidDoctorStops)
                    break;
                continue;
            }
            connection.call(QStringLiteral("Billing..spBilling_DeleteDoctorTransaction"),
                            {idNum, withoutTrailingBlanks(doctor), type});
            ++deleted;
        }
        // Deletions made before the paid doctor are dropped by leaving the transaction
        // uncommitted. The count is zeroed so that the function reports false.
        if (settings.paidDoctorStops && !receipts.isEmpty())
            deleted = 0; // the transaction rolls back
        else
            tx.commit();
    } catch (const db::DbError& error) {
        busy.reset();
        ui::message(QStringLiteral("Message"), error.message(), ui::Icon::None);
        return false;
    } catch (const std::exception& error) {
        busy.reset();
        ui::message(QStringLiteral("Message"), QString::fromLocal8Bit(error.what()),
                    ui::Icon::None);
        return false;
    }
    busy.reset();
    // In skip mode each paid doctor gets its own warning, and these appear even when other doctors
    // were deleted.
    for (const QString& receipt : receipts)
        ui::message(QStringLiteral("Warning!"),
                    QStringLiteral("A payment has been made for this doctor with O.R.# ") +
                        receipt + settings.warningEnd,
                    ui::Icon::Critical);
    // False when every MD doctor was paid, when no MD line was present, or when a stop rolled
    // back.
    return deleted > 0;
}

// The first eleven arguments are fixed by position. Blanks then pad the list to nineteen entries,
// and the doctors' share flag comes last as the twentieth.
QVariantList doctorFeeArguments(const PostingAccount& account, const QString& doctorCode,
                                const QString& amount) {
    QVariantList args{patientType(account.admissionNumber),
                      account.admissionNumber,
                      account.hospNum,
                      QString(),
                      QStringLiteral("MD"),
                      doctorCode,
                      QStringLiteral("1"),
                      amount,
                      account.employeeCode,
                      account.originalRoom,
                      QStringLiteral("P")};
    while (args.size() < 19)
        args << QString();
    args << account.withDoctorsShare;
    return args;
}

void SaveDoctorFee(db::Connection& connection, const PostingAccount& account,
                   const QString& doctorCode, const QString& amount) {
    connection.call(QStringLiteral("Billing..sp_PARS_SaveCharges"),
                    doctorFeeArguments(account, doctorCode, amount));
}

} // namespace workspace
