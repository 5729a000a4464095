#pragma once

#include "session_fixture.h"
#include "ui/scripted_responder.h"

#include <QDialog>
#include <QStringList>
#include <QTemporaryDir>

// The demo data with user 1001 logged in and the program's components, as under scripts/run.
class DemoAccountsTest : public DemoSessionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QString scalar(const QString& sql);
    // Shows the window as its opener would (modal windows answered by `modal` first).
    template <typename T> T* control(QWidget* window, const char* name) {
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    ui::ScriptedResponder responder;
    QTemporaryDir reportFolder;
};
