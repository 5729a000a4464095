#pragma once

#include "app/user_settings_controls.h"

#include <QAction>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>
#include <map>

namespace testkit {

// Stand-ins for the main window and its discharge-notice status window, holding the controls
// the per-user settings switch. The main window is a widget, so that windows can take it as
// their parent.
class FakeNotices : public app::DischargeNoticeStatusControls {
public:
    QWidget* cmdOptions(int index) override { return &options[index]; }
    QWidget* lvwData() override { return &list; }
    QPushButton options[2];
    QTreeWidget list;
};

class FakeMain : public QWidget, public app::MainWindowControls {
public:
    QAction* mnuVerification() override { return &verification; }
    QAction* mnuReports() override { return &reports; }
    QAction* mnuBuildFile() override { return &buildFile; }
    QAction* toolbarButton(const QString& key) override { return &buttons[key]; }
    app::DischargeNoticeStatusControls& dischargeNoticeStatus() override {
        ++noticesLoaded;
        return notices;
    }
    void maximizeLookUp() override { lookUpMaximised = true; }

    QAction verification, reports, buildFile;
    std::map<QString, QAction> buttons;
    FakeNotices notices;
    int noticesLoaded = 0;
    bool lookUpMaximised = false;
};

} // namespace testkit
