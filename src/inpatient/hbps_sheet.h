#pragma once

#include <QString>
#include <functional>

namespace db {
class Connection;
}

namespace inpatient {

// Prints an admission's bill processing sheet: its template opens first, then `marks` run in
// one transaction on the session's connection, then the sheet (read after the commit) shows in
// the modal viewer titled `caption`. A template that cannot open writes nothing; a failing mark
// takes every mark back. Both raise to the caller.
void printHBPSSheet(const QString& admissionNumber, const QString& caption,
                    const std::function<void(db::Connection&)>& marks);

} // namespace inpatient
