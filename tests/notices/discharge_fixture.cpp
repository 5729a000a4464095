/*
 * Helpers that build discharge-notice rows on top of the certificate data. A notice is inserted
 * with a fixed notice time and nurse; then each named clearance-date column is dated with its own
 * UPDATE. Column names are pasted into the SQL, while admission numbers and values are bound.
 * SetUp sets gClearanceOverride to 1 and TearDown sets it back to 0.
 */
#include "discharge_fixture.h"

#include "app/program_state.h"
#include "notices/discharge_rules.h"

// Column names are taken from clearanceBoxes, so their order follows the boxes.
QStringList allClearDates() {
    QStringList columns;
    for (const auto& box : notices::clearanceBoxes())
        columns << QString::fromLatin1(box.field);
    return columns;
}

void DischargeTest::SetUp() {
    CertificateTest::SetUp();
    app::gClearanceOverride = 1;
}

void DischargeTest::TearDown() {
    app::gClearanceOverride = 0;
    CertificateTest::TearDown();
}

void DischargeTest::addNotice(const QString& idNum, const QStringList& cleared,
                              const QString& recordStatus) {
    db.execute("INSERT INTO Station..tbNurseDischargeNotice (IDNum, Status, NoticeDate, "
               "RecordStatus, nurse) VALUES (?, 'N', '2023-03-05 08:15:00', ?, 'RN LOPEZ')",
               {idNum, recordStatus.isEmpty() ? QVariant() : QVariant(recordStatus)});
    for (const QString& column : cleared)
        db.execute(QStringLiteral("UPDATE Station..tbNurseDischargeNotice SET %1 = "
                                  "'2023-03-05 09:00:00' WHERE IDNum = ?")
                       .arg(column),
                   {idNum});
}

void DischargeTest::clearAll(const QString& idNum) {
    for (const QString& column : allClearDates())
        db.execute(QStringLiteral("UPDATE Station..tbNurseDischargeNotice SET %1 = "
                                  "'2023-03-05 09:00:00' WHERE IDNum = ?")
                       .arg(column),
                   {idNum});
}

void DischargeTest::addRequest(const QString& idNum, const QVariant& status,
                               const QString& revenueId) {
    // The status is bound as given, so a null QVariant stores NULL.
    db.execute("INSERT INTO Station..tbNurseCommunicationFile (IDNum, RevenueID, ItemID, "
               "Quantity, RequestDate, Status) VALUES (?, ?, 'X1', 1, '2023-03-05 07:00:00', ?)",
               {idNum, revenueId, status});
}

QVariant DischargeTest::noticeField(const QString& idNum, const QString& column) {
    return db.scalar(
        QStringLiteral("SELECT %1 FROM Station..tbNurseDischargeNotice WHERE IDNum = ?")
            .arg(column),
        {idNum});
}
