/*
 * Runs a real QEventLoop for a test. longestStall measures the largest gap between 20 ms timer
 * beats, and loopUntil checks a condition every 20 ms until it holds or the time runs out.
 */
#include "event_loop_watch.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

namespace testkit {

qint64 longestStall(int ms) {
    QElapsedTimer since;
    since.start();
    qint64 longest = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout,
                     [&] { longest = std::max(longest, since.restart()); });
    beat.start(20);
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    // The gap since the last beat counts too, so a stall at the very end is not missed.
    return std::max(longest, since.elapsed());
}

bool loopUntil(const std::function<bool()>& done, int timeoutMs) {
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(20);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    // A condition already true returns without entering the loop.
    if (!done())
        loop.exec();
    return done();
}

} // namespace testkit
