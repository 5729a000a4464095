#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace app {
class MainWindowControls;
}

namespace mainmenu {

// "Financial User Settings": a supervisor picks a user and ticks, on the page of one window
// kind, the financial actions that user may take. One open instance, shown modeless.
class frmUserSettings : public QDialog {
    Q_OBJECT

public:
    // The open window, or a new one.
    static frmUserSettings* instance(QWidget* parent);
    ~frmUserSettings() override;

    // Chooses the page; set before the window is made. It outlives the window.
    static void setFormType(const QString& formType);
    static QString FormType();

    QGroupBox* fmeUser;
    QLabel* Label1;
    std::array<QLineEdit*, 2> txtFileValue{};
    QPushButton* cmdHeld;
    QTabWidget* tabSettings;
    std::array<QCheckBox*, 43> chkCashier{};
    QCheckBox* chkResetPartation;
    std::array<QPushButton*, 6> optOptions{};
    QLabel* Label3;

protected:
    void showEvent(QShowEvent* event) override;

private:
    explicit frmUserSettings(QWidget* parent);

    QCheckBox* box(int index) const;
    void Form_Load();
    void txtFileValue_KeyPress();
    void txtFileValue_Change();
    void LoadSettings(const QString& userId);
    void EnableSettings(bool enable);
    void checkAll(int checkAllIndex, bool ticked);
    void optOptions_Click(int index);

    app::MainWindowControls* m_mainWindow;
};

} // namespace mainmenu
