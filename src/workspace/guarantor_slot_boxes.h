#pragma once

#include "workspace/guarantor_slots.h"

#include <QStringList>
#include <QVector>

class QLineEdit;
class QWidget;

namespace workspace {

// The guarantor slots of a workspace as its three control arrays: account number, account
// name and amount, the amount box's tag holding the professional-fee part. The boxes are
// created here (named txtAccountTransfer_3 and so on) for the window to lay out.
class GuarantorSlotBoxes {
public:
    GuarantorSlotBoxes(const SlotLayout& layout, QWidget* parent);

    const SlotLayout& layout() const { return m_layout; }
    QLineEdit* txtAccountTransfer(int slot) const { return m_accounts[slot]; }
    QLineEdit* txtCompany(int slot) const { return m_companies[slot]; }
    QLineEdit* txtTransferAmount(int slot) const { return m_amounts[slot]; }
    QString tag(int slot) const;
    void setTag(int slot, const QString& text);

    // Empties every account and name and every amount but the primary one; tags stay.
    void ClearGuarantorSlots();
    // Fills the slots from the bill's paying accounts; a null amount leaves the amount as it
    // was, a null fee leaves the tag.
    void LoadGuarantorSlots(const QVector<GuarantorRow>& rows);
    // The amounts of every slot but the primary one.
    QStringList otherAmounts() const;
    // The primary slot reads "PERSONAL" when its account is exactly the hospital number shown.
    void markPersonal(const QString& hospNumText);
    // The names of every slot, primary first.
    QStringList namesInListOrder() const;

private:
    SlotLayout m_layout;
    QVector<QLineEdit*> m_accounts;
    QVector<QLineEdit*> m_companies;
    QVector<QLineEdit*> m_amounts;
};

} // namespace workspace
