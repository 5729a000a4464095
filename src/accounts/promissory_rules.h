#pragma once

#include "base/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <functional>
#include <optional>

namespace accounts {

// The next PN number from MAX(number) + 1: "00000001" for an empty table, else zero-padded to
// at least eight digits and never cut.
QString nextPnNumber(const QVariant& maxPlusOne);
// The number a save stores: group separators dropped, then the leading number (0 when none).
double saveNumber(const QString& text);
// The note's amount box holds an amount of zero or more.
bool isNoteAmount(const QString& text);
// A deduction, guarantee, schedule or other typed amount of the note: zero or more, an empty
// box counting as 0; nullopt when the save refuses it.
std::optional<base::Money> noteBoxAmount(const QString& text);

// The amount boxes of a note and their rules: every write goes through set(), which compares
// with the text held and runs the rules its box starts, each chain to its end.
class NoteAmounts {
public:
    enum Box {
        ARBalance,
        LOA,
        CreditCard,
        MBF,
        Deduction,
        Total,
        PF,
        Amount,
        Guarantee1,
        Guarantee2,
        Guarantee3,
        Guarantee4,
        GuaranteeTotal,
        BoxCount
    };

    void set(Box box, const QString& text);
    // The amount becomes the total and the fee as they stand, blank while one is refused.
    void refreshAmount();
    QString text(Box box) const { return m_texts[box]; }
    // Called after each write that changed a box's text.
    std::function<void(Box, const QString&)> changed;

private:
    std::array<QString, BoxCount> m_texts;
};

// The note as the window shows it, for the save and the printing.
struct NoteForm {
    QString admissionNumber, hospNum, dcrDate, patientName, address, telNum, confinementDate;
    QString pnNumber;
    QDate dueDate, noticeDate;
    QString remarks;
    QString arBalance, total, pf, amount, interestRate, deduction, loa, creditCard, mbf;
    QString approvedBy, admitting, billing, receivable, collateral, terms;
    // Grid rows 1 to 5, columns 1 to 9 (code, name, address, telephone, ...).
    std::array<std::array<QString, 10>, 6> makers;
    std::array<QString, 6> additional, additionalValue;
    std::array<QString, 4> guarantee;
    std::array<QString, 7> description, scheduleAmount;
    std::array<QDate, 7> scheduleDate;
    // "TCT", "RCM", "CHM", "POSTDATED CHECKS", "OTHERS".
    std::array<bool, 5> toxa{};
    QString doctor; // the chosen doctor of the doctors' note, '' for none
};

// 70 values; 76 for clients "DEFAULT" and "PRV".
QVariantList noteSaveArguments(const NoteForm& form, const QString& clientCode);
// The five flags of client "TOXA" as 1/0, then the admission number.
QVariantList toxaArguments(const NoteForm& form);
bool keepsAdditionalAsText(const QString& clientCode);

// The 70 values of the note's template; `mark` is '' or "REPRINT".
QVariantList noteReportValues(const NoteForm& form, const QString& mark, const QString& company,
                              const QString& companyAddress);
// The 7 values of the doctors' note.
QVariantList doctorsNoteValues(const NoteForm& form, const QString& employeeName);

// Co-maker details as the grid shows them.
QString coMakerName(const QString& last, const QString& first, const QString& middle);
QString coMakerAddress(const QString& barangay, const QString& zipCode);

// What a co-maker search does with the rows its text matched.
enum class CoMakerSearch { TakeRow, InvalidCode, OpenList };
CoMakerSearch coMakerSearch(const QString& text, int rows);

// The co-maker master file's checks before the save question (untrimmed).
enum class CoMakerCheck { NamesMissing, StreetMissing, Ask };
CoMakerCheck coMakerCheck(const QString& last, const QString& first, const QString& street);
// Fields 9 to 12 take a back-quote for an apostrophe.
QString backQuoted(const QString& text);

} // namespace accounts
