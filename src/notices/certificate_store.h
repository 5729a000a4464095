#pragma once

#include "notices/certificate_rules.h"

#include <optional>

namespace db {
class Connection;
class Recordset;
} // namespace db

namespace notices {

// Saves a certificate in one statement of the store and returns the number it was saved
// under: the next of the series for a new one, its own for one rewritten.
QString saveCertificate(db::Connection& c, const SaveCall& save);
// The same for a certificate whose values may be incomplete: the number, or nothing when there
// was nothing to save or the store refused it (the clerk corrects the fields and saves again).
std::optional<QString> saveIfComplete(db::Connection& c, const std::optional<SaveCall>& save);

// The saved certificates of a kind that match the text, newest first.
db::Recordset searchCertificates(db::Connection& c, const QString& text, int kind);
// The admitted patients that match the text, with their room for a room certificate.
db::Recordset admittedPatients(db::Connection& c, const QString& text, int kind);

} // namespace notices
