/*
 * One admission's department clearances, shown as check boxes. When the window is shown it loads
 * the stored state for m_admissionNumber. The clerk ticks boxes one by one or all enabled ones at
 * once, and Save writes the ticks. setAdmissionNumber must be called before the window is shown,
 * since Form_Load and the save both key on that number. The pending check and the write share one
 * transaction. Only a successful save closes the window with accept; Close rejects.
 */
#include "notices/frmClearNotices.h"

#include "app/application_title.h"
#include "app/lookups.h"
#include "app/patients.h"
#include "app/program_state.h"
#include "app/session.h"
#include "app/user_rights.h"
#include "components/current_user.h"
#include "db/connection.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace notices {

namespace {

// Boxes fill column by column: box i goes to row i % 8 and column i / 8. For example, box 10 lands
// in row 2 of column 1.
constexpr int kBoxesPerColumn = 8;

} // namespace

frmClearNotices::frmClearNotices(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmClearNotices"));
    // The window's title is a single space.
    setWindowTitle(QStringLiteral(" "));
    lblTitle =
        ui::named(new QLabel(QStringLiteral("Discharge Orders"), this), QStringLiteral("lblTitle"));
    lblSTitle = ui::named(new QLabel(QStringLiteral("Discharge Orders"), this),
                          QStringLiteral("lblSTitle"));
    QFont title = lblTitle->font();
    title.setBold(true);
    // The visible title is bold and four points larger. lblSTitle is a hidden second label with
    // the same text.
    title.setPointSize(title.pointSize() + 4);
    lblTitle->setFont(title);
    lblSTitle->hide();
    Label1 = ui::named(new QLabel(QStringLiteral("Admission #"), this), QStringLiteral("Label1"));
    txtIDNum = ui::named(new QLineEdit(this), QStringLiteral("txtIDNum"));
    Label2 =
        ui::named(new QLabel(QStringLiteral("Patient's Name"), this), QStringLiteral("Label2"));
    txtPxName = ui::named(new QLineEdit(this), QStringLiteral("txtPxName"));
    Frame1 = ui::named(new QGroupBox(this), QStringLiteral("Frame1"));
    chkCheckAll = ui::named(new QCheckBox(QStringLiteral("Departments"), Frame1),
                            QStringLiteral("chkCheckAll"));
    auto* boxes = new QGridLayout;
    // There is one box per entry of clearanceBoxes(), captioned from that table and named
    // ChkOption_i. Index i links the box, its stored field and its save argument.
    for (int i = 0; i < kClearanceBoxes; ++i) {
        ChkOption[i] =
            ui::named(new QCheckBox(QString::fromLatin1(clearanceBoxes()[i].caption), Frame1),
                      QStringLiteral("ChkOption_%1").arg(i));
        boxes->addWidget(ChkOption[i], i % kBoxesPerColumn, i / kBoxesPerColumn);
    }
    // cmdOptions[0] saves and cmdOptions[1] closes.
    const char* captions[] = {"&Save ", "&Close"};
    for (int i = 0; i < 2; ++i) {
        cmdOptions[i] = ui::named(new QPushButton(QString::fromLatin1(captions[i]), this),
                                  QStringLiteral("cmdOptions_%1").arg(i));
        cmdOptions[i]->setAutoDefault(false);
    }

    auto* patient = new QGridLayout;
    patient->addWidget(Label1, 0, 0);
    patient->addWidget(txtIDNum, 0, 1);
    patient->addWidget(Label2, 1, 0);
    patient->addWidget(txtPxName, 1, 1);
    auto* frame = new QVBoxLayout(Frame1);
    frame->addWidget(chkCheckAll);
    frame->addLayout(boxes);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOptions[0]);
    buttons->addWidget(cmdOptions[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(lblSTitle);
    layout->addLayout(patient);
    // Stretch factor 1 gives the department frame all spare height.
    layout->addWidget(Frame1, 1);
    layout->addLayout(buttons);

    connect(chkCheckAll, &QCheckBox::clicked, this,
            [this] { ui::guarded([this] { chkCheckAll_Click(); }); });
    connect(cmdOptions[0], &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdSave_Click(); }); });
    connect(cmdOptions[1], &QPushButton::clicked, this, &QDialog::reject);
}

