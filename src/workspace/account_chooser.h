#pragma once

#include <QStringList>

class QComboBox;

namespace workspace {

class GuarantorSlotBoxes;
struct AdmissionState;

// The account list of the guarantor slots: the clerk picks the account whose statement the
// multiple-company statement prints.
class AccountChooser {
public:
    AccountChooser(QComboBox& cboAccount, const GuarantorSlotBoxes& slotBoxes,
                   AdmissionState& state)
        : m_combo(cboAccount), m_slots(slotBoxes), m_state(state) {}

    // For an account split among several companies: lists the slots' names, picks the first
    // and remembers the names; otherwise only hides the list.
    void LoadAccountList(bool multiple);
    // Takes the account of the slot named as the list's text; unchanged when none is.
    void cboAccount_Click();

private:
    QComboBox& m_combo;
    const GuarantorSlotBoxes& m_slots;
    AdmissionState& m_state;
};

// The list's entries for the slot names (primary first): the primary name as it stands, then
// the other names trimmed, empty ones left out.
QStringList accountListEntries(const QStringList& namesPrimaryFirst);
// The first slot (position in list order) whose remembered name matches the picked text; both
// are compared without surrounding blanks, as the list shows them trimmed. -1 when none.
int matchingSlot(const QString& picked, const QStringList& rememberedNames);

} // namespace workspace
