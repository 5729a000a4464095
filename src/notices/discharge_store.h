#pragma once

#include "notices/discharge_rules.h"

#include <QString>
#include <QTime>
#include <exception>
#include <optional>

namespace db {
class Connection;
}

namespace notices {

// The text a failure carries, for the windows that show it as it is.
QString errorDescription(const std::exception& error);

// The patient's cost centres have all cleared (the clearance function answers "1").
bool patientCleared(db::Connection& c, const QString& admissionNumber);

// The three marks of a printed bill processing sheet, in their fixed order: printing date, HBPS
// status, automatic clearing. The caller holds the transaction.
void markSheetPrinted(db::Connection& c, const QString& admissionNumber,
                      const QString& employeeCode);

// The stored clearance cut-off time; nullopt when there is no settings row or it says no time.
std::optional<QTime> loadCutOffTime(db::Connection& c);
// Writes the time on every settings row and logs it, both or neither; false on any failure,
// a settings table without rows included.
bool saveCutOffTime(db::Connection& c, const QTime& time, const QString& employeeCode);

} // namespace notices
