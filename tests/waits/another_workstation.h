#pragma once

#include <QString>
#include <atomic>
#include <thread>

namespace testkit {

// What another workstation's hold did meanwhile.
struct Held {
    // A statement waited for it.
    std::atomic<bool> waitedOn{false};
    // Set just before it is let go.
    std::atomic<bool> lettingGo{false};
};

// Another workstation runs `statement` in a transaction, on a thread and a connection of its own
// to the server database at `location`, and keeps what it holds until `ms` have passed; returns
// once it holds it.
std::thread holdFor(const QString& location, const char* statement, int ms, Held* held = nullptr);

} // namespace testkit
