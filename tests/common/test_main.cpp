#include "server/demo/demo_day.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every test starts from empty per-user settings: a printer one test (or an earlier run) saved
// must not choose another test's templates.
class FreshSettings : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        QSettings settings(QCoreApplication::organizationName(),
                           QCoreApplication::applicationName());
        settings.clear();
        settings.sync();
    }
};

} // namespace

int main(int argc, char** argv) {
    // Only the keyboard tests ask for the X server scripts/test starts for them; every other
    // run stays offscreen.
    if (qgetenv("QT_QPA_PLATFORM") != "xcb" || qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VELMAR BILLING"));
    QApplication::setOrganizationName(QStringLiteral("VelmarTests"));
    // The settings of this run live in a folder of its own, gone when the run ends.
    QTemporaryDir settingsFolder;
    if (!settingsFolder.isValid())
        return 2;
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const auto scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, settingsFolder.path());
    // The tests' demo figures are those of a folder made on the day the demo was written.
    server::demo::setDemoDay(server::demo::kWrittenOn);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSettings);
    return RUN_ALL_TESTS();
}
