#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <functional>

namespace ui {

// Runs an event handler; a failure inside it (a database error, a missing file, anything
// thrown) is shown to the clerk as a message and goes no further, so the window stays usable.
// Transactions the handler opened have rolled back on the way out. When another workstation
// held the data past the short wait, the clerk chooses to run the handler again or give up.
// Returns false on failure.
bool guarded(const std::function<void()>& handler, const QString& title = QStringLiteral("Error"));

// What the clerk reads when a save failed with `failure`: the data layer's message alone where
// it tells what happened and what to do, else the failure's words and that nothing was saved.
QString saveFailureText(const std::exception& failure);
// What the clerk reads when a list or a search could not be read: the data layer's message
// alone where it tells what happened and what to do, else that the list was not read; never
// the engine's words.
QString readFailureText(const std::exception& failure);

// Connects a signal to a handler run under guarded().
template <typename Sender, typename Signal, typename Handler>
auto connectGuarded(Sender* sender, Signal signal, QObject* context, Handler handler) {
    return QObject::connect(sender, signal, context,
                            [handler = std::move(handler)](auto&&...) { guarded(handler); });
}

} // namespace ui
