// From the login typed to the main window shown, on a folder already at this program's schema,
// opened as the program opens it (each file's own checks included). The figure to keep is under
// 100 ms.
#include "app/program_state.h"
#include "app/startup.h"
#include "app/startup_connection.h"
#include "bench_kit.h"
#include "components/login_dialog.h"
#include "db/connection.h"
#include "server/server.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

bench::Hospital& hospital() {
    static bench::Hospital h([](db::Connection& c) {
        c.execute("INSERT INTO Patient_Data..tbHospitalInfo (Company, Address1, ClientName, "
                  "MTSServerName) "
                  "VALUES ('BENCH HOSPITAL', '1 Main St', 'DEMO', 'MTS1')");
    });
    return h;
}

// Types user 1001's login into the login dialog; any other prompt would stop the benchmark.
class TypedLogin : public ui::Responder {
public:
    ui::Answer message(const QString&, const QString& text, ui::Icon, ui::Buttons,
                       std::optional<ui::Answer>) override {
        qFatal("start-up said: %s", qPrintable(text));
    }
    std::optional<QString> input(const QString&, const QString&, const QString&, bool) override {
        qFatal("start-up asked for input");
    }
    int showModal(QDialog& dialog) override {
        auto* login = qobject_cast<components::frmLogin*>(&dialog);
        if (!login)
            qFatal("start-up opened a dialog other than the login");
        login->txtEmployeeCode->setText(QStringLiteral("1001"));
        login->txtPassword->setText(QStringLiteral("bench"));
        login->cmdOK->click();
        return login->result();
    }
};

void StartUpToMainWindow(benchmark::State& state) {
    const QString location = hospital().location();
    TypedLogin login;
    ui::ResponderScope scope(login);
    std::unique_ptr<QWidget> mainWindow;
    bench::runAgainstBare(
        state,
        [&] {
            mainWindow = app::Main([location] {
                return app::openWhenFree([&](int busyTimeoutMs) {
                    return server::openForSession(location, busyTimeoutMs);
                });
            });
            if (!mainWindow)
                state.SkipWithError("start-up failed");
            QApplication::processEvents();
        },
        [&] {
            mainWindow.reset();
            app::releaseComponents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Each start-up opens a session row under a number it draws; the replay writes the
            // recorded number again.
            server::open(location)->execute("DELETE FROM Billing..tbBilling_UserLogin");
        });
}
BENCHMARK(StartUpToMainWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, bench::Application::Widgets);
}
