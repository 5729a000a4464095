/*
 * Maps examination section codes to the list kind used by the code search, from one static table
 * shared by both lookups. IsExamSection matches the code exactly, while examListKind upper-cases
 * it first and gives 0 when there is no match.
 */
#include "workspace/exam_sections.h"

#include <QHash>

namespace workspace {

namespace {

const QHash<QString, int>& sectionKinds() {
    // Built once on first use. "HS" and "EL" map to the same kind.
    static const QHash<QString, int> kinds{{QStringLiteral("HS"), 17}, {QStringLiteral("EL"), 17},
                                           {QStringLiteral("LB"), 18}, {QStringLiteral("PT"), 23},
                                           {QStringLiteral("US"), 27}, {QStringLiteral("XR"), 29},
                                           {QStringLiteral("CT"), 14}, {QStringLiteral("NU"), 20},
                                           {QStringLiteral("PA"), 25}, {QStringLiteral("AU"), 12}};
    return kinds;
}

} // namespace

bool IsExamSection(const QString& code) {
    return sectionKinds().contains(code);
}

int examListKind(const QString& code) {
    return sectionKinds().value(code.toUpper(), 0);
}

} // namespace workspace
