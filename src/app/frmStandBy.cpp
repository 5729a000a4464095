#include "app/frmStandBy.h"

#include "app/patient_list.h"
#include "app/patients.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/session_log.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "ui/error_boundary.h"
#include "ui/prompts.h"
#include "ui/standard_icon.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace app {

namespace {

// Another user's log-in: what that user does goes to a row of the log of their own. It opens
// first, so that a log-in the log cannot record leaves the session as it was; then the first
// user's row takes its last remarks and closes, or else keeps both for the next remark written.
// Returns the new row's sequence.
int handOverSessionLog(components::clsCurrentUser& next) {
    // The new user's log-in is the first user's log-out, however late that is written.
    const QDateTime handedOver = QDateTime::currentDateTime();
    const int sequence = [&] {
        const db::ActionPurpose loggingIn(db::Purpose::LogIn);
        return openSessionLog(next.SQLConnection(), next.employeecode(), handedOver);
    }();
    if (!gPatients.HandOver_LogFile(
            gEmployeeCode, QStringLiteral("Standby Mode: LogIn %1;").arg(next.employeecode()),
            handedOver))
        ui::message(QStringLiteral("Standby Mode"),
                    QStringLiteral("The log-in goes on, but the database did not record the "
                                   "log-out of the previous user nor the log of their last "
                                   "actions yet: the program records them with your next "
                                   "action."),
                    ui::Icon::Warning);
    return sequence;
}

} // namespace

frmStandBy::frmStandBy(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmStandBy"));
    vkLabel1 = new QLabel(QStringLiteral("STAND BY MODE"), this);
    vkLabel1->setObjectName(QStringLiteral("vkLabel1"));
    vkLabel2 = new QLabel(QStringLiteral("STAND BY MODE"), this);
    vkLabel2->setObjectName(QStringLiteral("vkLabel2"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(ui::standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    cmdOK = new QPushButton(QStringLiteral("&Unlock"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Image1, 0, Qt::AlignCenter);
    layout->addWidget(vkLabel1, 0, Qt::AlignCenter);
    layout->addWidget(vkLabel2, 0, Qt::AlignCenter);
    layout->addWidget(cmdOK, 0, Qt::AlignCenter);

    ui::connectGuarded(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void frmStandBy::cmdOK_Click() {
    // A new user, not a new session: what the workstation gave up on is settled on it before
    // the new user's first write.
    auto user = components::clsCurrentUser::onTheSameConnection(*gCurrentUser);
    user->setPasswordDeptCode(QStringLiteral("2"));
    user->ShowMain();
    if (!user->Connected())
        return;
    // The same user unlocking goes on in the row already open.
    if (user->employeecode() != gEmployeeCode)
        gLogSequence = handOverSessionLog(*user);
    gCurrentUser = std::move(user);
    gEmployeeCode = gCurrentUser->employeecode();
    if (PatientList* list = lookUp())
        list->setUserPanel(userPanelText(gCurrentUser->employeename(), gCurrentUser->ServerName()));
    accept();
}

void showStandBy(QWidget* parent) {
    frmStandBy lock(parent);
    ui::showModal(lock);
}

} // namespace app
