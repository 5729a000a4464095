#include "db/db_error.h"

namespace db {

DbError::DbError(const QString& message, const QString& statement)
    : std::runtime_error(message.toStdString()), m_message(message), m_statement(statement) {}

} // namespace db
