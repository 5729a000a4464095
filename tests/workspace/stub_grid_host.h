#pragma once

#include "workspace/charge_entry_grid.h"

namespace testkit {

// A charge grid's host in update-bill mode for one admission, with no fees; it keeps the gross.
class StubGridHost : public workspace::ChargeEntryHost {
public:
    explicit StubGridHost(QString admissionNumber)
        : m_admissionNumber(std::move(admissionNumber)) {}
    QString billMode() const override { return workspace::updateBillMode(); }
    QString admissionNumber() const override { return m_admissionNumber; }
    QString roomClassId() const override { return QStringLiteral("A"); }
    base::Money anesthesiologyFee() const override { return {}; }
    base::Money surgicalFee() const override { return {}; }
    QString roomRateText() const override { return {}; }
    void enableSave() override {}
    void showGross(const QString& text) override { gross = text; }
    void doctorLineEntered() override {}

    // What the grid last showed as its gross.
    QString gross;

private:
    QString m_admissionNumber;
};

} // namespace testkit
