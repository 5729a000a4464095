/*
 * Builds the footer dialog: a grid of numbered footer lines with a label beside each for whoever
 * wrote it, a notice, and three buttons. It then fills the lines from the stored footer of the
 * admission in m_inputs. Typing in any line enables Save again. Save and Print/View both check
 * posting rights, hand the typed lines to the storing code together with m_remembered (the lines
 * as last loaded), reload, and disable Save. Print/View and its notice show only when the BIR
 * print sequence setting is 1. Print/View closes the dialog as accepted, while Close rejects it.
 */
#include "soa/frmSOAFooter.h"

#include "app/program_state.h"
#include "app/user_rights.h"
#include "ui/column_widths.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "ui/standard_icon.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace soa {

namespace {

// The characters a footer line shows whole.
constexpr int kLineRoom = 40;

} // namespace

frmSOAFooter::frmSOAFooter(const FooterInputs& inputs, QWidget* parent)
    : QDialog(parent), m_inputs(inputs) {
    setObjectName(QStringLiteral("frmSOAFooter"));
    setWindowTitle(QStringLiteral("Footer"));
    auto* frame = new QGroupBox(QStringLiteral("Footer"), this);
    auto* grid = new QGridLayout(frame);
    for (int i = 0; i < kFooterLines; ++i) {
        grid->addWidget(new QLabel(QStringLiteral("%1.").arg(i + 1), frame), i, 0);
        txtFooter[i] = ui::named(new QLineEdit(frame), QStringLiteral("txtFooter"), i);
        // A line keeps room for a statement's footer whatever the names beside it: the dialog
        // widens for a long name instead.
        txtFooter[i]->setMinimumWidth(ui::boxWidthFor(*txtFooter[i], QString(kLineRoom, u'N')));
        lblUser[i] = ui::named(new QLabel(frame), QStringLiteral("lblUser"), i);
        grid->addWidget(txtFooter[i], i, 1);
        grid->addWidget(lblUser[i], i, 2);
        // The lambda reads cmdSave only when the text changes, and by then the button exists. The
        // LoadFooter call at the end of the constructor fires these signals too.
        connect(txtFooter[i], &QLineEdit::textChanged, this, [this] {
            if (!cmdSave->isEnabled())
                cmdSave->setEnabled(true);
        });
        // Enter moves on as Tab does.
        connect(txtFooter[i], &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    }
    grid->setColumnStretch(1, 1);

    shpNotice = ui::named(new QFrame(this), QStringLiteral("shpNotice"));
    shpNotice->setFrameShape(QFrame::Box);
    auto* icon = new QLabel(shpNotice);
    icon->setPixmap(ui::standardIcon(QStyle::SP_MessageBoxInformation).pixmap(24, 24));
    auto* notice = new QLabel(
        QStringLiteral("Please select Print/ View for SOA Sequence number generation"), shpNotice);
    auto* noticeRow = new QHBoxLayout(shpNotice);
    noticeRow->addWidget(icon);
    noticeRow->addWidget(notice, 1);

    cmdSave = ui::named(new QPushButton(QStringLiteral("&Save"), this), QStringLiteral("cmdSave"));
    btnPrintView = ui::named(new QPushButton(QStringLiteral("&Print/ View"), this),
                             QStringLiteral("btnPrintView"));
    cmdPrint =
        ui::named(new QPushButton(QStringLiteral("&Close"), this), QStringLiteral("cmdPrint"));
    // Without auto-default, a focused button never becomes the dialog's default. Enter in a line
    // therefore reaches returnPressed instead of pressing Save, Print/View or Close.
    for (QPushButton* b : {cmdSave, btnPrintView, cmdPrint})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(btnPrintView);
    buttons->addWidget(cmdPrint);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(shpNotice);
    layout->addLayout(buttons);

    // Only the value 1 turns the sequence on; any other value hides both Print/View and its
    // notice.
    const bool sequence = app::gActivateBIRPrintSequence == 1;
    btnPrintView->setVisible(sequence);
    shpNotice->setVisible(sequence);

    connect(cmdSave, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdSave_Click(); }); });
    connect(btnPrintView, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { btnPrintView_Click(); }); });
    connect(cmdPrint, &QPushButton::clicked, this, &QDialog::reject);

    ui::guarded([this] { LoadFooter(); });
}

FooterTexts frmSOAFooter::texts() const {
    FooterTexts t;
    for (int i = 0; i < kFooterLines; ++i)
        t[i] = txtFooter[i]->text();
    return t;
}

void frmSOAFooter::LoadFooter() {
    const auto record = soa::LoadFooter(m_inputs.admissionNumber);
    if (!record) {
        // The lines stay on screen, but nothing is stored any more: a line retyped as it was
        // must still be sent.
        m_remembered = {};
        return;
    }
    for (int i = 0; i < kFooterLines; ++i) {
        txtFooter[i]->setText(record->lines[i]);
        // A line longer than its box shows from its first letter, as it prints.
        txtFooter[i]->setCursorPosition(0);
        // m_remembered keeps each line as stored, and Save and Print/View pass it alongside the
        // typed texts.
        m_remembered[i] = record->lines[i];
    }
    // Writer names and ids fill only the first kFooterUsers labels; the rest stay as they were.
    for (int i = 0; i < kFooterUsers; ++i) {
        lblUser[i]->setText(record->userNames[i]);
        lblUser[i]->setProperty("UserID", record->userIds[i]);
    }
}

void frmSOAFooter::cmdSave_Click() {
    if (!app::mayProcess(app::postingRights()))
        return;
    SaveFooterLines(m_inputs.admissionNumber, texts(), m_remembered);
    // Reloading brings back the stored lines, their writers and m_remembered. Save is disabled
    // only afterwards, so a textChanged fired by the reload cannot leave it enabled.
    LoadFooter();
    cmdSave->setEnabled(false);
    cmdPrint->setFocus();
}

void frmSOAFooter::btnPrintView_Click() {
    if (!app::mayProcess(app::postingRights()))
        return;
    // Print/View also receives the statement inputs, then reloads and closes the dialog as
    // accepted.
    PrintView(m_inputs, texts(), m_remembered);
    LoadFooter();
    cmdSave->setEnabled(false);
    accept();
}

void showSOAFooter(const QString& admissionNumber, const QString& doctorCharges,
                   const QString& hospitalCharges, QWidget* parent) {
    frmSOAFooter dialog({admissionNumber, doctorCharges, hospitalCharges}, parent);
    ui::showModal(dialog);
}

} // namespace soa
