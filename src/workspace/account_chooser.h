#pragma once

#include <QStringList>
#include <optional>

class QComboBox;
class QWidget;

namespace workspace {

class GuarantorSlotBoxes;
struct AdmissionState;
struct AccountMaster;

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
    // The out-patient list: shown (with `label`) only for a multiple-company visit, listing
    // the names of the visit's partition master; the first is picked before the master's
    // names and accounts are remembered. Without a master row the list and what it
    // remembers stay as they were.
    void LoadMasterAccountList(bool multiple, const std::optional<AccountMaster>& master,
                               QWidget* label);
    // Takes the account of the name picked in the list (from the slots, or from the master
    // once one was listed); unchanged when none matches.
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
