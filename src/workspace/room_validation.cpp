/*
 * Looks a typed room up in the room table, ignoring case and surrounding blanks, and returns the
 * room code as stored.
 */
#include "workspace/room_validation.h"

#include "app/session.h"
#include "db/connection.h"

namespace workspace {

std::optional<QString> validateRoom(const QString& typed) {
    const QString room = typed.trimmed();
    if (room.isEmpty())
        return room;
    const db::Recordset found = app::session().query(
        "SELECT RoomID FROM Build_file..tbcoRoom WHERE UPPER(RoomID) = UPPER(?)", {room});
    if (found.eof())
        return std::nullopt;
    // The spelling returned is the stored one, not the typed one.
    return found.text(QStringLiteral("RoomID"));
}

} // namespace workspace
