#pragma once

#include "notices/certificate_rules.h"

namespace db {
class Connection;
class Recordset;
} // namespace db

namespace notices {

// Saves a certificate in one statement of the store and returns the number it was saved
// under: the next of the series for a new one, its own for one rewritten.
QString saveCertificate(db::Connection& c, const SaveCall& save);

// The saved certificates of a kind that match the text, newest first.
db::Recordset searchCertificates(db::Connection& c, const QString& text, int kind);
// The admitted patients that match the text, with their room for a room certificate.
db::Recordset admittedPatients(db::Connection& c, const QString& text, int kind);

} // namespace notices
