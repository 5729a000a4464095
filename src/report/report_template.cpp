/*
 * Turns a JSON report template into a ReportTemplate and checks it along the way. parseTemplate
 * parses the document and then uses one Reader to build the page setup from "page", the body from
 * the root object itself, and a further part from each entry of "subreports". The first rule the
 * template breaks throws ReportError naming the file. readTemplate loads the file and passes on
 * only its bare name. The lookups on ReportPart and ReportTemplate compare names without regard to
 * case, and PageSetup::forColumns derives a printout's orientation from its column count.
 */
#include "report/report_template.h"

#include "report/report_error.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace report {

namespace {

// Holds only the file name, so every check can raise an error that names the template; each method
// reads one JSON value and returns the structure it describes.
class Reader {
public:
    explicit Reader(QString fileName) : m_fileName(std::move(fileName)) {}

    // Every validation failure ends here: a file "Ledger.rpt" with "no columns" gives: The report
    // template "Ledger.rpt" is not valid: no columns.
    [[noreturn]] void fail(const QString& what) const {
        throw ReportError(
            QStringLiteral("The report template \"%1\" is not valid: %2.").arg(m_fileName, what));
    }

    ValueType valueType(const QJsonValue& value) const {
        // A missing or non-string value falls back to "text", and names match without case, so
        // "Amount" and "AMOUNT" both give Amount.
        const QString name = value.toString(QStringLiteral("text")).toLower();
        if (name == u"text")
            return ValueType::Text;
        if (name == u"number")
            return ValueType::Number;
        if (name == u"amount")
            return ValueType::Amount;
        if (name == u"date")
            return ValueType::Date;
        // fail is [[noreturn]], so no return is needed after it.
        fail(QStringLiteral("unknown type \"%1\"").arg(name));
    }

    // Builds one parameter layout. An empty or missing array yields an empty list rather than an
    // error, and a label value that is not a string becomes empty.
    QVector<Parameter> parameters(const QJsonArray& list) const {
        QVector<Parameter> result;
        for (const auto& item : list) {
            // An item that is not an object reads as an empty object, so it fails below for having
            // no name.
            const QJsonObject o = item.toObject();
            const QString name = o.value(u"name").toString();
            if (name.isEmpty())
                fail(QStringLiteral("a parameter has no name"));
            Parameter parameter{name, valueType(o.value(u"type")), {}};
            const QJsonObject labels = o.value(u"labels").toObject();
            for (auto label = labels.begin(); label != labels.end(); ++label)
                parameter.labels.insert(label.key(), label.value().toString());
            result.push_back(parameter);
        }
        return result;
    }

    DataSource data(const QJsonObject& o) const {
        DataSource d;
        d.sql = o.value(u"sql").toString();
        d.procedure = o.value(u"procedure").toString();
        for (const auto& a : o.value(u"arguments").toArray())
            d.arguments << a.toString();
        // Exactly one of sql and procedure must be given: equal emptiness means both were given or
        // neither was.
        if (d.sql.isEmpty() == d.procedure.isEmpty())
            fail(QStringLiteral("the data needs either \"sql\" or \"procedure\""));
        // For SQL, each '?' needs one argument, so "a = ? and b = ?" with only ["From"] fails with
        // 2 placeholders for 1 arguments; procedure arguments are not counted.
        if (!d.sql.isEmpty() && d.sql.count(u'?') != d.arguments.size())
            fail(QStringLiteral("the data's SQL has %1 placeholders for %2 arguments")
                     .arg(d.sql.count(u'?'))
                     .arg(d.arguments.size()));
        return d;
    }

    // The order matters here, because later checks look up what earlier steps stored: arguments
    // need the layouts, and totals need the columns.
    ReportPart part(const QJsonObject& o) const {
        ReportPart p;
        p.name = o.value(u"name").toString();
        p.title = o.value(u"title").toString();
        p.subtitle = o.value(u"subtitle").toString();
        // The "parameters" list always goes in first, so parameterLayouts is never empty and
        // layoutFor can fall back on front(); "layouts" only adds alternatives.
        p.parameterLayouts.push_back(parameters(o.value(u"parameters").toArray()));
        for (const auto& layout : o.value(u"layouts").toArray())
            p.parameterLayouts.push_back(parameters(layout.toArray()));
        p.data = data(o.value(u"data").toObject());
        // Checked through declares, which searches every layout, so an argument declared in only
        // one alternative layout still passes.
        for (const QString& argument : p.data.arguments)
            if (!p.declares(argument))
                fail(QStringLiteral("the argument \"%1\" is not a parameter").arg(argument));
        for (const auto& item : o.value(u"columns").toArray()) {
            const QJsonObject c = item.toObject();
            // A column without "width" weighs 1 against the others, without "type" it is Text, and
            // without "whenFilled" it is always shown.
            Column column{c.value(u"field").toString(), c.value(u"heading").toString(),
                          valueType(c.value(u"type")), c.value(u"format").toString(),
                          c.value(u"width").toInt(1), c.value(u"whenFilled").toBool()};
            if (column.field.isEmpty())
                fail(QStringLiteral("a column has no field"));
            p.columns.push_back(column);
        }
        // A part needs at least one column; groups and totals may be empty.
        if (p.columns.isEmpty())
            fail(QStringLiteral("no columns"));
        // Group fields are not checked against the columns.
        for (const auto& item : o.value(u"groups").toArray()) {
            const QJsonObject g = item.toObject();
            p.groups.push_back({g.value(u"field").toString(), g.value(u"heading").toString(),
                                g.value(u"totals").toBool()});
        }
        for (const auto& item : o.value(u"totals").toArray()) {
            const QJsonObject t = item.toObject();
            // Any function other than "count" is read as Sum, and a missing one defaults to "sum".
            const QString function = t.value(u"function").toString(QStringLiteral("sum"));
            Total total{t.value(u"field").toString(),
                        function == u"count" ? TotalFunction::Count : TotalFunction::Sum};
            // The field is matched against the columns without regard to case.
            const Column* column = p.column(total.field);
            if (!column)
                fail(QStringLiteral("the total of \"%1\" is not a column").arg(total.field));
            // Sum is limited to Number and Amount columns; Count accepts a column of any type.
            if (total.function == TotalFunction::Sum && column->type != ValueType::Number &&
                column->type != ValueType::Amount)
                fail(QStringLiteral("the column \"%1\" cannot be summed").arg(total.field));
            p.totals.push_back(total);
        }
        // Without the key, the struct's "Total" default stays.
        if (o.contains(u"totalLabel"))
            p.totalLabel = o.value(u"totalLabel").toString();
        return p;
    }

