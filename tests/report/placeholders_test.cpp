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
