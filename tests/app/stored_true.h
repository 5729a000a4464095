#pragma once

#include "data_folder.h"

#include <QVariant>

// A flag column's "true" as the old program left it: the text True in a data folder; the
// server's number column cannot hold text, and holds -1 instead.
inline QVariant storedTrue() {
    return testkit::onServer() ? QVariant(-1) : QVariant(QStringLiteral("True"));
}
