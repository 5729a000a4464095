/*
 * Creates three read-only boxes for each guarantor slot (account, company and amount), kept in
 * vectors indexed by slot number. It clears and loads them from guarantor rows placed by
 * allocateSlots, and stores each slot's professional fee as a "Tag" property on its amount box.
 * The vectors are sized to the highest slot plus one, so only slots named in the layout hold boxes
 * and may be indexed.
 */
#include "workspace/guarantor_slot_boxes.h"

#include "base/convert.h"
#include "workspace/summary_totals.h"

#include <QLineEdit>
#include <algorithm>

namespace workspace {

namespace {

const char* const kTag = "Tag";

// Object names carry the slot number: the company box of slot 3 is "txtCompany_3".
QLineEdit* box(const QString& name, int slot, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name + QLatin1Char('_') + QString::number(slot));
    // The slots show the stored split; only a load fills them.
    edit->setReadOnly(true);
    // A long company name shows from its start, whole under the pointer.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        edit->setCursorPosition(0);
        edit->setToolTip(text);
    });
    return edit;
}

} // namespace

GuarantorSlotBoxes::GuarantorSlotBoxes(const SlotLayout& layout, QWidget* parent)
    : m_layout(layout) {
    const QVector<int> allSlots = layout.all();
    // For example, slots 1, 2 and 5 give size 6, and entries 0, 3 and 4 stay null.
    const int size = *std::max_element(allSlots.begin(), allSlots.end()) + 1;
    m_accounts.resize(size);
    m_companies.resize(size);
    m_amounts.resize(size);
    for (int slot : allSlots) {
        m_accounts[slot] = box(QStringLiteral("txtAccountTransfer"), slot, parent);
        m_companies[slot] = box(QStringLiteral("txtCompany"), slot, parent);
        m_amounts[slot] = box(QStringLiteral("txtTransferAmount"), slot, parent);
        m_amounts[slot]->setAlignment(Qt::AlignRight);
    }
}

QString GuarantorSlotBoxes::tag(int slot) const {
    return m_amounts[slot]->property(kTag).toString();
}

void GuarantorSlotBoxes::setTag(int slot, const QString& text) {
    m_amounts[slot]->setProperty(kTag, text);
}

// Account and company boxes are cleared for clearedSlots, but amount boxes only for the `others`
// slots.
void GuarantorSlotBoxes::ClearGuarantorSlots() {
    for (int slot : m_layout.clearedSlots())
        m_accounts[slot]->clear();
    for (int slot : m_layout.others)
        m_amounts[slot]->clear();
    for (int slot : m_layout.clearedSlots())
        m_companies[slot]->clear();
}

void GuarantorSlotBoxes::LoadGuarantorSlots(const QVector<GuarantorRow>& rows) {
    // A slot whose company box is empty is passed over; any other cleared slot loses its account,
    // company and amount text. The Tag is left as it is.
    for (int slot : m_layout.clearedSlots()) {
        if (m_companies[slot]->text().isEmpty())
            continue;
        m_accounts[slot]->clear();
        m_companies[slot]->clear();
        m_amounts[slot]->clear();
    }
    for (const SlotAssignment& a : allocateSlots(rows, m_layout)) {
        m_accounts[a.slot]->setText(a.row.accountNum);
        // A NULL amount or fee leaves that box or Tag unchanged; non-null values are shown in
        // amountText's grouped form.
        if (!a.row.amount.isNull())
            m_amounts[a.slot]->setText(amountText(base::toDouble(a.row.amount)));
        if (!a.row.profFee.isNull())
            setTag(a.slot, amountText(base::toDouble(a.row.profFee)));
        m_companies[a.slot]->setText(a.row.company);
    }
}

QStringList GuarantorSlotBoxes::otherAmounts() const {
    QStringList amounts;
    for (int slot : m_layout.others)
        amounts << m_amounts[slot]->text();
    return amounts;
}

void GuarantorSlotBoxes::markPersonal(const QString& hospNumText) {
    // When the primary account equals the hospital number exactly, the company is shown as
    // "PERSONAL".
    if (m_accounts[m_layout.primary]->text() == hospNumText)
        m_companies[m_layout.primary]->setText(QStringLiteral("PERSONAL"));
}

QStringList GuarantorSlotBoxes::namesInListOrder() const {
    QStringList names;
    // Empty company boxes are included, so each position in the list matches a slot of
    // layout.all().
    for (int slot : m_layout.all())
        names << m_companies[slot]->text();
    return names;
}

} // namespace workspace
