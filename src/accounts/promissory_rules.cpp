/*
 * Rules of the promissory-note window: note numbering, reading typed amounts, recomputing
 * dependent amount boxes, and building the positional value lists for the save procedure, the TOXA
 * flag update and the printed templates. NoteAmounts keeps the box texts and, through recursive
 * set() calls, carries a change along chains such as LOA to Deduction to Total to Amount. The list
 * builders depend only on NoteForm, and their order must match the parameters of the procedure or
 * template they feed. The co-maker helpers decide search outcomes and the checks before a save.
 */
#include "accounts/promissory_rules.h"

#include "base/dates.h"
#include "base/numbers.h"
#include "base/typed_amount.h"
#include "ui/cell_values.h"

namespace accounts {

using base::Money;

QString nextPnNumber(const QVariant& maxPlusOne) {
    // A null or blank value gives "00000001". "42" gives "00000042", and "123456789" keeps all
    // nine digits.
    const QString number = maxPlusOne.isNull() ? QString() : maxPlusOne.toString().trimmed();
    if (number.isEmpty())
        return QStringLiteral("00000001");
    return number.rightJustified(8, QLatin1Char('0'));
}

double saveNumber(const QString& text) {
    // For example, "1,234.50" is saved as 1234.5.
    return base::leadingNumber(QString(text).remove(QLatin1Char(',')));
}

bool isNoteAmount(const QString& text) {
    // Negative amounts are refused.
    return base::parseAmount(text, {.negative = false}).has_value();
}

std::optional<Money> noteBoxAmount(const QString& text) {
    return base::parseAmount(text, base::kMoneyBox);
}

namespace {

// Every figure of the note shows in the one form of an amount.
QString shown(const Money& value) {
    return ui::shownText(QVariant::fromValue(value), ui::Shown::Amount);
}

// The balance and the deduction are the program's own figures, and the total may fall below
// zero; the sums read them as any amount.
std::optional<Money> figure(const QString& text) {
    return base::parseAmount(text, {.decimals = 4, .blankIsZero = true});
}

} // namespace

void NoteAmounts::set(Box box, const QString& text) {
    // An unchanged text returns at once. This also ends the recursion when a computed box comes
    // out the same as before.
    if (m_texts[box] == text)
        return;
    m_texts[box] = text;
    // The listener sees the box that was written before any box computed from it.
    if (changed)
        changed(box, text);
    // A sum shows nothing while one of its boxes holds what the save refuses.
    const auto sum = [this](std::initializer_list<Box> boxes) {
        // For example, LOA "100", an empty credit card and MBF "50" give a deduction of 150. A
        // refused text in any of the three blanks the deduction.
        Money total;
        for (Box b : boxes) {
            const auto amount = noteBoxAmount(m_texts[b]);
            if (!amount)
                return QString();
            total += *amount;
        }
        return shown(total);
    };
    // ARBalance starts no rule of its own. A new deduction feeds Total through the recursive
    // set(), and Total then feeds Amount. Writing Amount recomputes Total, which stops at the
    // early return when it is unchanged.
    switch (box) {
    case LOA:
    case CreditCard:
    case MBF:
        set(Deduction, sum({LOA, CreditCard, MBF}));
        break;
    case Deduction:
    case Amount: {
        const auto balance = figure(m_texts[ARBalance]);
        const auto deduction = figure(m_texts[Deduction]);
        set(Total, balance && deduction ? shown(*balance - *deduction) : QString());
        break;
    }
    case Total:
    case PF:
        refreshAmount();
        break;
    case Guarantee1:
    case Guarantee2:
    case Guarantee3:
    case Guarantee4:
        set(GuaranteeTotal, sum({Guarantee1, Guarantee2, Guarantee3, Guarantee4}));
        break;
    default:
        break;
    }
}

void NoteAmounts::refreshAmount() {
    const auto total = figure(m_texts[Total]);
    const auto fee = figure(m_texts[PF]);
    set(Amount, total && fee ? shown(*total + *fee) : QString());
}

bool keepsAdditionalAsText(const QString& clientCode) {
    // The match is exact and case-sensitive.
    return clientCode == QLatin1String("DEFAULT") || clientCode == QLatin1String("PRV");
}

QVariantList noteSaveArguments(const NoteForm& f, const QString& clientCode) {
    const auto number = [](const QString& text) { return QVariant(saveNumber(text)); };
    // The list is positional and must follow the procedure's parameters. Rows 1 and 2 of the
    // makers grid supply columns 2 to 4, and this fixed part holds 22 values.
    QVariantList a{f.admissionNumber,   f.dueDate,       f.pnNumber,
                   f.makers[1][2],      f.makers[2][2],  number(f.amount),
                   f.remarks.trimmed(), f.makers[1][3],  f.makers[1][4],
                   f.makers[2][3],      f.makers[2][4],  number(f.interestRate),
                   number(f.deduction), number(f.total), number(f.pf),
                   number(f.arBalance), number(f.loa),   number(f.creditCard),
                   number(f.mbf),       f.hospNum,       f.dcrDate,
                   f.noticeDate};
    // The six texts are trimmed. With the codes of grid rows 1 to 5 and the arrays below, the
    // count comes to 22 + 6 + 5 + 6 + 6 + 4 + 7 + 7 + 7 = 70.
    for (const QString* text :
         {&f.approvedBy, &f.admitting, &f.billing, &f.receivable, &f.collateral, &f.terms})
        a << text->trimmed();
    for (int row = 1; row <= 5; ++row)
        a << f.makers[row][1];
    for (const QString& label : f.additional)
        a << label;
    for (const QString& value : f.additionalValue)
        a << number(value);
    for (const QString& value : f.guarantee)
        a << number(value);
    for (const QString& text : f.description)
        a << text;
    for (const QString& value : f.scheduleAmount)
        a << number(value);
    for (const QDate& date : f.scheduleDate)
        a << date;
    if (keepsAdditionalAsText(clientCode))
        for (const QString& value : f.additionalValue)
            a << value;
    return a;
}

QVariantList toxaArguments(const NoteForm& f) {
    QVariantList a;
    for (bool ticked : f.toxa)
        a << (ticked ? 1 : 0);
    a << f.admissionNumber;
    return a;
}

QVariantList noteReportValues(const NoteForm& f, const QString& mark, const QString& company,
                              const QString& companyAddress) {
    const auto blankZero = [](const QString& text) {
        // A blank text gives 0. Unlike saveNumber, this does not drop commas first.
        return QVariant(text.trimmed().isEmpty() ? 0.0 : base::toNumber(text.trimmed()));
    };
    const auto date = [](const QDate& d) {
        return QVariant(base::formatDateTime(d, QStringLiteral("MM/dd/yyyy")));
    };
    const auto number = [](const QString& text) { return QVariant(saveNumber(text)); };
    // The 25 fixed values are followed by 5 flags, 6 + 6 + 4 + 7 + 7 + 7 array values and 3
    // closing texts, for 70 in all.
    QVariantList v{f.admissionNumber,
                   f.patientName,
                   blankZero(f.amount),
                   date(f.noticeDate),
                   date(f.dueDate),
                   blankZero(f.total),
                   f.approvedBy,
                   f.admitting,
                   f.billing,
                   f.receivable,
                   f.address,
                   f.telNum,
                   f.makers[1][2],
                   f.makers[1][3],
                   f.makers[1][4],
                   f.makers[2][2],
                   f.makers[2][3],
                   f.makers[2][4],
                   f.collateral,
                   f.remarks,
                   f.terms,
                   mark,
                   company,
                   companyAddress,
                   f.pnNumber};
    for (bool ticked : f.toxa)
        v << ticked;
    for (const QString& label : f.additional)
        v << label;
    for (const QString& value : f.additionalValue)
        v << number(value);
    for (const QString& value : f.guarantee)
        v << number(value);
    for (const QString& text : f.description)
        v << text;
    for (const QString& value : f.scheduleAmount)
        v << number(value);
    for (const QDate& d : f.scheduleDate)
        v << date(d);
    // The fee and the interest rate go to the template as typed text, not as numbers.
    v << f.confinementDate << f.pf << f.interestRate;
    return v;
}

QVariantList doctorsNoteValues(const NoteForm& f, const QString& employeeName) {
    // The fee is formatted to two decimals and then read back as a number, so the value passed
    // keeps two decimals.
    const QString fee = base::formatNumber(saveNumber(f.pf), QStringLiteral("0.00"));
    return {f.admissionNumber,
            f.patientName,
            base::formatDateTime(f.dueDate, QStringLiteral("MM/dd/yyyy")),
            employeeName,
            base::leadingNumber(fee),
            f.doctor,
            f.confinementDate};
}

QString coMakerName(const QString& last, const QString& first, const QString& middle) {
    // A blank middle name leaves a trailing space.
    return last + QStringLiteral(", ") + first + QLatin1Char(' ') + middle;
}

QString coMakerAddress(const QString& barangay, const QString& zipCode) {
    return barangay + QLatin1Char(' ') + zipCode;
}

CoMakerSearch coMakerSearch(const QString& text, int rows) {
    // A single match is taken even for an empty text. No match for a typed text is an invalid
    // code, and every other case opens the list.
    if (rows == 1)
        return CoMakerSearch::TakeRow;
    if (!text.isEmpty() && rows == 0)
        return CoMakerSearch::InvalidCode;
    return CoMakerSearch::OpenList;
}

CoMakerCheck coMakerCheck(const QString& last, const QString& first, const QString& street) {
    if (last.isEmpty() || first.isEmpty())
        return CoMakerCheck::NamesMissing;
    if (street.isEmpty())
        return CoMakerCheck::StreetMissing;
    return CoMakerCheck::Ask;
}

QString backQuoted(const QString& text) {
    // For example, "O'Neil" becomes "O`Neil".
    return QString(text).replace(QLatin1Char('\''), QLatin1Char('`'));
}

} // namespace accounts
