#include "db/connection.h"
#include "server/demo/demo_data.h"
#include "server/server.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VELMAR BILLING"));
    QApplication::setOrganizationName(QStringLiteral("Velmar"));
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));

    QCommandLineParser options;
    options.addHelpOption();
    const QCommandLineOption demo(QStringLiteral("demo"),
                                  QStringLiteral("Fill a new data folder with the demo hospital."));
    const QCommandLineOption quitAfter(QStringLiteral("quit-after"),
                                       QStringLiteral("Close the program after <ms> (smoke runs)."),
                                       QStringLiteral("ms"));
    options.addOption(demo);
    options.addOption(quitAfter);
    options.process(app);

    const QString folder = server::defaultDataFolder();
    std::unique_ptr<db::Connection> connection;
    try {
        const bool fresh = server::isNewDataFolder(folder);
        connection = server::open(folder);
        if (fresh && options.isSet(demo))
            server::demo::fillDemoData(*connection);
    } catch (const std::exception& e) {
        ui::message(QStringLiteral("Critical Error"), QString::fromLocal8Bit(e.what()),
                    ui::Icon::Critical);
        return 1;
    }

    QLabel window(QStringLiteral("The data folder %1 is open.").arg(folder));
    window.setWindowTitle(QApplication::applicationName());
    window.setMargin(24);
    window.show();
    if (options.isSet(quitAfter))
        QTimer::singleShot(options.value(quitAfter).toInt(), &app, &QApplication::quit);
    return app.exec();
}
