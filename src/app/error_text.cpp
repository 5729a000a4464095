/*
 * RaiseError adds the number to the application-error base (5 gives 0x80040005) and throws it with
 * the general text, which also becomes what().
 */
#include "app/error_text.h"

namespace app {

ApplicationError::ApplicationError(quint32 number, const QString& source,
                                   const QString& description)
    : std::runtime_error(description.toStdString()), m_number(number), m_source(source),
      m_description(description) {}

QString GetErrorText(qint32) {
    return QStringLiteral("An unknown error has occurred!");
}

void RaiseError(qint32 errNumber, const QString& source) {
    throw ApplicationError(kApplicationErrorBase + quint32(errNumber), source,
                           GetErrorText(errNumber));
}

} // namespace app
