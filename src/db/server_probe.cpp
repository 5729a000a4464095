#include "db/server_probe.h"

#include "db/server_address.h"

#include <QElapsedTimer>
#include <libpq-fe.h>
#include <mutex>
#include <poll.h>
#include <thread>

namespace db {

namespace {

// A value of a connection string, as the driver quotes it.
QString quotedValue(QString value) {
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

} // namespace

QString knock(const ServerAddress& address, const std::function<bool()>& wait) {
    // The connection string the driver makes of the same address.
    QString info = QStringLiteral("host=%1 port=%2 dbname=%3")
                       .arg(quotedValue(address.host))
                       .arg(address.port)
                       .arg(quotedValue(address.database));
    if (!address.user.isEmpty())
        info += QStringLiteral(" user=") + quotedValue(address.user);
    info += QLatin1Char(' ') + address.connectOptions().replace(QLatin1Char(';'), QLatin1Char(' '));
    int timeoutSeconds = QByteArray(kConnectTimeoutSeconds).toInt();
    for (const auto& [name, value] : address.options)
        if (name == QLatin1String("connect_timeout"))
            timeoutSeconds = value.toInt();
    PGconn* connection = PQconnectStart(info.toUtf8().constData());
    if (!connection)
        return QStringLiteral("out of memory");
    QElapsedTimer waited;
    waited.start();
    QString why;
    for (PostgresPollingStatusType status = PGRES_POLLING_WRITING;;) {
        if (status == PGRES_POLLING_OK)
            break;
        if (status == PGRES_POLLING_FAILED || PQstatus(connection) == CONNECTION_BAD) {
            why = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
            break;
        }
        pollfd socket{PQsocket(connection), short(status == PGRES_POLLING_READING ? POLLIN : POLLOUT),
                      0};
        if (::poll(&socket, 1, 50) != 0) {
            status = PQconnectPoll(connection);
        } else if ((timeoutSeconds > 0 && waited.elapsed() >= timeoutSeconds * 1000) || !wait()) {
            why = QStringLiteral("timeout expired");
            break;
        }
    }
    PQfinish(connection);
    return why;
}

struct ServerProbe::State {
    std::mutex lock;
    bool asking = false;
    bool answered = false;
};

ServerProbe::ServerProbe() : m_state(std::make_shared<State>()) {}

ServerProbe::~ServerProbe() = default;

void ServerProbe::ask(const QString& location) {
    {
        const std::lock_guard guard(m_state->lock);
        if (m_state->asking)
            return;
        m_state->asking = true;
        m_state->answered = false;
    }
    // Detached: a server that does not answer holds the question for the connect timeout,
    // which nothing should wait for, not even the program's end.
    std::thread([state = m_state, address = location.toUtf8()] {
        // The address's own options come after, so they win.
        const char* const keywords[] = {"connect_timeout", "dbname", nullptr};
        const char* const values[] = {kConnectTimeoutSeconds, address.constData(), nullptr};
        const bool answers = PQpingParams(keywords, values, 1) == PQPING_OK;
        const std::lock_guard guard(state->lock);
        state->asking = false;
        state->answered = answers;
    }).detach();
}

bool ServerProbe::takeAnswer() {
    const std::lock_guard guard(m_state->lock);
    const bool answered = m_state->answered;
    m_state->answered = false;
    return answered;
}

} // namespace db
