/*
 * Installs an observer that collects the message of each reported wait failure into texts while
 * this object lives. The destructor removes the observer.
 */
#include "wait_failures.h"

#include "db/connection.h"

#include <exception>
#include <stdexcept>

namespace testkit {

WaitFailuresTold::WaitFailuresTold() {
    db::setWaitFailureObserver([this](std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            texts << QString::fromLatin1(e.what());
        }
    });
}

WaitFailuresTold::~WaitFailuresTold() {
    db::setWaitFailureObserver({});
}

} // namespace testkit
