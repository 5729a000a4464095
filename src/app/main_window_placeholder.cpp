/*
 * Shows a centred label as the main window, naming the company and the logged-in user; the window
 * is already visible when returned and closes when the caller drops the pointer.
 */
#include "app/main_window_placeholder.h"

#include "app/application_title.h"
#include "app/program_state.h"
#include "components/current_user.h"

#include <QLabel>

namespace app {

std::unique_ptr<QWidget> showMainWindow() {
    auto window = std::make_unique<QLabel>(
        QStringLiteral("%1\n\nLogged in as %2.\n\nThe main window comes in a later version.")
            .arg(gCompany, gCurrentUser->employeename()));
    window->setObjectName(QStringLiteral("frmMain"));
    window->setWindowTitle(applicationTitle());
    window->setAlignment(Qt::AlignCenter);
    window->setMargin(24);
    window->show();
    return window;
}

} // namespace app
