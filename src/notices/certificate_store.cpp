/*
 * Sends certificate saves and searches to the store as stored-procedure calls on a db::Connection.
 * saveCertificate runs a call and reads RecordCount from its first row. saveIfComplete turns an
 * absent call or a thrown exception into nullopt. The searches return the recordset as the store
 * produced it.
 */
#include "notices/certificate_store.h"

#include "db/connection.h"

#include <exception>

namespace notices {

QString saveCertificate(db::Connection& c, const SaveCall& save) {
    db::Recordset saved = c.call(save.procedure, save.arguments);
    // An empty result gives an empty number rather than an error.
    return saved.eof() ? QString() : saved.text(QStringLiteral("RecordCount"));
}

std::optional<QString> saveIfComplete(db::Connection& c, const std::optional<SaveCall>& save) {
    if (!save)
        return std::nullopt;
    try {
        return saveCertificate(c, *save);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

db::Recordset searchCertificates(db::Connection& c, const QString& text, int kind) {
    // The kind is sent as decimal text, e.g. kMRICertificate as "2".
    return c.call(QStringLiteral("Billing..sp_Search_PCSO_Certificate"),
                  {text, QString::number(kind)});
}

db::Recordset admittedPatients(db::Connection& c, const QString& text, int kind) {
    // Every kind but the room certificate (3), an unknown value included, uses the drug procedure.
    return c.call(kind == kRoomCertificate ? QStringLiteral("Billing..sp_Bill_PCSOCertRoom")
                                           : QStringLiteral("Billing..sp_Bill_DrugPCSOCertRoom"),
                  {text});
}

} // namespace notices
