#include "db/connection.h"
#include "db/procedure_registry.h"
#include "server/procedures/procedures.h"

namespace server {

namespace {

QString arg(const QVariantList& args, int position) {
    return position <= args.size() ? args[position - 1].toString() : QString();
}

} // namespace

void registerItemHelp(db::ProcedureRegistry& registry) {
    // ("1", section, exam) the examination: code, Description, RateA to RateH; no row when
    // unknown.
    registry.add(QStringLiteral("Build_file.dbo.Help_SearchExams"),
                 [](db::Connection& c, const QVariantList& args) {
                     return c.query("SELECT ExamID AS code, Description, RateA, RateB, RateC, "
                                    "RateD, RateE, RateF, RateG, RateH "
                                    "FROM Build_File..tbcoExamination "
                                    "WHERE SectionID = ? AND ExamID = ?",
                                    {arg(args, 2), arg(args, 3)});
                 });
    // ("1", section, revenue code) a row when the section lists items under that revenue
    // code: an examination section is its own revenue code.
    registry.add(QStringLiteral("Build_file.dbo.Help_SearchSection"),
                 [](db::Connection& c, const QVariantList& args) {
                     return c.query("SELECT SectionID FROM Build_File..tbcoExamination "
                                    "WHERE SectionID = ? AND SectionID = ? "
                                    "UNION SELECT RevenueID FROM Build_File..tbcoOtherRevenue "
                                    "WHERE RevenueID = ? AND RevenueID = ? LIMIT 1",
                                    {arg(args, 2), arg(args, 3), arg(args, 2), arg(args, 3)});
                 });
    // (revenue code, exam, fees A to E) sets the examination's professional fees.
    registry.add(QStringLiteral("Build_file..sp_Update_ProfFee"), [](db::Connection& c,
                                                                     const QVariantList& args) {
        c.execute("UPDATE Build_File..tbcoExamination SET ProfFeeA = ?, "
                  "ProfFeeB = ?, ProfFeeC = ?, ProfFeeD = ?, ProfFeeE = ? "
                  "WHERE SectionID = ? AND ExamID = ?",
                  {args.value(2).toDouble(), args.value(3).toDouble(), args.value(4).toDouble(),
                   args.value(5).toDouble(), args.value(6).toDouble(), arg(args, 1), arg(args, 2)});
        return db::Recordset();
    });
}

} // namespace server
