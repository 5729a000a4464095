#include "refused_call.h"

namespace testkit {

// Replaces a registered procedure with a counting wrapper, and registers the saved original again
// on destruction.
RefusedCall::RefusedCall(const QString& procedure, int refusedCall, const QString& message,
                         db::DbError::Kind kind)
    : m_procedure(procedure), m_original(*db::ProcedureRegistry::instance().find(procedure)) {
    db::ProcedureRegistry::instance().add(
        procedure,
        [this, refusedCall, message, kind](db::Connection& c,
                                           const QVariantList& args) -> db::Recordset {
            // Every call is counted, and only the call whose count equals refusedCall throws. With
            // refusedCall 2, calls 1 and 3 run as registered; a number of zero or less never
            // throws.
            if (++m_calls == refusedCall)
                throw db::DbError(message, {}, kind);
            return m_original(c, args);
        });
}

RefusedCall::~RefusedCall() {
    db::ProcedureRegistry::instance().add(m_procedure, m_original);
}

} // namespace testkit
