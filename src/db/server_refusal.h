#pragma once

#include <QString>

class QTime;

namespace db {

struct ServerAddress;

// The server's own words for a failure: its first line, without the severity ("ERROR:") and
// the driver's "(SQLSTATE)" suffix. What follows (a trigger's statement, a detail) is the
// administrator's business, not the clerk's.
QString serverWords(const QString& text);

// The failure code of a lock another session held past lock_timeout.
inline constexpr const char* kLockRefusedState = "55P03";

// What the clerk reads when the server refused a statement with `sqlState` and `text`;
// `saving` when the statement belonged to a save, whose typed lines stay on the screen.
QString refusalText(const ServerAddress& address, const QString& sqlState, const QString& text,
                    bool saving);

// What the clerk reads when the server took no new session, the client library saying `why`:
// a server full of connections, one that did not answer, or one that cannot be reached.
QString connectionRefusalText(const ServerAddress& address, const QString& why);

// Whether the client library's `why` says that the server took the connection and did not
// answer it in time, rather than refused it.
bool connectionUnanswered(const QString& why);

// What the clerk reads when a lock was refused while this workstation's own earlier session,
// cut at `cutAt`, may still hold the records; `saving` as for refusalText.
QString heldByEarlierSessionText(const ServerAddress& address, const QTime& cutAt, bool saving);

// Whether a wait for another's lock that failed after `waitedMs` outlasted its bound by more
// than a server that answers takes: the server itself did not answer meanwhile (frozen, or its
// machine stalled), whoever held the lock.
bool serverWasSilent(qint64 waitedMs, int lockTimeoutMs);

// What the clerk reads when such a wait failed.
QString silentServerText(const ServerAddress& address, qint64 waitedMs, bool saving);

} // namespace db
