/*
 * Fills the account combo box either from the guarantor slots' names or from a partition master,
 * and turns the picked entry back into an account number held in the shared AdmissionState. Both
 * loaders fill the list under a signal blocker, pick entry 0 and then call cboAccount_Click once
 * themselves. The names, and a master's accounts, are stored in the state only after that call.
 * Picks are matched by text rather than by combo index, because empty slot names are left out of
 * the list.
 */
#include "workspace/account_chooser.h"

#include "workspace/admission_state.h"
#include "workspace/guarantor_slot_boxes.h"
#include "workspace/visit_slots.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWidget>

namespace workspace {

QStringList accountListEntries(const QStringList& namesPrimaryFirst) {
    QStringList entries;
    for (int i = 0; i < namesPrimaryFirst.size(); ++i) {
        // The primary name stays even when empty, so a non-empty input always yields at least one
        // entry. Example: {" A ", "", " B "} gives {" A ", "B"}.
        if (i == 0)
            entries << namesPrimaryFirst[i];
        else if (!namesPrimaryFirst[i].isEmpty())
            entries << namesPrimaryFirst[i].trimmed();
    }
    return entries;
}

int matchingSlot(const QString& picked, const QStringList& rememberedNames) {
    for (int i = 0; i < rememberedNames.size(); ++i) {
        // Both sides are trimmed, so " B " in the list matches "B" remembered. With duplicate
        // names the first slot wins.
        if (rememberedNames[i].trimmed() == picked.trimmed())
            return i;
    }
    return -1;
}

void AccountChooser::LoadAccountList(bool multiple) {
    if (!multiple) {
        m_combo.hide();
        return;
    }
    m_combo.show();
    const QStringList names = m_slots.namesInListOrder();
    {
        // The list is filled quietly; the pick below is the one click.
        const QSignalBlocker quiet(m_combo);
        m_combo.clear();
        m_combo.addItems(accountListEntries(names));
        m_combo.setCurrentIndex(0);
    }
    cboAccount_Click();
    m_state.SlotCompanyNames = names;
}

void AccountChooser::LoadMasterAccountList(bool multiple,
                                           const std::optional<AccountMaster>& master,
                                           QWidget* label) {
    m_combo.setVisible(multiple);
    if (label)
        label->setVisible(multiple);
    if (!multiple || !master)
        return;
    {
        const QSignalBlocker quiet(m_combo);
        m_combo.clear();
        m_combo.addItems(accountListEntries(master->names()));
        m_combo.setCurrentIndex(0);
    }
    cboAccount_Click();
    m_state.SlotCompanyNames = master->names();
    m_state.ListAccountNumbers = master->accounts();
}

void AccountChooser::cboAccount_Click() {
    // With master accounts remembered, the matched position indexes ListAccountNumbers directly;
    // value() gives an empty default when that list is shorter.
    if (!m_state.ListAccountNumbers.isEmpty()) {
        const int match = matchingSlot(m_combo.currentText(), m_state.SlotCompanyNames);
        if (match >= 0)
            m_state.SelectedAccount = m_state.ListAccountNumbers.value(match);
        return;
    }
    // Before the list was ever filled every remembered name is empty.
    QStringList remembered = m_state.SlotCompanyNames;
    const QVector<int> allSlots = m_slots.layout().all();
    // Padding gives every laid-out slot a name to compare. Example: nothing remembered and three
    // slots give three empty names; a picked "X" then matches none and the account stays.
    while (remembered.size() < allSlots.size())
        remembered << QString();
    const int match = matchingSlot(m_combo.currentText(), remembered);
    if (match >= 0)
        m_state.SelectedAccount = m_slots.txtAccountTransfer(allSlots[match])->text();
}

} // namespace workspace
