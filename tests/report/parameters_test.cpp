/*
 * Tests how ParameterValues binds a list of positional values to a template's parameters.
 * abcTemplate parses an inline template with parameters a (text), b (number) and c (date) and one
 * more layout naming x and y. fill takes the template body and the values, converts each to its
 * parameter's type and raises ReportError quoting a value it cannot convert; isSet, value and text
 * then read back the result.
 */
#include "base/money.h"
#include "report/parameter_values.h"
#include "report/report_error.h"
#include "report/report_template.h"

#include <gtest/gtest.h>

namespace {

report::ReportTemplate abcTemplate() {
    return report::parseTemplate(R"({
        "parameters": [{"name": "a"}, {"name": "b", "type": "number"}, {"name": "c", "type": "date"}],
        "layouts": [[{"name": "x"}, {"name": "y"}]],
        "data": {"sql": "SELECT ? AS A", "arguments": ["a"]},
        "columns": [{"field": "A"}]})",
                                 QStringLiteral("abc.rpt"));
}

} // namespace

// One value sets only a, four set a, b and c with the fourth dropped, and none sets nothing; x and
// y are never set by these counts.
TEST(ReportParameters, ValuesFillParametersByPosition) {
    const report::ReportTemplate t = abcTemplate();
    const struct {
        QVariantList values;
        QStringList set;
    } cases[] = {
        {{"x"}, {"a"}},
        {{"x", "5", "03/15/2023", "w"}, {"a", "b", "c"}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values.size());
        report::ParameterValues values;
        values.fill(t.body, c.values);
        for (const char* name : {"a", "b", "c"})
            EXPECT_EQ(values.isSet(name), c.set.contains(name)) << name;
        for (const char* name : {"x", "y"})
            EXPECT_FALSE(values.isSet(name));
        if (values.isSet("a")) {
            EXPECT_EQ(values.value("a"), QVariant("x"));
        }
    }
}

// Text parameter a takes the Money as "1234.5", number b parses the grouped "1,250.75" as 1250.75,
// and date c becomes yyyy-MM-dd HH:mm:ss with the fraction of a second dropped, while text() keeps
// what was given.
TEST(ReportParameters, ValuesAreBoundInTheirParametersTypes) {
    report::ParameterValues values;
    values.fill(abcTemplate().body, {QVariant::fromValue(base::Money::fromString("1234.5")),
                                     "1,250.75", "03/15/2023 23:59:59.99"});
    EXPECT_EQ(values.value("a"), QVariant("1234.5"));
    EXPECT_EQ(values.value("b"), QVariant(1250.75));
    EXPECT_EQ(values.value("c"), QVariant("2023-03-15 23:59:59"));
    EXPECT_EQ(values.text("c"), "03/15/2023 23:59:59.99");

    // An empty date still counts as set, but binds to a null value.
    report::ParameterValues blankDate;
    blankDate.fill(abcTemplate().body, {"", 0, ""});
    EXPECT_TRUE(blankDate.isSet("c"));
    EXPECT_TRUE(blankDate.value("c").isNull());
}

// Exactly two values, the size of the x, y layout, fill x and y instead of a and b.
TEST(ReportParameters, ALayoutIsChosenByTheNumberOfValues) {
    report::ParameterValues values;
    values.fill(abcTemplate().body, {"first", "second"});
    EXPECT_EQ(values.value("x"), QVariant("first"));
    EXPECT_EQ(values.value("y"), QVariant("second"));
    EXPECT_FALSE(values.isSet("a"));
}

// A non-number for b, or an impossible date with month 13 for c, raises an error whose message
// quotes that value.
TEST(ReportParameters, AValueOfTheWrongTypeRaises) {
    const report::ReportTemplate t = abcTemplate();
    const struct {
        QVariantList values;
        QString wrong;
    } cases[] = {
        {{"x", "abc", ""}, "abc"},
        {{"x", 1, "13/45/2023"}, "13/45/2023"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wrong.toStdString());
        report::ParameterValues values;
        try {
            values.fill(t.body, c.values);
            // Reached only when fill did not throw.
            ADD_FAILURE() << "no error";
        } catch (const report::ReportError& e) {
            EXPECT_TRUE(e.message().contains(c.wrong)) << e.message().toStdString();
        }
    }
}
