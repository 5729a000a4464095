#pragma once

#include <QByteArray>
#include <QString>

namespace report {

// Why a file was not written, in the clerk's words, from the system's own text of the failure:
// "the disk is full", "the folder cannot be written", else that text.
QString whyNotWritten(const QString& systemText);

// Writes `bytes` to `path` whole or not at all: a write that fails leaves nothing of it at
// `path` (a file that was there stays as it was) and raises ReportError naming the file and
// why.
void writeWholeFile(const QString& path, const QByteArray& bytes);

} // namespace report
