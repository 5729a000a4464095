#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;

namespace app {
class MainWindowControls;
}

namespace mainmenu {

// "User & System Settings": the billing rights of one user as a checked list of access types.
// One open instance, shown modeless.
class frmUserSettingsV2 : public QDialog {
    Q_OBJECT

public:
    static frmUserSettingsV2* instance(QWidget* parent);
    ~frmUserSettingsV2() override;

    QTabWidget* TabSetting;
    QLineEdit* txtUserID;
    QLineEdit* txtUser;
    QTreeWidget* lvwAccess;
    std::array<QRadioButton*, 2> optCheck{};
    QPushButton* cmdSave;
    QPushButton* cmdExit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit frmUserSettingsV2(QWidget* parent);

    void LoadAccessTypes();
    void txtUserID_KeyPress();
    void LoadUserAccess();
    void setAllTicks(bool ticked);
    void lvwAccess_Click();
    void TabSetting_Click();
    void cmdSave_Click();
    void SaveAccessRights();
    void ResetAccess();

    QString m_kind;
    app::MainWindowControls* m_mainWindow;
};

} // namespace mainmenu
