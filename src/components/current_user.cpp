/*
 * Holds the session: a login opens the connection lazily through the connector, checks the
 * employee against tbBilling_Users and the department filter, then records identity and rights.
 * SQLConnection and ServerName raise DbError until a login has succeeded. onTheSameConnection lets
 * a next user log in on the already open, shared connection.
 */
#include "components/current_user.h"

#include "base/password_hash.h"
#include "components/login_dialog.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "ui/prompts.h"

namespace components {

clsCurrentUser::clsCurrentUser(Connector connector) : m_connector(std::move(connector)) {}

clsCurrentUser::~clsCurrentUser() = default;

std::unique_ptr<clsCurrentUser> clsCurrentUser::onTheSameConnection(const clsCurrentUser& current) {
    // The new session shares the open connection, so its empty connector is not called while that
    // connection is present; it starts logged out and without the department filter, so LogIn must
    // run for it.
    auto next = std::make_unique<clsCurrentUser>(Connector());
    next->m_connection = current.m_connection;
    return next;
}

void clsCurrentUser::ShowMain() {
    frmLogin dialog(*this);
    ui::showModal(dialog);
}

bool clsCurrentUser::LogIn(const QString& employeeCode, const QString& password) {
    // Later logins reuse the open connection instead of calling the connector again.
    if (!m_connection)
        m_connection = m_connector();
    if (!m_connection) // the clerk gave up waiting for the database: nothing to check
        return false;
    const db::Recordset user =
        m_connection->query("SELECT EmployeeID, EmployeeName, Position, DepartmentCode, "
                            "UserRights, PasswordHash, CanOpenUserSettings "
                            "FROM Billing..tbBilling_Users WHERE EmployeeID = ?",
                            {employeeCode.trimmed()});
    // An unknown code and a wrong password get the same message.
    if (user.eof() || !base::verifyPassword(password, user.text("PasswordHash"))) {
        ui::message(QStringLiteral("Login"), QStringLiteral("Invalid employee code or password."),
                    ui::Icon::Warning);
        return false;
    }
    if (!m_passwordDeptCode.isEmpty() && user.text("DepartmentCode") != m_passwordDeptCode) {
        ui::message(QStringLiteral("Login"),
                    QStringLiteral("Your department is not allowed to use this program."),
                    ui::Icon::Warning);
        return false;
    }
    // Identity fields change only after both checks pass, so a refused login leaves them as they
    // were.
    m_employeeCode = user.text("EmployeeID");
    m_employeeName = user.text("EmployeeName");
    m_position = user.text("Position");
    m_userRights = user.text("UserRights");
    m_checkUserSettings = user.flag("CanOpenUserSettings");
    m_connected = true;
    return true;
}

db::Connection& clsCurrentUser::SQLConnection() const {
    if (!m_connected)
        throw db::DbError(QStringLiteral("The user has not logged in."));
    return *m_connection;
}

QString clsCurrentUser::ServerName() const {
    return SQLConnection().serverName();
}

} // namespace components
