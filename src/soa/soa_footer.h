#pragma once

#include <QString>
#include <QVector>
#include <array>
#include <optional>

namespace soa {

inline constexpr int kFooterLines = 15;
inline constexpr int kFooterUsers = 10; // lines 1-10 record who wrote them

using FooterTexts = std::array<QString, kFooterLines>;

// An admission's footer record.
struct FooterRecord {
    FooterTexts lines;
    std::array<QString, kFooterUsers> userNames;
    std::array<QString, kFooterUsers> userIds;
};
// nullopt when the admission has no footer record.
std::optional<FooterRecord> LoadFooter(const QString& admissionNumber);

// Line numbers (1-15, in order) whose trimmed text differs from the trimmed remembered text.
QVector<int> changedLines(const FooterTexts& texts, const FooterTexts& remembered);
// Sends the changed lines, trimmed; removes the record when every line is blank. One
// transaction.
void SaveFooterLines(const QString& admissionNumber, const FooterTexts& texts,
                     const FooterTexts& remembered);

// Draws an SOA number for the bill, "Y" final or "N" temporary.
void SaveBillingNum(const QString& admissionNumber, const QString& flag);

// The statement inputs the footer hands to the print sequence, as its opener displayed them.
struct FooterInputs {
    QString admissionNumber;
    QString doctorCharges;
    QString hospitalCharges;
};

// The billing date of the open workspace the footer belongs to; "" when none is open.
QString openBillingDate(const QString& admissionNumber);

// Print/View: for a closed bill asks whether the statement is final and draws the SOA number
// with its audit remark; records the print sequence; saves the lines. Everything in one
// transaction: a failure leaves no number, sequence or line behind.
void PrintView(const FooterInputs& inputs, const FooterTexts& texts, const FooterTexts& remembered);

} // namespace soa
