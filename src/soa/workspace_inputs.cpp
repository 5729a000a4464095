/*
 * Gathers a StatementInputs snapshot from either workspace: the kept state, the header's boxes and
 * the S.O.A. page, read as they stand when called. takeStoredBill then overwrites the bill part
 * with the stored statement: totals, each layout slot's payer, extra payers appended to the order,
 * and for a split bill the account list and selected account. Call workspaceInputs first, because
 * takeStoredBill reads the account list it fills.
 */
#include "soa/workspace_inputs.h"

#include "workspace/admission_header_panel.h"
#include "workspace/account_chooser.h"
#include "workspace/admission_state.h"
#include "workspace/soa_page.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace soa {

StatementInputs workspaceInputs(const workspace::AdmissionState& s,
                                const workspace::AdmissionHeaderPanel& h,
                                const workspace::SOAPage& page) {
    StatementInputs in;
    in.idNum = s.AdmissionNumber;
    in.idNumText = h.txtIDNum->text();
    in.hospNum = s.HospNum;
    in.hospNumText = h.txtHospNum->text();
    in.patientName = s.PatientFullName;
    in.patientAddress = s.PatientAddress;
    in.company = s.AccountCompany;
    in.age = s.PatientAge;
    in.admTime = s.AdmissionTimeText;
    in.dcrTime = s.DischargeTimeText;
    in.billingTime = s.BillingTimeText;
    in.attendingDr = s.AttendingDoctorName;
    in.attendingDrBox = h.txtAttendingDr->text();
    in.service = s.ServiceDescription;
    in.soaUserName = s.SOAUserName;
    // The tag is a dynamic property of the box; an unset one gives an empty string.
    in.accountTag = h.txtAccount->property("Tag").toString();
    in.accountText = h.txtAccount->text();
    in.admDate = h.txtAdmDate->text();
    in.dcrDate = h.txtDcrDate->text();
    in.billingDate = h.txtBillingDate->text();
    in.room = h.txtRoom->text();
    in.medicareType = page.lblMedicareType[0]->text();
    in.controlNum = page.lblControlNum->text();
    in.totalHospBill = page.txtTotalHospbill->text();
    in.amountPayments = page.txtAmountPayments->text();
    for (int slot = 0; slot < 6; ++slot) {
        // A slot with no box leaves that entry at its default.
        if (const QLineEdit* box = page.slotBoxes.txtCompany(slot))
            in.slotCompany[slot] = box->text();
        if (const QLineEdit* box = page.slotBoxes.txtTransferAmount(slot))
            in.slotAmount[slot] = box->text();
    }
    in.accountList = page.cboAccount->currentText();
    in.selectedAccount = s.SelectedAccount;
    in.slotCompanyNames = s.SlotCompanyNames;
    in.startDate = s.StartDate;
    in.endDate = s.EndDate;
    for (int i = 0; i < 3; ++i)
        in.nameBoxes[i] = h.txtPatientName[i]->text();
    in.telNumber = s.PatientTelNumber;
    return in;
}

void takeStoredBill(StatementInputs& in, const workspace::StoredStatement& stored, bool multiple) {
    in.totalHospBill = stored.totals.totalHospBill;
    in.amountPayments = stored.totals.totalPayment;
    in.profFee = stored.totals.profFee;
    // A statement lists every payer of the bill: those past the layout follow its slots.
    QVector<int> order = in.slotOrder();
    for (int slot = 0; slot < std::min<int>(stored.payers.size(), kSlotCount); ++slot)
        if (!order.contains(slot) && !stored.payers[slot].account.trimmed().isEmpty())
            order << slot;
    in.rememberedOrder = order;
    QStringList names;
    QStringList accounts;
    for (const int slot : in.slotOrder()) {
        // A slot past the stored payers reads as an empty payer, which blanks that slot's account,
        // company and amount.
        const workspace::StoredStatement::Slot& payer = stored.payers.value(slot);
        in.slotAccount[slot] = payer.account;
        in.slotCompany[slot] = payer.company;
        in.slotAmount[slot] = payer.amount;
        names << payer.company;
        accounts << payer.account;
    }
    if (!multiple)
        return; // Refresh leaves the hidden list as it was
    // A blank account list counts as unlisted and falls back to the first entry.
    const bool stillListed = !in.accountList.trimmed().isEmpty() &&
                             workspace::matchingSlot(in.accountList, names) >= 0;
    if (!stillListed)
        in.accountList = workspace::accountListEntries(names).value(0);
    // Names and accounts were filled in the same order, so the matched index gives that slot's
    // account. With no match, the earlier selected account stays.
    const int chosen = workspace::matchingSlot(in.accountList, names);
    if (chosen >= 0)
        in.selectedAccount = accounts[chosen];
    in.slotCompanyNames = names;
}

} // namespace soa
