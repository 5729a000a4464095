/*
 * Turns the build's compiled-in definitions into the paths and names the tests use, so that only
 * this one object depends on where the checkout and its build lie.
 */
#include "checkout_paths.h"

namespace testkit {

QString reportsDir() {
    return QStringLiteral(VELMAR_SOURCE_DIR "/reports");
}

QString reportTestsDir() {
    return QStringLiteral(VELMAR_SOURCE_DIR "/tests/report");
}

QString pgServerScript() {
    return QStringLiteral(VELMAR_SOURCE_DIR "/scripts/pg-server");
}

QString programPath() {
    return QStringLiteral(VELMAR_PROGRAM);
}

QString buildPgHost() {
    return QStringLiteral(VELMAR_TEST_PGHOST);
}

} // namespace testkit
