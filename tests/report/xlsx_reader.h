#pragma once

#include <QByteArray>
#include <QString>

// Reads one member of a zip file (an .xlsx workbook is one); empty when it is missing.
QByteArray zipMember(const QString& zipPath, const QString& member);
