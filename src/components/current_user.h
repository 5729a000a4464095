#pragma once

#include "components/connector.h"

#include <QString>
#include <memory>

namespace db {
class Connection;
}

namespace components {

// The session: the login dialog, the one database connection of the program and the identity
// and rights of the user who logged in. Members other than the login ones are valid only once
// Connected() is true.
class clsCurrentUser {
public:
    explicit clsCurrentUser(Connector connector);
    // The next login on the workstation's connection (the stand-by lock's): a new user goes on
    // on the session, and with what it still owes the server, rather than opening another.
    static std::unique_ptr<clsCurrentUser> onTheSameConnection(const clsCurrentUser& current);
    ~clsCurrentUser();
    clsCurrentUser(const clsCurrentUser&) = delete;
    clsCurrentUser& operator=(const clsCurrentUser&) = delete;

    // The department whose users may log in ("2" billing); empty lets every user in.
    QString PasswordDeptCode() const { return m_passwordDeptCode; }
    void setPasswordDeptCode(const QString& code) { m_passwordDeptCode = code; }

    // Shows the login dialog; returns once the user has logged in or given up.
    void ShowMain();
    // Checks a typed employee code and password; on success the session is connected. A
    // refusal is shown to the user.
    bool LogIn(const QString& employeeCode, const QString& password);

    bool Connected() const { return m_connected; }
    db::Connection& SQLConnection() const;

    QString employeecode() const { return m_employeeCode; }
    QString employeename() const { return m_employeeName; }
    QString Position() const { return m_position; }
    QString UserRights() const { return m_userRights; }
    bool CheckUserSettings() const { return m_checkUserSettings; }

    // What the report layer logs on with: the data folder stands for the server, and the
    // embedded databases need no password.
    QString ServerName() const;
    QString UserId() const { return m_employeeCode; }
    QString serverpassword() const { return {}; }

private:
    Connector m_connector;
    // Shared by the logins of a run, the first of which opened it.
    std::shared_ptr<db::Connection> m_connection;
    bool m_connected = false;
    QString m_passwordDeptCode;
    QString m_employeeCode;
    QString m_employeeName;
    QString m_position;
    QString m_userRights;
    bool m_checkUserSettings = false;
};

} // namespace components