    PageSetup page(const QJsonObject& o) const {
        PageSetup setup;
        // Letter is the default and needs no assignment, because PageSetup starts as Letter; the
        // name is compared in lower case.
        const QString size = o.value(u"size").toString(QStringLiteral("Letter")).toLower();
        if (size == u"a4")
            setup.size = QPageSize(QPageSize::A4);
        else if (size == u"legal")
            setup.size = QPageSize(QPageSize::Legal);
        else if (size != u"letter")
            fail(QStringLiteral("unknown page size \"%1\"").arg(size));
        // Any other orientation text, or none, leaves Portrait.
        if (o.value(u"orientation").toString().toLower() == u"landscape")
            setup.orientation = QPageLayout::Landscape;
        // A missing value gives 0, which turns automatic landscape off in forColumns.
        setup.landscapeFromColumns = o.value(u"landscapeFromColumns").toInt();
        // One value sets all four margins; without it the 12.7 mm defaults stay.
        if (o.contains(u"marginMm")) {
            const double m = o.value(u"marginMm").toDouble();
            setup.marginsMm = QMarginsF(m, m, m, m);
        }
        return setup;
    }

private:
    QString m_fileName;
};

} // namespace

// Returns a changed copy and leaves the template's setup as it is. With landscapeFromColumns 8,
// nine columns give Landscape and seven keep the template's orientation; it only ever switches
// landscape on.
PageSetup PageSetup::forColumns(qsizetype columns) const {
    PageSetup setup = *this;
    if (landscapeFromColumns > 0 && columns >= landscapeFromColumns)
        setup.orientation = QPageLayout::Landscape;
    return setup;
}

// Picks the first layout whose length equals valueCount. With layouts of 2 and 3 parameters, 3
// values choose the second and 5 values fall back to the first.
const QVector<Parameter>& ReportPart::layoutFor(int valueCount) const {
    for (const auto& layout : parameterLayouts)
        if (layout.size() == valueCount)
            return layout;
    return parameterLayouts.front();
}

bool ReportPart::declares(const QString& name) const { return parameter(name) != nullptr; }

// Searches the layouts in order and returns the first match, so a name declared in several layouts
// yields the earliest declaration's type and labels.
const Parameter* ReportPart::parameter(const QString& name) const {
    for (const auto& layout : parameterLayouts)
        for (const auto& p : layout)
            if (p.name.compare(name, Qt::CaseInsensitive) == 0)
                return &p;
    return nullptr;
}

// Returns the first column of that field, compared without case, or null when there is none.
const Column* ReportPart::column(const QString& field) const {
    for (const auto& c : columns)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const ReportPart* ReportTemplate::subreport(const QString& name) const {
    for (const auto& s : subreports)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

// Reads page, body and then subreports in that order, so the error reported is the first one met
// in this order.
ReportTemplate parseTemplate(const QByteArray& json, const QString& fileName) {
    const Reader reader(fileName);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Rejects both malformed JSON and a top level that is not an object; the message carries the
    // parser's description.
    if (!document.isObject())
        reader.fail(error.errorString());
    const QJsonObject root = document.object();

    ReportTemplate t;
    t.fileName = fileName;
    t.page = reader.page(root.value(u"page").toObject());
    // The root object itself is the body, so its name is optional, while every subreport must be
    // named.
    t.body = reader.part(root);
    for (const auto& item : root.value(u"subreports").toArray()) {
        ReportPart sub = reader.part(item.toObject());
        // Duplicate subreport names are not rejected; subreport() returns the first one.
        if (sub.name.isEmpty())
            reader.fail(QStringLiteral("a subreport has no name"));
        t.subreports.push_back(std::move(sub));
    }
    return t;
}

// Messages use only the file's name, never its folder.
ReportTemplate readTemplate(const QString& path) {
    QFile file(path);
    const QString name = QFileInfo(path).fileName();
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("The report template \"%1\" cannot be read: %2.")
                              .arg(name, file.errorString()));
    return parseTemplate(file.readAll(), name);
}

} // namespace report
