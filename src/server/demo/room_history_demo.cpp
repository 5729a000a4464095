/*
 * Records admission 260001's one room transfer, from room 310 to 201, at 14:00 on 2026-12-09.
 */
#include "server/demo/room_history_demo.h"

#include "db/connection.h"

namespace server::demo {

void roomHistoryDemo(db::Connection& c) {
    c.execute("INSERT INTO Patient_Data..tbAdmRoomTransfer (IDNum, OldRoomID, NewRoomID, "
              "Transferdate) VALUES ('260001', '310', '201', '2026-12-09 14:00:00')");
}

} // namespace server::demo
