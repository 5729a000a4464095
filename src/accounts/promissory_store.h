#pragma once

#include "accounts/promissory_rules.h"
#include "db/recordset.h"

#include <QString>

namespace db {
class Connection;
}

namespace accounts {

// Promissory notes and the co-maker master file on one connection.
class PromissoryStore {
public:
    explicit PromissoryStore(db::Connection& connection) : m_c(connection) {}

    // The bill's stored note, or no row.
    db::Recordset note(const QString& idNum);
    bool noteExists(const QString& idNum);
    // MAX(number) + 1, a number that is not numeric counting 0.
    QString nextPnNumber();
    // Saves the note (and the client "TOXA" flags) in one transaction; raises after rolling
    // back. A new note whose number another bill took meanwhile gets the next one: the number
    // saved is written back into the form.
    void saveNote(NoteForm& form, const QString& clientCode, bool newNote);

    // The first co-maker matching a code, or no row.
    db::Recordset coMaker(const QString& code);
    // Returns the code saved under ("NEW" draws one).
    QString saveCoMaker(const QStringList& fields, const QString& employeeCode);
    void deleteCoMaker(const QString& code);

private:
    db::Connection& m_c;
};

} // namespace accounts
