#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <algorithm>
#include <array>
#include <initializer_list>

namespace soa {

// Statements list the guarantor slots the primary (own-account) slot first.
inline constexpr std::array<int, 6> kSlotOrder{3, 0, 1, 2, 4, 5};
// Slot indexes run up to the second generation's in-patient primary slot, 13.
inline constexpr int kSlotCount = 14;
// Texts by slot index; a visit's six slots fill 0-5.
struct SlotTexts : std::array<QString, kSlotCount> {
    SlotTexts() = default;
    SlotTexts(const std::array<QString, 6>& six) { std::copy(six.begin(), six.end(), begin()); }
    SlotTexts(std::initializer_list<QString> texts) {
        std::copy_n(texts.begin(), std::min<size_t>(texts.size(), kSlotCount), begin());
    }
    operator std::array<QString, 6>() const { return {at(0), at(1), at(2), at(3), at(4), at(5)}; }
};

// What a statement reads from the patient workspace that prints it, copied when the command
// starts: the admission's state and the texts of the header, account and slot controls.
struct StatementInputs {
    QString idNum;     // the admission number the workspace opened
    QString idNumText; // the admission-number box as shown
    QString hospNum;
    QString patientName;
    QString patientAddress;
    QString company; // of the admission's own account
    QString age;
    QString admTime;
    QString dcrTime;
    QString billingTime;    // the kept billing time
    QString billingTimeBox; // the billing-time box
    QString attendingDr;
    QString patientClass;
    QString service;
    QString soaUserName;
    QString accountTag; // the admission's account number
    QString admDate;
    QString dcrDate;
    QString billingDate;
    QString room;
    QString roomRate;
    QString creditLimit;
    QString remark;        // the account remark box
    QString secondCompany; // company of the admission's second account
    QString medicareType;
    QString controlNum;
    QString profFee;       // professional-fee total as displayed
    QString totalHospBill; // hospital-bill total as displayed
    // By slot index.
    SlotTexts slotCompany;
    SlotTexts slotAccount;
    SlotTexts slotAmount;
    QString accountList;          // the account chooser's text
    QString selectedAccount;      // account number of the account chosen there
    QStringList slotCompanyNames; // remembered when the chooser was filled, in rememberedOrder
    QString startDate;
    QString endDate;
    QString accountText;              // the account box as shown: number " - " company
    QString hospNumText;              // the hospital-number box as shown
    QString amountPayments;           // the payments total as displayed
    std::array<QString, 3> nameBoxes; // last, first and middle name as displayed
    QString telNumber;

    // A visit's own values (an admission leaves them empty).
    std::array<QString, 6> keptSlotCompany;  // the slots as the workspace keeps them, by slot
    std::array<QString, 6> keptSlotAccount;
    std::array<double, 6> keptSlotAmount{}; // 3: the remainder or the primary amount
    QString primaryCompany;                  // the partition master's names as the workspace read them
    std::array<QString, 5> accountNames;

    // The name boxes joined as typed: "last, first middle", untrimmed.
    QString nameAsTyped() const;
    QString attendingDrBox; // the attending doctor's box as shown

    // The remembered name of slot `slot`; "" when never remembered.
    QString rememberedName(int slot) const;

    // The workspace's slot layout: its primary slot, and its slots in the order the names
    // were remembered (primary first; empty: kSlotOrder), then those past the layout that hold
    // the bill's further payers.
    int primarySlot = 3;
    QVector<int> rememberedOrder;
    // Every slot of the layout, primary first, and the further payers' slots.
    QVector<int> slotOrder() const;
    // The slots a per-account pairing lists: the primary, then 0, 1, 2, 4, 5.
    std::array<int, 6> pairedSlots() const { return {primarySlot, 0, 1, 2, 4, 5}; }
};

// The session user, as the statements print them.
struct StatementUser {
    QString name;
    QString code;
    QString position;
};

} // namespace soa
