#pragma once

#include <QStringList>

namespace testkit {

// While it lives, what a statement's wait ran and failed is kept by its text, in turn, where the
// statement was done all the same and the failure told on its own.
class WaitFailuresTold {
public:
    WaitFailuresTold();
    ~WaitFailuresTold();
    WaitFailuresTold(const WaitFailuresTold&) = delete;
    WaitFailuresTold& operator=(const WaitFailuresTold&) = delete;

    QStringList texts;
};

} // namespace testkit
