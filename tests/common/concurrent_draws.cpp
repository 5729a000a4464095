/*
 * Runs one draw from several threads at once, each with its own connection, to check that values
 * handed out at the same moment never collide. drawConcurrently gathers every thread's results, or
 * its error text, into one list under a mutex. repeated then picks out the values that occur more
 * than once, which a test compares against "".
 */
#include "concurrent_draws.h"

#include "data_folder.h"
#include "server/demo/demo_data.h"

#include <QSet>
#include <exception>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

namespace testkit {

void DemoFolderTest::SetUp() {
    server::demo::fillDemoData(db);
}

QStringList drawConcurrently(const DataFolder& folder, int workstations, int draws,
                             const std::function<QString(db::Connection&)>& draw) {
    std::mutex lock;
    QStringList drawn;
    // The latch holds every thread until all have opened their connections, so the draws overlap
    // instead of one thread's setup giving it a head start.
    std::latch ready(workstations);
    std::vector<std::thread> threads;
    for (int w = 0; w < workstations; ++w)
        threads.emplace_back([&] {
            QStringList mine;
            std::unique_ptr<db::Connection> connection;
            try {
                connection = folder.openAnother();
                // These runs count numbers, not waits: a loaded machine must not turn a long
                // wait for the lock into a refused draw.
                connection->setBusyTimeout(60000);
            } catch (const std::exception& e) {
                // A failed open leaves `connection` null; the thread still arrives at the latch,
                // which would otherwise wait forever, and then draws nothing.
                mine << QStringLiteral("error: ") + QString::fromLocal8Bit(e.what());
            }
            ready.arrive_and_wait();
            try {
                for (int i = 0; connection && i < draws; ++i)
                    mine << draw(*connection);
            } catch (const std::exception& e) {
                mine << QStringLiteral("error: ") + QString::fromLocal8Bit(e.what());
            }
            connection.reset();
            const std::lock_guard guard(lock);
            drawn << mine;
        });
    for (std::thread& t : threads)
        t.join();
    return drawn;
}

std::string repeated(const QStringList& values) {
    QSet<QString> seen;
    QStringList twice;
    for (const QString& v : values) {
        // Each value enters `twice` once however often it repeats: for a, b, a, a the result is
        // "a".
        if (seen.contains(v) && !twice.contains(v))
            twice << v;
        seen.insert(v);
    }
    return twice.join(u' ').toStdString();
}

} // namespace testkit
