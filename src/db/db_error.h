#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// A failure reported by the database (or the procedure layer), carrying its message so the
// error boundary can show it to the clerk.
class DbError : public std::runtime_error {
public:
    // What went wrong, where the caller can do something about it.
    enum class Kind {
        General,
        Busy,     // another workstation held the database longer than the connection waits
        Damaged,  // a file that is not (or no longer) a database
        ReadOnly, // a file or folder the program may not write
        Missing,  // a database file that is not there
        Duplicate, // a row whose key another row already has
        Conflict,  // met another workstation's save at the same moment; the whole save may run again
        Full,      // the disk under the data folder has no room left
        Lost,      // the server ended the session before the save was stored; it may run again
        Waiting,   // asked while another statement of the connection waits; nothing was run
        StoredEarlier, // an earlier save, cut, was stored after all; nothing ran now
    };

    // Whose words the message is: the engine's (or a procedure's), or this program's own,
    // telling the clerk what happened and what to do.
    enum class Wording { Engine, Clerk };

    explicit DbError(const QString& message, const QString& statement = {},
                     Kind kind = Kind::General, Wording wording = Wording::Engine);
    QString message() const { return m_message; }
    QString statement() const { return m_statement; }
    Kind kind() const { return m_kind; }
    Wording wording() const { return m_wording; }
    // Whether the failure ended a read outside any save: nothing was being written, so
    // nothing can have been lost but the reading.
    bool ofRead() const { return m_ofRead; }
    DbError& markRead() {
        m_ofRead = true;
        return *this;
    }

private:
    QString m_message;
    QString m_statement;
    Kind m_kind;
    Wording m_wording;
    bool m_ofRead = false;
};

} // namespace db
