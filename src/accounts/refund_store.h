#pragma once

#include "accounts/refund_rules.h"

#include <QString>

#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace accounts {

// A voucher as the save procedure takes it.
struct RefundVoucher {
    QString number;
    QString idNum;
    QString hospNum;
    double amount = 0;
    QString type;
    QString doctorCode;
    QString accountNum;
    double tax = 0;
    QString recipient;
    QString relationship;
    QString employeeCode;
};

// A voucher found by its number.
struct FoundVoucher {
    QString number, idNum, hospNum, accountNum, type, doctorCode, doctorName, recipient,
        relationship;
    base::Money amount, tax;
};

// What a new voucher posts beside its record.
struct RefundIssue {
    QString workingAccount;
    double payment = 0;
    QString description;
    bool matchActive = false;
    QString employeeCode;
};

QString seriesNotSetUpMessage();

// The voucher number series, the vouchers and their postings on one connection.
class RefundStore {
public:
    explicit RefundStore(db::Connection& connection) : m_c(connection) {}

    // The series row is there (a missing row: the series is not set up).
    bool seriesReady();

    // Runs the save procedure; raises its error.
    void saveVoucher(const RefundVoucher& voucher);

    // What a new voucher of `type` may still give back on the bill.
    base::Money refundable(const QString& idNum, const QString& type, const QString& doctorCode);

    enum class Outcome { Issued, NotSetUp, AboveWhatIsLeft, SaveRefused };
    // In one transaction: checks the series row, refuses an amount above what is refundable
    // (read inside it, so that two workstations cannot both give the same credit back; the
    // amount left is kept for left()), draws the number when the voucher's number
    // is "NEW" (written back into it), saves the voucher through `save` (false refuses),
    // posts its lines under the number and records the Specification text. A posting failure
    // raises; nothing stays written unless Issued. Met by another workstation's save at the
    // same moment, the whole issue runs again.
    Outcome issue(RefundVoucher& voucher, const RefundIssue& issue,
                  const std::function<bool(const RefundVoucher&)>& save);

    std::optional<FoundVoucher> find(const QString& typedNumber);
    // The doctor's withholding rate; none when the doctor is not subject to it.
    std::optional<double> withholdingRate(const QString& doctorCode);
    // The code type I posts its payment under.
    QString paymentMatchCode(bool matchActive);
    base::Money left() const { return m_left; }

private:
    // One run of issue(); run again when it met another workstation's save.
    Outcome issueOnce(RefundVoucher& voucher, const RefundIssue& issue,
                      const std::function<bool(const RefundVoucher&)>& save);

    db::Connection& m_c;
    base::Money m_left;
};

} // namespace accounts
