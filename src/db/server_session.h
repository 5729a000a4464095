#pragma once

#include <QString>
#include <QStringList>

namespace db {

struct ServerAddress;

// The server ends a workstation's transaction left standing longer than this (the session's
// idle-in-transaction timeout, set by its connection): a frozen workstation cannot hold the
// hospital's saves for longer.
inline constexpr int kIdleInTransactionMs = 20000;
// How long a workstation waits for a restarting server before it says it cannot reach it.
inline constexpr int kReopenWaitMs = 10000;
// How long a workstation waits for the server to answer a statement before it gives the
// session up: a server that takes packets and never answers (a stopped server, a silent
// middlebox) is noticed by nothing else.
inline constexpr int kAnswerWaitMs = 30000;
// The failure code of a statement the server did not answer in time; of the connection's class,
// as the session is given up with it.
inline constexpr const char* kUnansweredState = "08V01";
// What every new session on the server is set up with, the old one's settings being gone
// with it; the connection adds its own bounds.
QStringList serverSessionSetup();

// How a failure's SQLSTATE says the server ended the session.
enum class SessionEnd {
    None,     // the session goes on
    Ended,    // shut down, restarted, or the connection broke
    TimedOut, // a transaction stood idle past kIdleInTransactionMs
};
SessionEnd sessionEndOf(const QString& sqlState);

// What the clerk reads while the server cannot be reached: the server and what to do.
QString unreachableServerText(const ServerAddress& address, const QString& why);

} // namespace db
