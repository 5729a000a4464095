/*
 * Database side of the promissory note: it loads notes and co-makers through stored procedures,
 * numbers new notes and saves a note in one transaction. nextPnNumber builds on the numbering rule
 * in promissory_rules. saveNote may renumber the form before it is saved, so the caller reads the
 * final number back from the form.
 */
#include "accounts/promissory_store.h"

#include "db/connection.h"

namespace accounts {

db::Recordset PromissoryStore::note(const QString& idNum) {
    return m_c.call(QStringLiteral("Billing..sp_PARS_LoadPromisory"), {idNum});
}

bool PromissoryStore::noteExists(const QString& idNum) {
    return !m_c.query("SELECT 1 FROM Billing..tbParsPromisory WHERE IDNum = ?", {idNum}).eof();
}

QString PromissoryStore::nextPnNumber() {
    return accounts::nextPnNumber(
        m_c.scalar("SELECT MAX(CAST(PnNumber AS BIGINT)) + 1 FROM Billing..tbParsPromisory "
                   "WHERE PnNumber <> '' AND TRIM(PnNumber, '0123456789') = ''"));
}

void PromissoryStore::saveNote(NoteForm& form, const QString& clientCode, bool newNote) {
    auto tx = m_c.transaction();
    // When a new note's number is held by another admission, a fresh number is drawn and written
    // into the form before the save uses it.
    if (newNote && !m_c.query("SELECT 1 FROM Billing..tbParsPromisory WHERE PnNumber = ? AND "
                              "IDNum <> ?",
                              {form.pnNumber, form.admissionNumber})
                        .eof())
        form.pnNumber = nextPnNumber();
    m_c.call(QStringLiteral("Billing..sp_PARS_UpdatePromisory"),
             noteSaveArguments(form, clientCode));
    // For TOXA the flags are written inside the same transaction as the note.
    if (clientCode == QLatin1String("TOXA"))
        m_c.execute("UPDATE Billing..tbParsPromisory SET TCT = ?, RCM = ?, CHM = ?, "
                    "PostDated = ?, Others = ? WHERE IDNum = ?",
                    toxaArguments(form));
    tx.commit();
}

db::Recordset PromissoryStore::coMaker(const QString& code) {
    return m_c.call(QStringLiteral("Billing..sp_Pars_Load_CoMakers"), {code});
}

QString PromissoryStore::saveCoMaker(const QStringList& f, const QString& employeeCode) {
    const db::Recordset saved =
        m_c.call(QStringLiteral("Billing..sp_Pars_Save_CoMaker"),
                 {f.value(0), f.value(1), f.value(2), f.value(3), f.value(4), f.value(5),
                  f.value(6), employeeCode, backQuoted(f.value(7)), backQuoted(f.value(8)),
                  backQuoted(f.value(9)), backQuoted(f.value(10))});
    // The function returns the code the procedure reports, or the typed code when it returns no
    // row.
    return saved.eof() ? f.value(0) : saved.text(QStringLiteral("code"));
}

void PromissoryStore::deleteCoMaker(const QString& code) {
    m_c.call(QStringLiteral("Billing..sp_Pars_Delete_CoMaker"), {code});
}

} // namespace accounts
