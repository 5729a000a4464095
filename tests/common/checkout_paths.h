#pragma once

#include <QString>

namespace testkit {

// Where the checkout and its build lie. Only checkout_paths.cpp is compiled with them: a path
// compiled into every test would keep the compiler cache from serving a clone elsewhere.

// The shipped report templates.
QString reportsDir();
// The report tests' folder, with the printouts they expect.
QString reportTestsDir();
// The script that starts and stops a throwaway database server.
QString pgServerScript();
// The program as built.
QString programPath();
// The socket folder of the test server that ctest starts for the build.
QString buildPgHost();

} // namespace testkit
