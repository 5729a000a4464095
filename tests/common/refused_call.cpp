#include "refused_call.h"

#include "db/db_error.h"

namespace testkit {

RefusedCall::RefusedCall(const QString& procedure, int refusedCall, const QString& message)
    : m_procedure(procedure), m_original(*db::ProcedureRegistry::instance().find(procedure)) {
    db::ProcedureRegistry::instance().add(
        procedure,
        [this, refusedCall, message](db::Connection& c, const QVariantList& args) -> db::Recordset {
            if (++m_calls == refusedCall)
                throw db::DbError(message);
            return m_original(c, args);
        });
}

RefusedCall::~RefusedCall() {
    db::ProcedureRegistry::instance().add(m_procedure, m_original);
}

} // namespace testkit
