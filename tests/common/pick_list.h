#pragma once

#include <QString>

class QDialog;

namespace testkit {

// Answers a pick-list dialog as a clerk who types `search` (when given) and takes the first row
// with OK; with no row the list is cancelled. The dialog's result.
int pickFirstRow(QDialog& dialog, const QString& search = {});

} // namespace testkit
