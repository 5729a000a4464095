#pragma once

#include "workspace/guarantor_slots.h"

namespace workspace {

class AdmissionHeaderPanel;
class SOAPage;

// The guarantor slots as a workspace's S.O.A. page and header show them; a visit's page adds
// its AMOUNT DUE. A workspace points it at its page and header once it built them.
class PageSlots : public GuarantorSlots {
public:
    QVector<int> slotIndexes() const override;
    int primarySlot() const override;
    QString company(int slot) const override;
    QString accountNumber(int slot) const override;
    QString amountText(int slot) const override;
    QString pfShareTag(int slot) const override;
    QString totalDueText() const override;
    QString billingDate() const override;
    bool accountListVisible() const override;
    void setAccountListText(const QString& name) override;

protected:
    void readSlotsFrom(SOAPage& page, const AdmissionHeaderPanel& header);

private:
    SOAPage* m_slotPage = nullptr;
    const AdmissionHeaderPanel* m_slotHeader = nullptr;
};

} // namespace workspace
