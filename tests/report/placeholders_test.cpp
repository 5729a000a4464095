#include "report/report.h"
#include "report_fixture.h"

namespace {

class Placeholders : public ReportTest {};

} // namespace

TEST_F(Placeholders, NamesInBracesTakeTheirValuesAndStrayBracesStay) {
    writeTemplate("Braces.rpt", R"({
      "title": "BRACES",
      "subtitle": "{Ward} of {{Ward}}, {} and {A{Ward}} {Ward",
      "parameters": [{"name": "Ward", "type": "text"}],
      "data": {"sql": "SELECT 'G1' AS G, 'x' AS V UNION ALL SELECT 'G2', 'y' ORDER BY 1",
               "arguments": []},
      "groups": [{"field": "G", "heading": "Group {G}: {V}}"}],
      "columns": [{"field": "V", "heading": "Value"}]
    })");
    service.LoadReport(clientFolder.path() + "\\Braces.rpt", {"3RD FLOOR"});
    const auto rendered = service.current()->rendered(db);
    const report::Section& body = rendered->sections[0];
    EXPECT_EQ(body.subtitle, "3RD FLOOR of {3RD FLOOR}, {} and {A3RD FLOOR} {Ward");
    ASSERT_EQ(body.lines.size(), 4);
    EXPECT_EQ(body.lines[0].cells[0].text, "Group G1: x}");
    EXPECT_EQ(body.lines[2].cells[0].text, "Group G2: y}");
}

// A heading's items (two blanks apart in the template) whose values are all empty are left out,
// with their labels, and the others stand apart by a dot, which survives a run of blanks shown as
// one; a stored date in a group heading reads in the system's form.
TEST_F(Placeholders, EmptyItemsLeaveTheHeadingAndStoredDatesReadInTheSystemsForm) {
    writeTemplate("Items.rpt", R"({
      "title": "ITEMS",
      "subtitle": "Admission # {Id}  Room {Room} at {Rate}  Admitted {Adm}  Billed {Billed}",
      "parameters": [{"name": "Id", "type": "text"}, {"name": "Room", "type": "text"},
                     {"name": "Rate", "type": "text"}, {"name": "Adm", "type": "text"},
                     {"name": "Billed", "type": "text"}],
      "data": {"sql": "SELECT '2026-12-13 02:26:59' AS Printed, 'x' AS V", "arguments": []},
      "groups": [{"field": "Printed", "heading": "Printed: {Printed}"}],
      "columns": [{"field": "V", "heading": "Value"}]
    })");
    service.LoadReport(clientFolder.path() + "\\Items.rpt", {"260001", "", " ", "12/10/2026", ""});
    const auto rendered = service.current()->rendered(db);
    const report::Section& body = rendered->sections[0];
    EXPECT_EQ(body.subtitle, QStringLiteral("Admission # 260001 \u00B7 Admitted 12/10/2026"));
    EXPECT_EQ(body.lines[0].cells[0].text, "Printed: 12/13/2026 2:26:59 AM");
}
