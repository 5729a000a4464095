/*
 * Adds print and export commands under a report viewer. A Print button prints and closes the
 * window. A More button toggles a panel of image buttons that print without closing, export to a
 * spreadsheet or export to RTF. Every handler is connected through ui::connectGuarded and prints
 * with the settings fixed at construction.
 */
#include "report/viewer_commands.h"

#include "report/printing.h"
#include "report/report_view.h"
#include "report/rich_text_writer.h"
#include "report/spreadsheet_writer.h"
#include "ui/error_boundary.h"
#include "ui/prompts.h"
#include "ui/standard_icon.h"

#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

namespace {

// Flat tool buttons with a standard style icon; they are parented to the panel, so they show and
// hide with it.
QToolButton* imageButton(const QString& name, QStyle::StandardPixmap pixmap, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(ui::standardIcon(pixmap));
    button->setAutoRaise(true);
    return button;
}

QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

// The view is held by reference and the window by pointer, so both must outlive this widget; the
// window is also its Qt parent.
ViewerCommands::ViewerCommands(ReportView& view, ReportSettings settings, QWidget* window)
    : QWidget(window), m_view(view), m_settings(std::move(settings)), m_window(window) {
    setObjectName(QStringLiteral("ViewerCommands"));
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdMore = new QPushButton(QStringLiteral("&More"), this);
    cmdMore->setObjectName(QStringLiteral("cmdMore"));
    // Neither button becomes the default button when it takes focus.
    cmdPrint->setAutoDefault(false);
    cmdMore->setAutoDefault(false);

    fraMore = new QFrame(this);
    fraMore->setObjectName(QStringLiteral("fraMore"));
    fraMore->setFrameShape(QFrame::StyledPanel);
    imgPrint = imageButton(QStringLiteral("imgPrint"), QStyle::SP_DialogSaveButton, fraMore);
    imgExcel = imageButton(QStringLiteral("imgExcel"), QStyle::SP_FileDialogDetailedView, fraMore);
    imgRTF = imageButton(QStringLiteral("imgRTF"), QStyle::SP_FileIcon, fraMore);
    lblPrint = label(QStringLiteral("lblPrint"),
                     QStringLiteral("Print report without closing the report window"), fraMore);
    lblExcel = label(QStringLiteral("lblExcel"),
                     QStringLiteral("Export Report to Microsoft Excel Document"), fraMore);
    lblRTF = label(QStringLiteral("lblRTF"), QStringLiteral("Export Report to Rich Text Format"),
                   fraMore);
    auto* panel = new QGridLayout(fraMore);
    panel->addWidget(imgPrint, 0, 0);
    panel->addWidget(lblPrint, 0, 1);
    panel->addWidget(imgExcel, 1, 0);
    panel->addWidget(lblExcel, 1, 1);
    panel->addWidget(imgRTF, 2, 0);
    panel->addWidget(lblRTF, 2, 1);
    // The panel starts hidden until cmdMore is clicked.
    fraMore->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdMore);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(fraMore);

    ui::connectGuarded(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    ui::connectGuarded(cmdMore, &QPushButton::clicked, this, [this] { cmdMore_Click(); });
    ui::connectGuarded(imgPrint, &QToolButton::clicked, this, [this] { imgPrint_Click(); });
    ui::connectGuarded(imgExcel, &QToolButton::clicked, this, [this] { imgExcel_Click(); });
    ui::connectGuarded(imgRTF, &QToolButton::clicked, this, [this] { imgRTF_Click(); });
}

// A printout that failed raises before the window closes, so the clerk can try again.
void ViewerCommands::cmdPrint_Click() {
    printReport(m_view.report(), m_settings);
    m_window->close();
}

void ViewerCommands::cmdMore_Click() {
    // Shows the panel when it is hidden and hides it when it is shown.
    fraMore->setVisible(fraMore->isHidden());
}

void ViewerCommands::imgPrint_Click() {
    // The same printout as cmdPrint, but the window stays open.
    printReport(m_view.report(), m_settings);
}

// A cancelled dialog ends quietly; a failed write raises, and the guard names the file.
void ViewerCommands::imgExcel_Click() {
    const QString chosen =
        chooseFile(QStringLiteral("Microsof Excel (*.xls)"), QStringLiteral("xls"));
    if (!chosen.isEmpty())
        writeSpreadsheet(m_view.report(), spreadsheetPath(chosen));
}

void ViewerCommands::imgRTF_Click() {
    const QString chosen =
        chooseFile(QStringLiteral("Rich Text Format (*.rtf)"), QStringLiteral("rtf"));
    // The RTF path is used as chosen; the default suffix supplies .rtf when none is typed.
    if (!chosen.isEmpty())
        writeRichText(m_view.report(), chosen);
}

// Runs a modal save dialog on the viewer window, using Qt's own dialog rather than the platform's.
// It returns the first selected path, or an empty string when the dialog is not accepted.
QString ViewerCommands::chooseFile(const QString& filter, const QString& suffix) {
    QFileDialog dialog(m_window);
    dialog.setObjectName(QStringLiteral("dlgSave"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    if (ui::showModal(dialog) != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

} // namespace report
