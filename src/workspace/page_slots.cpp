/*
 * Answers the guarantor-slot questions by reading the widgets of a workspace's S.O.A. page and
 * header directly, so each answer is what the page shows at that moment. readSlotsFrom must come
 * before any other call, since the other methods follow its pointers without a check.
 */
#include "workspace/page_slots.h"

#include "workspace/admission_header_panel.h"
#include "workspace/soa_page.h"

#include <QComboBox>
#include <QLineEdit>

namespace workspace {

void PageSlots::readSlotsFrom(SOAPage& page, const AdmissionHeaderPanel& header) {
    m_slotPage = &page;
    m_slotHeader = &header;
}

QVector<int> PageSlots::slotIndexes() const {
    return m_slotPage->slotBoxes.layout().all();
}

int PageSlots::primarySlot() const {
    return m_slotPage->slotBoxes.layout().primary;
}

QString PageSlots::company(int slot) const {
    return m_slotPage->slotBoxes.txtCompany(slot)->text();
}

QString PageSlots::accountNumber(int slot) const {
    return m_slotPage->slotBoxes.txtAccountTransfer(slot)->text();
}

QString PageSlots::amountText(int slot) const {
    return m_slotPage->slotBoxes.txtTransferAmount(slot)->text();
}

QString PageSlots::pfShareTag(int slot) const {
    return m_slotPage->slotBoxes.tag(slot);
}

QString PageSlots::totalDueText() const {
    // Empty on an admission page, whose AMOUNT DUE box is hidden and never filled.
    return m_slotPage->settings().visit ? m_slotPage->txtTotalDue->text() : QString();
}

QString PageSlots::billingDate() const {
    return m_slotHeader->txtBillingDate->text();
}

bool PageSlots::accountListVisible() const {
    // isHidden reports an explicit hide, so the answer holds even while the page itself is not on
    // screen.
    return !m_slotPage->cboAccount->isHidden();
}

void PageSlots::setAccountListText(const QString& name) {
    m_slotPage->cboAccount->setCurrentText(name);
}

} // namespace workspace
