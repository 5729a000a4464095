#include "db/connection.h"
#include "server/demo/demo_data.h"

namespace server::demo {

// Admission 260003 has two operations on the OR schedule; the PHIC member of 260001 keeps
// the address the PHIC statements print.
void payerStatementsDemo(db::Connection& c) {
    c.execute("INSERT INTO Billing..tbORSchedule (IDNum, TransNum, ScheduleDate, ProcedureID, "
              "ProcDesc, Surgeon, Anesthesiologist, Remarks, RequestedBy) VALUES "
              "('260003', 'OR-0001', '2026-12-12 13:00:00', 'P0101', "
              "'LOWER SEGMENT CESAREAN SECTION', 'DR. ELENA M. VILLAR', 'DR. RAMON T. SISON', "
              "'ELECTIVE', 'NURSE JOY A. LIM'), "
              "('260003', 'OR-0002', '2026-12-13 08:30:00', 'P0210', 'BILATERAL TUBAL LIGATION', "
              "'DR. ELENA M. VILLAR', 'DR. RAMON T. SISON', '', 'NURSE JOY A. LIM')");
    c.execute("UPDATE Medicare..tbMedicareMembership SET MemAddress = ? WHERE IDNum = '260001'",
              {QStringLiteral("45 Rizal Avenue, San Isidro")});
}

} // namespace server::demo
