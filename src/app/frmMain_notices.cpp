// The main window's notice buttons, their polls and their pulse.
#include "app/frmMain.h"

#include "app/polls.h"
#include "app/session.h"
#include "app/user_rights.h"
#include "db/connection.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace app {

// Reads the Button role of the palette, the same role that setBackColour writes.
QColor backColour(const QWidget* button) {
    return button->palette().color(QPalette::Button);
}

void setBackColour(QWidget* button, const QColor& colour) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, colour);
    button->setPalette(palette);
    // Makes the widget paint its own background from its palette instead of leaving it to the
    // parent.
    button->setAutoFillBackground(true);
}

bool frmMain::cmdNoticeVisible() const {
    // A widget placed on a toolbar is shown and hidden through the QAction the toolbar made for
    // it. That action, not the button, holds its visibility.
    return m_cmdNoticeAction->isVisible();
}

void frmMain::setNoticeButtonVisible(bool visible) {
    m_cmdNoticeAction->setVisible(visible);
}

void frmMain::Timer1_Timer() {
    // Every poll follows one pattern: rows true shows the button and its label, false hides both.
    m_polls->askRows(QStringLiteral("Billing..sp_BILLING_CheckDischargeNotices"),
                     [this](bool rows) {
                         cmdCommunication->setVisible(rows);
                         lblCommunication->setVisible(rows);
                     });
}

void frmMain::tmrConsolidation_Timer() {
    m_polls->askRows(QStringLiteral("Billing..sp_BILLING_CheckPatientsForConsolidation"),
                     [this](bool rows) {
                         cmdConsolidate->setVisible(rows);
                         lblForConsolidation->setVisible(rows);
                     });
}

void frmMain::tmrNotice_Timer() {
    m_polls->askRows(QStringLiteral("Billing..spBilling_ReportTotalPharmacy"), [this](bool rows) {
        setNoticeButtonVisible(rows);
        // Each poll that finds rows passes the current colour and the application's default button
        // colour to flipPharmacyColour. The colour it returns becomes the button's new colour.
        if (rows)
            setBackColour(cmdNotice,
                          flipPharmacyColour(backColour(cmdNotice),
                                             QApplication::palette().color(QPalette::Button)));
    });
}

void frmMain::Timer2_Timer() {
    // Both pulses draw from the one m_pulse, so each tick of either timer moves the shared
    // sequence on.
    setBackColour(cmdCommunication, m_pulse.next());
}

void frmMain::tmrConsolidation1_Timer() {
    setBackColour(cmdConsolidate, m_pulse.next());
}

void frmMain::cmdCommunication_Click() {
    openWindow(QStringLiteral("frmCommunication"), {}, Showing::Modal);
}

// mayProcess is checked first. When it refuses, no window opens.
void frmMain::cmdConsolidate_Click() {
    // The list leads straight to moving a visit's money onto an admission.
    if (!mayProcess(postingRights()))
        return;
    openWindow(QStringLiteral("frmForConsolidation"), {}, Showing::Modeless);
}

void frmMain::cmdNotice_Click() {
    // Stops the poll while the modal notice is open. It then polls once at once, so the button
    // reflects what the window left, and restarts the timer with its full interval.
    tmrNotice->stop();
    openWindow(QStringLiteral("frmNoticePharmacy"), {}, Showing::Modal);
    tmrNotice_Timer();
    tmrNotice->start();
}

} // namespace app
