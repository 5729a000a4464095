#pragma once

#include "certificate_fixture.h"

#include <QStringList>

// Discharge notices on the certificate patients: 812 (D'SOUZA, MARIA L, room 201) and 813
// (BAUTISTA, ROSARIO T, room 301) in the house, 790 discharged.
class DischargeTest : public CertificateTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A notice on the admission; `cleared` names the clearance-date columns to date.
    void addNotice(const QString& idNum, const QStringList& cleared = {},
                   const QString& recordStatus = {});
    void clearAll(const QString& idNum);
    // A station request of the admission with this status (a null QVariant for none).
    void addRequest(const QString& idNum, const QVariant& status,
                    const QString& revenueId = QStringLiteral("LB"));
    QVariant noticeField(const QString& idNum, const QString& column);
};

// The 26 clearance-date columns in the clearing window's box order.
QStringList allClearDates();
