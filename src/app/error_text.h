#pragma once

#include <QString>
#include <stdexcept>

namespace app {

// The base number of the errors the program's record classes raise.
constexpr quint32 kApplicationErrorBase = 0x80040000u;

// An error raised by the program's own classes: a number, where it came from, and the text
// the error boundary shows.
class ApplicationError : public std::runtime_error {
public:
    ApplicationError(quint32 number, const QString& source, const QString& description);
    quint32 number() const { return m_number; }
    QString source() const { return m_source; }
    QString description() const { return m_description; }

private:
    quint32 m_number;
    QString m_source;
    QString m_description;
};

// The text kept for an error number; the program keeps none, so every number gives the
// general text.
QString GetErrorText(qint32 errNumber);
// Raises ApplicationError numbered from the application-error base.
[[noreturn]] void RaiseError(qint32 errNumber, const QString& source);

} // namespace app