void frmClearNotices::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Once per showing: a reload after a message would wipe the clerk's ticks.
    if (!event->spontaneous())
        ui::guarded([this] { Form_Load(); });
}

void frmClearNotices::Form_Load() {
    // The stored procedure is keyed on the admission number. If it returns no row, the name fields
    // and boxes stay as they are.
    const db::Recordset row = app::session().call(
        QStringLiteral("Billing..sp_BILLING_LoadDischargeNoticePerPatient"), {m_admissionNumber});
    if (row.eof())
        return;
    txtIDNum->setText(row.text(QStringLiteral("IDNum")));
    txtPxName->setText(row.text(QStringLiteral("PatientName")));
    // Each box is ticked when isCleared accepts its stored field, read in clearanceBoxes order.
    for (int i = 0; i < kClearanceBoxes; ++i)
        ChkOption[i]->setChecked(
            isCleared(row.field(QString::fromLatin1(clearanceBoxes()[i].field))));
}

bool frmClearNotices::IsPending() const {
    // Delegates to app::CheckPendingRequest for this admission.
    return app::CheckPendingRequest(m_admissionNumber);
}

std::array<int, kClearanceBoxes> frmClearNotices::states() const {
    // Each box becomes 1 if ticked and 0 otherwise, at the same index as its box.
    std::array<int, kClearanceBoxes> result{};
    for (int i = 0; i < kClearanceBoxes; ++i)
        result[i] = ChkOption[i]->isChecked() ? 1 : 0;
    return result;
}

void frmClearNotices::chkCheckAll_Click() {
    // Only enabled boxes follow the master tick; disabled ones keep their state. The click is
    // logged either way.
    for (QCheckBox* box : ChkOption)
        if (box->isEnabled())
            box->setChecked(chkCheckAll->isChecked());
    app::gPatients.Update_LogFile(app::gEmployeeCode, QStringLiteral("Click All Department.# ") +
                                                          txtIDNum->text() + QLatin1Char(';'));
}

void frmClearNotices::cmdSave_Click() {
    if (!app::mayProcess(app::postingRights()))
        return;
    // The outcome is returned out of the lambda so the transaction has ended before any message
    // box opens.
    enum class Outcome { Pending, Saved, Failed };
    // The pending check and the save share one transaction, so no request raised between them
    // slips past; it ends before any message shows.
    const Outcome outcome = [this] {
        db::Connection& c = app::session();
        auto tx = c.transaction();
        // A pending request returns before the write, leaving the transaction uncommitted.
        if (IsPending())
            return Outcome::Pending;
        try {
            // The busy cursor covers only the stored-procedure call.
            const ui::BusyCursor busy;
            c.call(QStringLiteral("Billing..sp_BILLING_ClearNotices"),
                   clearNoticesArguments(m_admissionNumber, app::gCurrentUser->employeecode(),
                                         states()));
            tx.commit();
            return Outcome::Saved;
        } catch (const std::exception&) {
            return Outcome::Failed;
        }
    }();
    if (outcome == Outcome::Pending) {
        ui::message(QStringLiteral("Important!"),
                    QStringLiteral("The patient has still pending requests from requesting "
                                   "stations.\nPlease contact the assigned department to process "
                                   "or revoke the request!"),
                    ui::Icon::Critical);
        return;
    }
    if (outcome == Outcome::Failed) {
        ui::message(app::applicationTitle(),
                    QStringLiteral("There was an error in saving the data!"), ui::Icon::Critical);
        return;
    }
    // Only a save that committed reaches here: it reports, writes a log row with the admission
    // number, then closes.
    ui::message(app::applicationTitle(), QStringLiteral("Data successfully saved!"),
                ui::Icon::Information);
    app::gPatients.Update_LogFile(app::gEmployeeCode, QStringLiteral("Clear Notice Saved. # ") +
                                                          txtIDNum->text() + QLatin1Char(';'));
    // Accept is the only accepted close, so the caller can tell a save from Close.
    accept();
}

} // namespace notices
