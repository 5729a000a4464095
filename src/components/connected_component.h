#pragma once

namespace db {
class Connection;
}

namespace components {

// A business component that works on the session's connection, handed over once at start-up.
class ConnectedComponent {
public:
    void InitConnection(db::Connection& connection) { m_connection = &connection; }

protected:
    // The connection handed over; raises when start-up has not handed one yet.
    db::Connection& connection() const;

private:
    db::Connection* m_connection = nullptr;
};

} // namespace components
