/*
 * Describes each report's positional parameter list as a table of value makers, one per position.
 * Each maker reads a CallValues and returns one QVariant. Tables are built from one another with
 * take, which copies an inclusive range, and with, which copies a table and replaces chosen
 * positions, so changing a base table shifts every table derived from it. File-scope tables are
 * built during static initialization, in order of definition; the tables inside the dispatchers
 * are built on their first call. parameterList picks a table through visitTable or table (then
 * payerTable or patientTable) and evaluates it in order, while subreportList builds the
 * subreports' lists, some of them directly.
 */
#include "soa/parameter_lists.h"

#include "app/text_helpers.h"
#include "soa/statement_rules.h"
#include "soa/visit_rules.h"

#include <functional>

namespace soa {

namespace {

// One position of a list: where its value comes from.
using Value = std::function<QVariant(const CallValues&)>;
using Table = QVector<Value>;

// Reads one text member of the statement inputs, chosen by member pointer.
Value text(QString StatementInputs::*field) {
    return [field](const CallValues& c) { return QVariant(c.in.*field); };
}
Value constant(const QVariant& value) {
    return [value](const CallValues&) { return value; };
}
// Reads the company of the given slot, not of the call's own slot.
Value slotName(int slot) {
    return [slot](const CallValues& c) { return QVariant(c.in.slotCompany[slot]); };
}
Value share(int position) {
    return [position](const CallValues& c) { return QVariant(c.shares.value(position)); };
}

const Value idNum = text(&StatementInputs::idNum);
const Value tag = text(&StatementInputs::accountTag);
const Value address = [](const CallValues& c) { return QVariant(c.hospital.companyAddress); };
const Value tin = [](const CallValues& c) { return QVariant(c.hospital.tinNo); };
const Value contact = [](const CallValues& c) { return QVariant(c.hospital.contactNo); };
const Value userName = [](const CallValues& c) { return QVariant(c.user.name); };
const Value userCode = [](const CallValues& c) { return QVariant(c.user.code); };
const Value letterhead = [](const CallValues& c) { return QVariant(c.letterhead); };
const Value remark = [](const CallValues& c) { return QVariant(c.remark); };
const Value company = text(&StatementInputs::company);
const Value companyAndSecond = [](const CallValues& c) {
    return QVariant(companyWithSecond(c.in.company, c.in.secondCompany));
};
const Value soaUser = text(&StatementInputs::soaUserName);
const Value empty = constant(QString());
const Value zero = constant(0);
// The ledger's credit limit goes through ledgerCreditLimit with the remark; visit and department
// lists use limitAsTyped instead.
const Value creditLimit = [](const CallValues& c) {
    return ledgerCreditLimit(c.in.remark, c.in.creditLimit);
};

// Both ends are included: take(kLedger, 3, 4) gives the two values patientName and patientAddress.
Table take(const Table& table, int from, int to) {
    return table.mid(from, to - from + 1);
}
// Works on a copy and only replaces positions, so every position named must already exist, and the
// table never grows.
Table with(Table table, std::initializer_list<std::pair<int, Value>> changes) {
    for (const auto& [position, value] : changes)
        table[position] = value;
    return table;
}

// The ledgers' list.
const Table kLedger{idNum,
                    tag,
                    address,
                    text(&StatementInputs::patientName),
                    text(&StatementInputs::patientAddress),
                    company,
                    text(&StatementInputs::hospNum),
                    text(&StatementInputs::admDate),
                    text(&StatementInputs::dcrDate),
                    text(&StatementInputs::room),
                    text(&StatementInputs::roomRate),
                    text(&StatementInputs::admTime),
                    text(&StatementInputs::dcrTime),
                    userName,
                    text(&StatementInputs::billingDate),
                    text(&StatementInputs::billingTime),
                    creditLimit,
                    tin,
                    contact,
                    text(&StatementInputs::attendingDr),
                    text(&StatementInputs::patientClass),
                    letterhead};

// The short list of clients XAN and TIRANO.
const Table kShort = Table{idNum, address} + take(kLedger, 3, 4) + Table{tag, company} +
                     take(kLedger, 6, 12) +
                     Table{zero,
                           userName,
                           tag,
                           text(&StatementInputs::age),
                           constant(QStringLiteral("N")),
                           text(&StatementInputs::attendingDr),
                           empty,
                           remark,
                           userCode,
                           tin,
                           contact,
                           text(&StatementInputs::patientClass),
                           text(&StatementInputs::service)};

// The tabular list, with the company and preparer of PrintSOATabularHMO.
const Table kTabular =
    take(kShort, 0, 5) + Table{[](const CallValues& c) { return QVariant(c.firstGuarantor); }} +
    take(kShort, 6, 24) +
    Table{[](const CallValues& c) { return QVariant(c.billUpTo); },
          [](const CallValues& c) { return QVariant(c.hourlyRate); },
          letterhead,
          text(&StatementInputs::billingDate),
          text(&StatementInputs::billingTime),
          text(&StatementInputs::medicareType),
          [](const CallValues& c) { return QVariant(roomRateFormatted(c.in.roomRate)); },
          [](const CallValues& c) { return QVariant(c.in.controlNum.trimmed()); }};

// The departmental list, with the account, company, date and preparer of the package
// statements.
const Table kDepartmental =
    take(kShort, 0, 14) + take(kShort, 16, 16) + take(kShort, 18, 20) + take(kShort, 22, 25) +
    Table{[](const CallValues& c) { return QVariant(c.user.position); },
          text(&StatementInputs::billingDate), text(&StatementInputs::billingTimeBox)};

// The guarantor list of PrintSOATabularMultiple.
const Table kGuarantors =
    take(kShort, 0, 3) +
    Table{text(&StatementInputs::selectedAccount), text(&StatementInputs::accountList), empty} +
    take(with(kShort, {{8, text(&StatementInputs::billingDate)},
                       {12, text(&StatementInputs::billingTimeBox)},
                       {14, soaUser},
                       {17, constant(QStringLiteral("Y"))}}),
         6, 23) +
    Table{empty,       slotName(3), slotName(0), slotName(1), slotName(2), slotName(4),
          slotName(5), share(0),    share(1),    share(2),    share(3),    share(4),
          share(5),    letterhead,  [](const CallValues& c) { return QVariant(c.discountName); },
          text(&StatementInputs::billingDate)};

// The guarantor list for eleven slots: kLaterSlots after slot 5.
const Table kGuarantorsWide =
    take(kGuarantors, 0, 31) +
    Table{slotName(6), slotName(7), slotName(8), slotName(9), slotName(10)} +
    take(kGuarantors, 32, 37) + Table{share(6), share(7), share(8), share(9), share(10)} +
    take(kGuarantors, 38, 40);

const Value hmo2Account = [](const CallValues& c) { return QVariant(c.hmo2Account); };

// 33 positions. The first four of kTabular come first, then the second HMO's account and company
// at 4 and 5. Positions 6 to 24 of kShort keep their places, except the account again at 15 and
// the trimmed remark at 20. Then come billUpTo and hourlyRate at 25 and 26, "N" at 27, and
// kTabular's 29 to 33 at 28 to 32. There is no first-guarantor position.
const Table kSecondHMO =
    take(kTabular, 0, 3) +
    Table{hmo2Account, [](const CallValues& c) { return QVariant(c.hmo2Company); }} +
    take(kShort, 6, 14) + Table{hmo2Account} + take(kShort, 16, 19) +
    Table{[](const CallValues& c) { return QVariant(c.in.remark.trimmed()); }} +
    take(kShort, 21, 24) + take(kTabular, 26, 27) + Table{constant(QStringLiteral("N"))} +
    take(kTabular, 29, 33);

// 19 positions in kLedger's shape up to contact. The call's slot supplies the account at 1 and the
// company at 5, so c.slot must hold the slot being printed. Position 16 is the typed credit limit
// as a number.
const Table kPerAccount =
    Table{idNum, [](const CallValues& c) { return QVariant(c.in.slotAccount[c.slot]); }} +
    take(kLedger, 2, 4) +
    Table{[](const CallValues& c) { return QVariant(c.in.slotCompany[c.slot]); }} +
    take(kLedger, 6, 15) +
    Table{[](const CallValues& c) { return QVariant(app::ToDouble(c.in.creditLimit)); }} +
    take(kLedger, 17, 18);

// The payer statements' lists.
const Table* payerTable(ParameterList list) {
    // These makers are copied into the static tables below, which are built only on the first
    // call.
    const Value guarantee = [](const CallValues& c) { return QVariant(c.guarantee); };
    const Value footerFlag = [](const CallValues& c) { return QVariant(c.footerFlag); };
    const Value soaAccount = [](const CallValues& c) { return QVariant(c.soaAccountNum); };
    // 28 positions: kShort with the member's address at 3, the guarantee at 19 and the footer flag
    // at 25 in place of the service, then the billing date and time.
    static const Table phicSummary =
        with(kShort, {{3, [](const CallValues& c) { return QVariant(c.memberAddress); }},
                      {19, guarantee},
                      {25, footerFlag}}) +
        Table{text(&StatementInputs::billingDate), text(&StatementInputs::billingTime)};
    // 26 positions. The companies of all slots go at 5, and the discharge date and time at 8 and
    // 12 pass through withBillingFallback with the billing date and time. take drops the two
    // trailing billing positions.
    static const Table phicSummarySplit = take(
        with(phicSummary,
             {{5, [](const CallValues& c) { return QVariant(accountsText(c.in.slotCompany)); }},
              {8,
               [](const CallValues& c) {
                   return QVariant(withBillingFallback(c.in.dcrDate, c.in.billingDate));
               }},
              {12,
               [](const CallValues& c) {
                   return QVariant(withBillingFallback(c.in.dcrTime, c.in.billingTime));
               }}}),
        0, 25);
    // 28 positions: kTabular up to hourlyRate, with the guarantee at 20 in place of the blank;
    // position 15 already holds userName.
    static const Table estimatedPHIC =
        take(with(kTabular, {{15, userName}, {20, guarantee}}), 0, 27);
    static const Table shortGuarantee = with(kShort, {{19, guarantee}});
    // The lambda runs once, on the first call, and uses the locals above only while it runs. It
    // takes kShort's first 25 positions, with these changes: the SOA account at 4 and 15, the
    // departmental account at 5, a blank room rate at 10, the SOA user at 14, "Y" at 17, the
    // doctor without leading whitespace at 18, and a blank at 24. After them come one company per
    // kSlotOrder entry, six shares and "N".
    static const Table hmoDepartmental = [&] {
        Table t = take(
            with(kShort,
                 {{4, soaAccount},
                  {5, [](const CallValues& c) { return QVariant(hmoDepartmentalAccount(c.in)); }},
                  {10, empty},
                  {14, soaUser},
                  {15, soaAccount},
                  {17, constant(QStringLiteral("Y"))},
                  {18,
                   [](const CallValues& c) {
                       QString dr = c.in.attendingDrBox;
                       while (!dr.isEmpty() && dr.front().isSpace())
                           dr.remove(0, 1);
                       return QVariant(dr);
                   }},
                  {24, empty}}),
            0, 24);
        // The number of company names follows kSlotOrder's size, while the shares are always six.
        for (int slot : kSlotOrder)
            t << slotName(slot);
        for (int i = 0; i < 6; ++i)
            t << share(i);
        return t + Table{constant(QStringLiteral("N"))};
    }();
    switch (list) {
    case ParameterList::PHICSummary:
        return &phicSummary;
    case ParameterList::PHICSummarySplit:
        return &phicSummarySplit;
    case ParameterList::EstimatedPHIC:
        return &estimatedPHIC;
    case ParameterList::ShortGuarantee:
        return &shortGuarantee;
    case ParameterList::HMODepartmental:
        return &hmoDepartmental;
    // table calls payerTable only for the five lists above, so this null never reaches its
    // dereference.
    default:
        return nullptr;
    }
}

Value callText(QString CallValues::*field) {
    return [field](const CallValues& c) { return QVariant(c.*field); };
}
const Value limitAsTyped = [](const CallValues& c) {
    return QVariant(app::ToDouble(c.in.creditLimit));
};
const Value patientName = text(&StatementInputs::patientName);

// The ledger by department for one department over a period.
const Table kDepartmentLedger = take(kLedger, 0, 15) + Table{callText(&CallValues::revenueId),
                                                             limitAsTyped,
                                                             tin,
                                                             contact,
                                                             text(&StatementInputs::startDate),
                                                             text(&StatementInputs::endDate)};

// The cash-basis notice; the welcome letter takes its first three.
const Table kCashBasisNotice{[](const CallValues& c) { return QVariant(c.in.nameAsTyped()); },
                             text(&StatementInputs::idNumText),
                             text(&StatementInputs::room),
                             callText(&CallValues::noticeDate),
                             text(&StatementInputs::totalHospBill),
                             text(&StatementInputs::amountPayments)};

// The detailed HMO statement: the remembered guarantor names as they stood, then each one's
// amount, the account in the chooser 0.
const Table kDetailedHMO = [] {
    // Positions 0 to 18 are, in order: idNum, then the SOA account number, address, patient name
    // and address, and the tag. Company through room follow at 6 to 10, and admission and
    // discharge times and the user at 11 to 13. Age, doctor, TIN, contact and the SOA account name
    // close the run at 14 to 18. The room rate is left out.
    Table t = Table{idNum, callText(&CallValues::soaAccountNum)} + take(kLedger, 2, 4) +
              Table{tag} + take(kLedger, 5, 9) + take(kLedger, 11, 13) +
              Table{text(&StatementInputs::age), text(&StatementInputs::attendingDr), tin, contact,
                    callText(&CallValues::soaAccountName)};
    // Positions 19 to 24: each name is looked up through the i-th paired slot when the list is
    // evaluated.
    for (int i = 0; i < 6; ++i)
        t << [i](const CallValues& c) {
            return QVariant(c.in.rememberedName(c.in.pairedSlots()[i]));
        };
    // Positions 25 to 30: detailedHMOAmounts is computed again for each position, which ends the
    // table at 31 positions.
    for (int i = 0; i < 6; ++i)
        t << [i](const CallValues& c) { return QVariant(detailedHMOAmounts(c.in).value(i)); };
    return t;
}();

// table falls through to this dispatcher for every list it does not name.
const Table& patientTable(ParameterList list) {
    // Position 5 becomes the company with the second company, and the letterhead at 21 becomes
    // "Y".
    static const Table noCancellation =
        with(kLedger, {{5, companyAndSecond}, {21, constant(QStringLiteral("Y"))}});
    static const Table executivePlan = take(kLedger, 0, 20);
    static const Table departmentHP = take(kDepartmentLedger, 0, 19);
    static const Table original{idNum, letterhead};
    // 16 positions: the admission, "U", address and patient, the account text, company through
    // discharge time, then the billing date and time. The user name is skipped.
    static const Table accountViewing =
        Table{idNum, constant(QStringLiteral("U"))} + take(kLedger, 2, 4) +
        Table{text(&StatementInputs::accountText)} + take(kLedger, 5, 12) + take(kLedger, 14, 15);
    static const Table packageDeal = take(kLedger, 0, 18);
    static const Table admissionOnly{idNum};
    static const Table admissionAndName{idNum, patientName};
    static const Table confinement{
        text(&StatementInputs::hospNum),        address, patientName,
        text(&StatementInputs::patientAddress), empty,   constant(QStringLiteral("FALSE"))};
    static const Table pending{idNum, address};
    static const Table medicines =
        Table{idNum, address, patientName, text(&StatementInputs::patientAddress), tag} +
        take(kLedger, 5, 12) + take(kLedger, 14, 15) + Table{userName, limitAsTyped, tin, contact};
    static const Table asShown{text(&StatementInputs::idNumText)};
    static const Table oldAccounts{
        text(&StatementInputs::hospNum), address, callText(&CallValues::accountName),
        callText(&CallValues::accountAddress), constant(QStringLiteral("P"))};
    static const Table hospitalAddress{address};
    static const Table welcome = take(kCashBasisNotice, 0, 2);
    static const Table seniorCitizen{idNum, tag, constant(QStringLiteral("CF")), patientName,
                                     callText(&CallValues::today)};
    switch (list) {
    case ParameterList::LedgerNoCancellation:
        return noCancellation;
    case ParameterList::LedgerExecutivePlan:
        return executivePlan;
    case ParameterList::LedgerDepartment:
        return kDepartmentLedger;
    case ParameterList::LedgerDepartmentHP:
        return departmentHP;
    case ParameterList::LedgerOriginal:
        return original;
    case ParameterList::AccountViewing:
        return accountViewing;
    case ParameterList::PackageDeal:
        return packageDeal;
    case ParameterList::AdmissionOnly:
        return admissionOnly;
    case ParameterList::AdmissionAndName:
        return admissionAndName;
    case ParameterList::ConfinementBalances:
        return confinement;
    case ParameterList::PendingRequests:
        return pending;
    case ParameterList::Medicines:
        return medicines;
    case ParameterList::AdmissionAsShown:
        return asShown;
    case ParameterList::OldAccounts:
        return oldAccounts;
    case ParameterList::HospitalAddress:
        return hospitalAddress;
    case ParameterList::CashBasisNotice:
        return kCashBasisNotice;
    case ParameterList::WelcomeLetter:
        return welcome;
    case ParameterList::SeniorCitizen:
        return seniorCitizen;
    // Any list no dispatcher names gets the detailed HMO list.
    default:
        return kDetailedHMO;
    }
}

const Table& table(ParameterList list) {
    // 23 positions: kLedger up to the patient class, then the user name again at 21 and the
    // letterhead moved to 22.
    static const Table ledgerByDate = take(kLedger, 0, 20) + Table{userName, letterhead};
    // 24 positions: the start and end dates go in at 16 and 17, pushing credit limit through
    // letterhead to 18 to 23.
    static const Table ledgerSpecificDate =
        take(kLedger, 0, 15) +
        Table{text(&StatementInputs::startDate), text(&StatementInputs::endDate)} +
        take(kLedger, 16, 21);
    static const Table billingLetter = take(kLedger, 0, 13);
    static const Table ledgerByDepartment = with(kLedger, {{5, companyAndSecond}});
    // The SOA user replaces userName at 15; TabularHMO takes kTabular unchanged.
    static const Table tabular = with(kTabular, {{5, companyAndSecond}, {15, soaUser}});
    static const Table tabularPackage = take(kTabular, 0, 28);
    static const Table format3{idNum, constant(QStringLiteral("Y")), userName, letterhead};
    static const Table departmental = with(kDepartmental, {{5, companyAndSecond}, {14, soaUser}});
    // Position 8, the discharge date in kDepartmental, becomes the billing date here.
    static const Table departmentalMultiple =
        with(kDepartmental, {{4, text(&StatementInputs::selectedAccount)},
                             {5, text(&StatementInputs::accountList)},
                             {8, text(&StatementInputs::billingDate)},
                             {14, soaUser}});
    // The payers named in the layout's order beside multipleCompanyShares, the primary's name
    // left blank; a layout of more than six slots takes the wide list.
    const auto multipleCompanyList = [](const Table& guarantors, int payers) {
        // Example with six payers: 26 is blank for the primary, 27 to 31 name payers 1 to 5 by
        // slotOrder, 32 is the primary's share 0.0, and 33 to 37 hold shares 1 to 5. With eleven
        // payers, names fill 27 to 36, the 0.0 sits at 37, and shares 1 to 10 fill 38 to 47.
        Table t =
            with(guarantors, {{4, tag},
                              {5, company},
                              {6, [](const CallValues& c) { return QVariant(c.firstGuarantor); }},
                              {9, text(&StatementInputs::dcrDate)},
                              {11, empty},
                              {13, text(&StatementInputs::dcrTime)},
                              {15, userName},
                              {26, empty}});
        for (int i = 1; i < payers; ++i)
            t[26 + i] = [i](const CallValues& c) {
                const QVector<int> order = c.in.slotOrder();
                // A slot order shorter than the position asks for gives a blank name.
                return QVariant(i < order.size() ? c.in.slotCompany[order[i]] : QString());
            };
        t[26 + payers] = constant(0.0);
        for (int i = 1; i < payers; ++i)
            t[26 + payers + i] = share(i);
        return t;
    };
    // take keeps 40 of the 41 positions, dropping the final billing date; the wide list keeps all
    // 51.
    static const Table multipleCompany = take(multipleCompanyList(kGuarantors, 6), 0, 39);
    static const Table multipleCompanyWide = multipleCompanyList(kGuarantorsWide, 11);
    switch (list) {
    case ParameterList::BillingLetter:
        return billingLetter;
    case ParameterList::LedgerByDate:
        return ledgerByDate;
    case ParameterList::LedgerByDepartment:
        return ledgerByDepartment;
    case ParameterList::LedgerByEncoder:
        return kLedger;
    case ParameterList::LedgerSpecificDate:
        return ledgerSpecificDate;
    case ParameterList::Short:
        return kShort;
    case ParameterList::Tabular:
        return tabular;
    case ParameterList::TabularHMO:
        return kTabular;
    case ParameterList::TabularPackage:
        return tabularPackage;
    case ParameterList::Format3:
        return format3;
    case ParameterList::Departmental:
        return departmental;
    case ParameterList::DepartmentalMultiple:
        return departmentalMultiple;
    case ParameterList::DepartmentalPackage:
        return kDepartmental;
    case ParameterList::TabularMultiple:
        return kGuarantors;
    case ParameterList::TabularMultipleWide:
        return kGuarantorsWide;
    case ParameterList::MultipleCompany:
        return multipleCompany;
    case ParameterList::MultipleCompanyWide:
        return multipleCompanyWide;
    case ParameterList::TabularHMO2:
        return kSecondHMO;
    case ParameterList::PerAccount:
        return kPerAccount;
    case ParameterList::PHICSummary:
    case ParameterList::PHICSummarySplit:
    case ParameterList::EstimatedPHIC:
    case ParameterList::ShortGuarantee:
    case ParameterList::HMODepartmental:
        return *payerTable(list);
    default:
        return patientTable(list);
    }
}

// One call per position, in table order, so the list always has the table's length.
QVariantList evaluate(const Table& table, const CallValues& call) {
    QVariantList values;
    for (const Value& value : table)
        values << value(call);
    return values;
}

} // namespace

// A visit's lists: the ledger, tabular, guarantor and second-HMO tables with a visit's values.
namespace {

// These file-scope tables copy kLedger, kTabular and the guarantor lists, so they must stay
// defined after them.
const Value visitCompany = company;
const Value chooserText = text(&StatementInputs::accountList);
const Value soaAccountNum = callText(&CallValues::soaAccountNum);

// Position 16 takes the typed credit limit instead of ledgerCreditLimit.
const Table kVisitLedger = with(kLedger, {{16, limitAsTyped}});

// The plain company goes at 5 and the SOA user at 15. Blanks or zero replace the first guarantor
// (6), bill-up-to (26), hourly rate (27) and formatted room rate (32).
const Table kVisitColumns = with(kTabular, {{5, visitCompany},
                                            {6, empty},
                                            {15, soaUser},
                                            {26, empty},
                                            {27, zero},
                                            {32, empty}});

// The master's names; the wide list adds the companies past its five, their shares after.
Table visitMultipleCompany(bool wide) {
    // Starts from the 41 or 51 guarantor positions, with discharge date and time, user, and the
    // master's primary company at 26. Positions 27 to 31 take the master's five account names.
    Table t = with(wide ? kGuarantorsWide : kGuarantors,
                   {{9, text(&StatementInputs::dcrDate)},
                    {13, text(&StatementInputs::dcrTime)},
                    {15, userName},
                    {26, callText(&CallValues::masterPrimaryCompany)}});
    for (int i = 0; i < 5; ++i)
        t[27 + i] = [i](const CallValues& c) { return QVariant(c.in.accountNames[i]); };
    // For the wide list, positions from 32 take the companies of kVisitLaterSlots, and 37 to 47
    // the eleven shares.
    if (wide) {
        for (int i = 0; i < int(kVisitLaterSlots.size()); ++i)
            t[32 + i] = slotName(kVisitLaterSlots[i]);
        for (int i = 0; i < 11; ++i)
            t[37 + i] = share(i);
    }
    return t;
}
const Table kVisitMultipleCompany = visitMultipleCompany(false);
const Table kVisitMultipleCompanyWide = visitMultipleCompany(true);

// 20 positions. The kept company for the call's slot goes at 1 and its kept account at 5.
// kLedger's 6 to 18 follow, with "OPD" as room, a blank room rate and zero credit limit, then the
// user's position at 19.
const Table kVisitPerSlot =
    Table{idNum, [](const CallValues& c) { return QVariant(c.in.keptSlotCompany[c.slot]); }} +
    take(kLedger, 2, 4) +
    Table{[](const CallValues& c) { return QVariant(c.in.keptSlotAccount[c.slot]); }} +
    take(with(kLedger, {{9, constant(QStringLiteral("OPD"))}, {10, empty}, {16, zero}}), 6, 18) +
    Table{[](const CallValues& c) { return QVariant(c.user.position); }};

// Shaped like the payer-side HMO departmental list up to 24, but with the SOA account number at 4
// and 15 and ledgerCompany at 5. Then come one company per kSlotOrder entry, six amounts from
// ledgerSlotAmounts and "N".
const Table kVisitPatientsLedger = [] {
    Table t = take(
        with(kShort,
             {{4, soaAccountNum},
              {5, [](const CallValues& c) { return QVariant(ledgerCompany(c.in.company, c.in.accountList)); }},
              {14, soaUser},
              {15, soaAccountNum},
              {17, constant(QStringLiteral("Y"))},
              {18,
               [](const CallValues& c) {
                   // Only blanks are dropped here, unlike the payer list.
                   int leading = 0;
                   while (leading < c.in.attendingDrBox.size() && c.in.attendingDrBox[leading] == u' ')
                       ++leading;
                   return QVariant(c.in.attendingDrBox.mid(leading));
               }},
              {24, empty}}),
        0, 24);
    for (int slot : kSlotOrder)
        t << [slot](const CallValues& c) { return QVariant(c.in.slotCompany[slot]); };
    for (int i = 0; i < 6; ++i)
        t << [i](const CallValues& c) {
            return QVariant(ledgerSlotAmounts(c.in.slotCompany, c.in.slotAmount, c.in.accountList)[i]);
        };
    t << constant(QStringLiteral("N"));
    return t;
}();

// Serves every list at or past VisitLedgerByDate; one not named here gets the per-slot list.
const Table& visitTable(ParameterList list) {
    static const Table ledgerByDate = take(kVisitLedger, 0, 20) + Table{userName, letterhead};
    static const Table columnsHMO = with(kVisitColumns, {{15, userName}});
    // 28 positions: kShort without the service, then a blank, zero and the letterhead.
    static const Table packageColumns = take(kShort, 0, 24) + Table{empty, zero, letterhead};
    // Positions 10 and 17 become "OPD" and zero, and the start and end dates at 20 and 21 are
    // dropped.
    static const Table department = with(take(kDepartmentLedger, 0, 19),
                                         {{10, constant(QStringLiteral("OPD"))}, {17, zero}});
    static const Table noCancellation = with(kVisitLedger, {{21, constant(QStringLiteral("Y"))}});
    static const Table executivePlan = take(kVisitLedger, 0, 20);
    static const Value memberAddress = callText(&CallValues::memberAddress);
    static const Value footerFlag = callText(&CallValues::footerFlag);
    static const Value creditText = [](const CallValues& c) {
        return QVariant(guaranteeText(c.in.creditLimit));
    };
    // 28 positions aligned with the payer PHIC summary. The member address goes at 3 and "OPD" at
    // 9. guaranteeText of the typed credit limit sits at 19 with a blank at 20. The footer flag
    // and billing date and time fill 25 to 27.
    static const Table phicSummary =
        take(kShort, 0, 2) + Table{memberAddress} + take(kShort, 4, 8) +
        Table{constant(QStringLiteral("OPD"))} + take(kShort, 10, 18) +
        Table{creditText, empty} + take(kShort, 21, 24) +
        Table{footerFlag, text(&StatementInputs::billingDate), text(&StatementInputs::billingTime)};
    // 26 positions aligned with the payer split list. The companies of all slots go at 5, and the
    // fallback discharge date and time at 8 and 12, with "0" at 10. Guarantee text and remark fill
    // 19 and 20, and the footer flag sits at 25.
    static const Table phicSplit =
        take(kShort, 0, 2) +
        Table{memberAddress, tag,
              [](const CallValues& c) { return QVariant(accountsText(c.in.slotCompany)); }} +
        take(kShort, 6, 7) +
        Table{[](const CallValues& c) { return QVariant(withBillingFallback(c.in.dcrDate, c.in.billingDate)); },
              text(&StatementInputs::room), constant(QStringLiteral("0")),
              text(&StatementInputs::admTime),
              [](const CallValues& c) { return QVariant(withBillingFallback(c.in.dcrTime, c.in.billingTime)); }} +
        take(kShort, 13, 18) + Table{creditText, remark} + take(kShort, 21, 24) + Table{footerFlag};
    // 24 positions: kShort up to the user code, then class and service, without TIN and contact.
    static const Table packageColumnsShort =
        take(kShort, 0, 21) +
        Table{text(&StatementInputs::patientClass), text(&StatementInputs::service)};
    static const Table secondHMO = with(kSecondHMO, {{4, tag},
                                                     {15, tag},
                                                     {20, empty},
                                                     {25, empty},
                                                     {26, zero},
                                                     {27, empty},
                                                     {31, empty}});
    // 31 positions like kDetailedHMO: its first 19, then the primary company, five account names
    // and six shares in place of the remembered names and amounts.
    static const Table detailedHMO = [] {
        Table t = take(kDetailedHMO, 0, 18) +
                  Table{[](const CallValues& c) { return QVariant(c.in.primaryCompany); }};
        for (int i = 0; i < 5; ++i)
            t << [i](const CallValues& c) { return QVariant(c.in.accountNames[i]); };
        for (int i = 0; i < 6; ++i)
            t << share(i);
        return t;
    }();
    switch (list) {
    case ParameterList::VisitLedgerByDate:
        return ledgerByDate;
    case ParameterList::VisitLedger:
        return kVisitLedger;
    case ParameterList::VisitColumns:
        return kVisitColumns;
    case ParameterList::VisitColumnsHMO:
        return columnsHMO;
    case ParameterList::VisitMultipleCompany:
        return kVisitMultipleCompany;
    case ParameterList::VisitMultipleCompanyWide:
        return kVisitMultipleCompanyWide;
    case ParameterList::VisitSecondHMO:
        return secondHMO;
    case ParameterList::VisitDetailedHMO:
        return detailedHMO;
    case ParameterList::VisitPatientsLedger:
        return kVisitPatientsLedger;
    case ParameterList::VisitPackageColumns:
        return packageColumns;
    case ParameterList::VisitDepartment:
        return department;
    case ParameterList::VisitPHICSummary:
        return phicSummary;
    case ParameterList::VisitPHICSplit:
        return phicSplit;
    case ParameterList::VisitNoCancellation:
        return noCancellation;
    case ParameterList::VisitExecutivePlan:
        return executivePlan;
    case ParameterList::VisitPackageColumnsShort:
        return packageColumnsShort;
    default:
        return kVisitPerSlot;
    }
}

// The doctors'-fee part's pairs of the other payers: their names, then their shares; a pair
// nobody fills is blank with 0. Six pairs, eleven past six payers (a second-generation layout).
QVariantList otherPayerPairs(const QVector<PayerShare>& payers) {
    // QVector::value gives a default PayerShare past the end. Three payers give six names, three
    // of them blank, then six shares: 12 values. Seven payers give 22 values.
    QVariantList names;
    QVariantList shares;
    for (int i = 0, pairs = payers.size() > 6 ? 11 : 6; i < pairs; ++i) {
        names << payers.value(i).name;
        shares << payers.value(i).share;
    }
    return names + shares;
}

// A visit's per-slot fee list: the kept slots in kSlotOrder, the printed one as the integer 0,
// then the companies past the master's five.
QVariantList visitPerSlotMedicalFee(const CallValues& call) {
    QVariantList accounts;
    for (const QString& account : perSlotAccounts(call.in.keptSlotAccount, call.slot))
        accounts << account;
    QVariantList amounts;
    const QVector<double> kept = perSlotAmounts(call.in.keptSlotAmount, call.slot);
    // The printed slot's own amount goes out as integer 0 rather than its kept amount.
    for (int i = 0; i < 6; ++i)
        amounts << (kSlotOrder[i] == call.slot ? QVariant(0) : QVariant(kept[i]));
    // Each later slot adds its account to the accounts and its r2 amount to the amounts, so both
    // runs grow together before they are joined.
    if (hasLaterPayers(call.in)) {
        for (const int slot : kVisitLaterSlots) {
            accounts << call.in.slotAccount[slot];
            amounts << r2(call.in.slotAmount[slot]);
        }
    }
    return QVariantList{call.in.idNum, QString()} + accounts + amounts;
}

} // namespace

QVariantList parameterList(ParameterList list, const CallValues& call) {
    // Relies on the enum's order: every visit list must be declared at or after VisitLedgerByDate,
    // and every other list before it.
    if (list >= ParameterList::VisitLedgerByDate)
        return evaluate(visitTable(list), call);
    return evaluate(table(list), call);
}

QVariantList subreportList(SubreportList list, const CallValues& call) {
    // Five positions that the lists below start from: the admission, the tag, "N", the user code
    // and "Y".
    static const Table multipleHospitalBill{idNum, tag, constant(QStringLiteral("N")), userCode,
                                            constant(QStringLiteral("Y"))};
    static const Table block = multipleHospitalBill + Table{constant(QStringLiteral("N"))};
    static const Table blockPackage = multipleHospitalBill + Table{constant(QStringLiteral("Y"))};
    switch (list) {
    case SubreportList::Block:
        return evaluate(block, call);
    case SubreportList::BlockPackage:
        return evaluate(blockPackage, call);
    case SubreportList::MultipleHospitalBill:
        return evaluate(multipleHospitalBill, call);
    case SubreportList::MultipleMedicalFee:
        // Addressed to the account chosen in the list.
        return evaluate(take(multipleHospitalBill, 0, 3), call) +
               otherPayerPairs(otherPayers(call.in, call.in.selectedAccount)) +
               QVariantList{QStringLiteral("Y")};
    // Pairs of every payer except the call's slot account, after the admission number and a blank.
    case SubreportList::PerAccountMedicalFee:
        return QVariantList{call.in.idNum, QString()} +
               otherPayerPairs(otherPayers(call.in, call.in.slotAccount[call.slot]));
    case SubreportList::VisitPerSlotMedicalFee:
        return visitPerSlotMedicalFee(call);
    }
    // Reached only for a value outside the named subreports, giving an empty list.
    return {};
}

} // namespace soa
