#include "db/server_refusal.h"

#include "db/server_address.h"
#include "db/server_probe.h"
#include "db/server_session.h"

#include <QRegularExpression>
#include <QTime>

namespace db {

QString serverWords(const QString& text) {
    static const QRegularExpression severity(QStringLiteral("^(ERROR|FATAL|PANIC):\\s*"));
    static const QRegularExpression code(QStringLiteral("\\s*\\([0-9A-Z]{5}\\)$"));
    QString words = text.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
    words.remove(severity);
    words.remove(code);
    return words;
}

namespace {

// What is said of a typed save, or of anything else, that a failure ended.
QString nothingSaved(bool saving) {
    return saving ? QStringLiteral(" Nothing of it was saved, and what you typed is still on the "
                                   "screen.")
                  : QStringLiteral(" Nothing was saved.");
}

// The server did not answer for `waitedMs`; `what` tells what became of the work.
QString unansweredText(const ServerAddress& address, qint64 waitedMs, const QString& what) {
    return QStringLiteral("The database server %1 did not answer for %2 seconds.%3 Try again in a "
                          "moment; should it keep not answering, ask the system administrator.")
        .arg(address.shown())
        .arg(std::max<qint64>(1, waitedMs / 1000))
        .arg(what);
}

QString missingRightText(const ServerAddress& address, const QString& words, bool saving) {
    static const QRegularExpression object(
        QStringLiteral("permission denied for (table|relation|view|sequence|schema|function) "
                       "(\\S+)"));
    const QRegularExpressionMatch m = object.match(words);
    const QString kind = m.captured(1) == QLatin1String("relation") ? QStringLiteral("table")
                                                                    : m.captured(1);
    const QString on = m.hasMatch() ? QStringLiteral("the %1 %2").arg(kind, m.captured(2))
                                    : QStringLiteral("what this needs");
    const QString user = address.user.isEmpty()
                             ? QStringLiteral("the workstations' database user")
                             : QStringLiteral("the database user %1").arg(address.user);
    return QStringLiteral("%1%2 lacks a right on %3 on the database server %4 (%5).%6 Ask the "
                          "system administrator to grant it.")
        .arg(saving ? QStringLiteral("Nothing of this was saved: ") : QString(),
             saving ? user : user.left(1).toUpper() + user.mid(1), on, address.shown(), words,
             saving ? QStringLiteral(" What you typed is still on the screen.") : QString());
}

} // namespace

QString refusalText(const ServerAddress& address, const QString& sqlState, const QString& text,
                    bool saving) {
    const QString words = serverWords(text);
    const QString kept = saving ? QStringLiteral(" Nothing of it was saved, and what you typed is "
                                                 "still on the screen.")
                                : QString();
    // Another workstation's lock, held past lock_timeout; the engine's words tell no more.
    if (sqlState == QLatin1String(kLockRefusedState))
        return QStringLiteral("Another workstation is using the same records and did not let go "
                              "of them in time.%1 Try again in a moment.")
            .arg(kept);
    // A standby, or default_transaction_read_only.
    if (sqlState == QLatin1String("25006"))
        return QStringLiteral("The database server %1 takes no changes just now: it is read-only "
                              "(a standby server, or one its administrator set so).%2 Ask the "
                              "system administrator which server takes the hospital's saves.")
            .arg(address.shown(), nothingSaved(saving));
    // statement_timeout, or a cancel by the server's administrator.
    if (sqlState == QLatin1String("57014"))
        return QStringLiteral("The database server %1 stopped this before it was finished (%2).%3 "
                              "Try again; should it stop again, ask the system administrator "
                              "about the server's time limit.")
            .arg(address.shown(), words, kept);
    // A right the database user lacks on a table (or another object) the statement needed.
    if (sqlState == QLatin1String("42501"))
        return missingRightText(address, words, saving);
    return words;
}

bool connectionUnanswered(const QString& why) {
    // The client library's words for its connect timeout, which the knock uses too.
    return why.trimmed().endsWith(QLatin1String(kUnansweredKnock));
}

QString connectionRefusalText(const ServerAddress& address, const QString& why) {
    // Not refused: taken and never answered, which no address or password mends.
    if (connectionUnanswered(why))
        return unansweredText(address, address.connectTimeoutMs(), {});
    // 57P03 at the connection: a server starting, or recovering after a crash.
    static const QRegularExpression starting(QStringLiteral(
        "the database system is (starting up|not yet accepting connections|in recovery mode)"));
    if (starting.match(why).hasMatch())
        return QStringLiteral("The database server %1 is starting and takes no connections yet. "
                              "Try again in a moment.")
            .arg(address.shown());
    // 53300 for the user alone: the limit its administrator set the role, not a full server.
    static const QRegularExpression roleLimit(
        QStringLiteral("too many connections for role \"([^\"]*)\""));
    if (const QRegularExpressionMatch m = roleLimit.match(why); m.hasMatch())
        return QStringLiteral("The database user %1 already holds as many connections to the "
                              "database server %2 as it is allowed. Close the program on a "
                              "workstation that is not in use and try again, or ask the system "
                              "administrator to allow the user more connections.")
            .arg(m.captured(1), address.shown());
    // 53300, which the client library does not hand over before a session exists: the
    // server's limit, or a database's.
    static const QRegularExpression full(
        QStringLiteral("too many (connections|clients)|connection slots are reserved"));
    if (!full.match(why).hasMatch())
        return unreachableServerText(address, serverWords(why));
    return QStringLiteral("The database server %1 is full: it takes no more connections just "
                          "now. Try again in a few minutes; should it stay full, ask the system "
                          "administrator.")
        .arg(address.shown());
}

bool serverWasSilent(qint64 waitedMs, int lockTimeoutMs) {
    // A lock refused at its bound comes back within a few round trips of it.
    return waitedMs > qint64(lockTimeoutMs) + 2000;
}

QString silentServerText(const ServerAddress& address, qint64 waitedMs, bool saving) {
    return unansweredText(address, waitedMs, nothingSaved(saving));
}

QString heldByEarlierSessionText(const ServerAddress& address, const QTime& cutAt, bool saving) {
    return QStringLiteral("What this needs is still held by this workstation's own earlier "
                          "session on the database server %1, cut off at %2 before the server "
                          "had answered it.%3 The server lets go of it once that session ends: "
                          "try again in a few minutes, and should it go on, ask the system "
                          "administrator to end the stalled session.")
        .arg(address.shown(), cutAt.toString(QStringLiteral("HH:mm")), nothingSaved(saving));
}

} // namespace db
