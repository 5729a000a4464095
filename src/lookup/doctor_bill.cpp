/*
 * Loads a doctor-bill item into clsDoctorBill, either by its ID or through the lookup window.
 * SearchDocBill runs the window's load, takes an exact match at once or otherwise shows the window
 * modally. It then reads the chosen ID from app::gSelectedDocBillID and loads it. LoadDoctorBill
 * skips the query when the ID is already loaded, and resets the record for 0 or an unknown ID.
 */
#include "lookup/doctor_bill.h"

#include "app/program_state.h"
#include "base/numbers.h"
#include "db/connection.h"
#include "lookup/frmLookupDocBill.h"
#include "ui/prompts.h"

#include <limits>

namespace lookup {

namespace {

// The chosen ID text as a whole number: its leading number, rounded as BASIC rounds, kept
// within 32 bits.
qint32 chosenId(const QString& text) {
    // Half-even rounding: "12.5" gives 12 and "13.5" gives 14. Values past either end of the
    // 32-bit range clamp to that end instead of overflowing the cast.
    const double n = base::roundHalfEven(base::leadingNumber(text), 0);
    if (n >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (n <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(n);
}

} // namespace

bool clsDoctorBill::SearchDocBill(const QString& DoctorID, const QString& SearchKey,
                                  QWidget* parent) {
    frmLookupDocBill window(m_connection, parent);
    window.SearchString = SearchKey;
    window.LookupType = DoctorID;
    window.Form_Load();
    // An exact match sets the global choice directly and shows no window.
    if (window.blnExactMatch)
        app::gSelectedDocBillID = window.SearchString;
    else
        ui::showModal(window);
    const QString chosen = app::gSelectedDocBillID.toString();
    // With no choice the record is left as it was, and the search reports false.
    if (chosen.isEmpty())
        return false;
    return LoadDoctorBill(chosenId(chosen));
}

bool clsDoctorBill::LoadDoctorBill(qint32 DoctorBillID) {
    // An ID equal to the loaded one returns true without a query. With DocCode already 0, an ID of
    // 0 also returns here and skips the reset.
    if (DoctorBillID == DocCode)
        return true;
    if (DoctorBillID == 0) {
        reset();
        return true;
    }
    const db::Recordset rs = m_connection.query(
        QStringLiteral("SELECT DoctorBillID, Description, Amount FROM Build_File..tbCoDoctorBill "
                       "WHERE DoctorBillID = ?"),
        {DoctorBillID});
    if (rs.eof()) {
        reset();
        return false;
    }
    // DocCode is taken from the fetched row.
    DocCode = rs.field(QStringLiteral("DoctorBillID")).toInt();
    Description = rs.text(QStringLiteral("Description"));
    Amount = rs.money(QStringLiteral("Amount"));
    return true;
}

void clsDoctorBill::reset() {
    DocCode = 0;
    // DocBillID is cleared as well, though loading never sets it.
    DocBillID = 0;
    Description.clear();
    Amount = base::Money();
}

} // namespace lookup
