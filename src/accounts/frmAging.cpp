/*
 * Asks for a report period and a filter (all, one company, or one business class), then prints the
 * list of admissions. The option buttons enable the matching code box and its "..." button and
 * clear the boxes of the other filters. A code box is validated when focus leaves it, through
 * eventFilter, or when its "..." button is clicked; the lookup goes through
 * app::gBilling->clsSearch and fills in the code and the name. setReportType sets the titles and
 * the value that decides whether OK prints.
 */
#include "accounts/frmAging.h"

#include "accounts/account_report_rules.h"
#include "app/application_title.h"
#include "app/program_state.h"
#include "base/numbers.h"
#include "components/billing.h"
#include "report/report_service.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/key_filter.h"
#include "ui/named.h"
#include "ui/prompts.h"
#include "ui/shadowed_title.h"

#include <QDateEdit>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace accounts {

namespace {

// The class lookup shows this same message when it fails.
const QString kNoAccount = QStringLiteral("Account Code does not exist...");

} // namespace

frmAging::frmAging(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAging"));
    setWindowTitle(QStringLiteral("Aging Report"));
    lblTitle = ui::named(new QLabel(QStringLiteral("Aging Report"), this), "lblTitle");
    lblSTitle = ui::named(new QLabel(QStringLiteral("Aging Report"), this), "lblSTitle");
    auto* period = new QGroupBox(QStringLiteral("Report Period"), this);
    auto* periodLayout = new QGridLayout(period);
    const char* dateCaptions[] = {"Start Date ", "End Date "};
    for (int i = 0; i < 2; ++i) {
        dtpPeriod[i] = ui::named(new QDateEdit(QDate::currentDate(), period),
                                 QStringLiteral("dtpPeriod_%1").arg(i));
        dtpPeriod[i]->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        dtpPeriod[i]->setCalendarPopup(true);
        periodLayout->addWidget(new QLabel(QString::fromLatin1(dateCaptions[i])), i, 0);
        periodLayout->addWidget(dtpPeriod[i], i, 1);
    }
    auto* options = new QGroupBox(QStringLiteral("Report Options"), this);
    auto* grid = new QGridLayout(options);
    const char* optionCaptions[] = {"All", "Company", "Class"};
    for (int i = 0; i < 3; ++i) {
        optOption[i] = ui::named(new QRadioButton(QString::fromLatin1(optionCaptions[i]), options),
                                 QStringLiteral("optOption_%1").arg(i));
        grid->addWidget(optOption[i], i, 0);
        connect(optOption[i], &QRadioButton::clicked, this, [this, i] { optOption_Click(i); });
    }
    for (int i = 0; i < 2; ++i) {
        txtAccount[i] = ui::named(new QLineEdit(options), QStringLiteral("txtAccount_%1").arg(i));
        txtClass[i] = ui::named(new QLineEdit(options), QStringLiteral("txtClass_%1").arg(i));
    }
    // The second box of each pair shows the name that a lookup found, so it is read-only.
    txtAccount[1]->setReadOnly(true);
    txtClass[1]->setReadOnly(true);
    cmdFind = ui::named(new QPushButton(QStringLiteral("..."), options), "cmdFind");
    cmdClass = ui::named(new QPushButton(QStringLiteral("..."), options), "cmdClass");
    grid->addWidget(txtAccount[0], 1, 1);
    grid->addWidget(cmdFind, 1, 2);
    grid->addWidget(txtAccount[1], 1, 3);
    grid->addWidget(txtClass[0], 2, 1);
    grid->addWidget(cmdClass, 2, 2);
    grid->addWidget(txtClass[1], 2, 3);
    optOptions[0] = ui::named(new QPushButton(QStringLiteral("&OK    "), this), "optOptions_0");
    optOptions[1] = ui::named(new QPushButton(QStringLiteral("&Cancel"), this), "optOptions_1");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int i = 0; i < 2; ++i) {
        optOptions[i]->setFlat(true);
        optOptions[i]->setAutoDefault(false);
        buttons->addWidget(optOptions[i]);
        connect(optOptions[i], &QPushButton::clicked, this,
                [this, i] { ui::guarded([this, i] { optOptions_Click(i); }); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::shadowedTitle(lblTitle, lblSTitle));
    layout->addWidget(period);
    layout->addWidget(options);
    layout->addLayout(buttons);

    // Only the two code boxes are watched, so that a focus-out can validate them.
    txtAccount[0]->installEventFilter(this);
    txtClass[0]->installEventFilter(this);
    connect(cmdFind, &QPushButton::clicked, this, [this] {
        // Focus goes to the box before the lookup, which leaves the cursor there whichever way the
        // lookup ends.
        txtAccount[0]->setFocus();
        ui::guarded([this] { txtAccount_Validate(); });
    });
    connect(cmdClass, &QPushButton::clicked, this, [this] {
        txtClass[0]->setFocus();
        ui::guarded([this] { txtClass_Validate(); });
    });
    ui::filterKeys(this, ui::KeyRules().movingOnWithEnter().withoutApostrophes().upperCased());
    // setChecked does not emit clicked, so optOption_Click(0) is called directly to disable and
    // clear the code boxes.
    optOption[0]->setChecked(true);
    optOption_Click(0);
}

void frmAging::setReportType(const QString& reportType) {
    // printsAdmissionsList reads this same value when OK is clicked, so the report type set here
    // decides whether OK prints anything.
    m_reportType = reportType;
    lblTitle->setText(reportType);
    lblSTitle->setText(reportType);
    setWindowTitle(reportType);
}

// Index 0 disables both filters. Choosing a filter clears the code and name of each filter not
// chosen and moves focus into the chosen code box.
void frmAging::optOption_Click(int index) {
    const bool company = index == 1;
    const bool klass = index == 2;
    txtAccount[0]->setEnabled(company);
    cmdFind->setEnabled(company);
    txtClass[0]->setEnabled(klass);
    cmdClass->setEnabled(klass);
    if (!company) {
        txtAccount[0]->clear();
        txtAccount[1]->clear();
    }
    if (!klass) {
        txtClass[0]->clear();
        txtClass[1]->clear();
    }
    txtAccount[1]->setEnabled(company);
    txtClass[1]->setEnabled(klass);
    if (company)
        txtAccount[0]->setFocus();
    else if (klass)
        txtClass[0]->setFocus();
}

bool frmAging::txtAccount_Validate() {
    const QString text = txtAccount[0]->text();
    // Text that is numeric is accepted as typed, with no lookup and no change to the name box.
    if (base::isNumeric(text))
        return true;
    auto& search = app::gBilling->clsSearch;
    // On a match, the typed text is replaced with the code found and the name box is filled. On
    // failure, both boxes are cleared, a message is shown and focus returns to the code box.
    if (search.SearchCompany(text.trimmed())) {
        txtAccount[0]->setText(search.CompanyCode);
        txtAccount[1]->setText(search.CompanyName);
        return true;
    }
    txtAccount[0]->clear();
    txtAccount[1]->clear();
    ui::message(app::applicationTitle(), kNoAccount, ui::Icon::Critical);
    txtAccount[0]->setFocus();
    return false;
}

bool frmAging::txtClass_Validate() {
    // Unless the Class option is checked, the check passes without a lookup; unlike the account
    // check, a numeric code has no shortcut.
    if (!optOption[2]->isChecked())
        return true;
    auto& search = app::gBilling->clsSearch;
    if (search.SearchBusinessClass(txtClass[0]->text().trimmed())) {
        txtClass[0]->setText(search.BusinessClassCode);
        txtClass[1]->setText(search.BusinessClass);
        return true;
    }
    txtClass[0]->clear();
    txtClass[1]->clear();
    ui::message(app::applicationTitle(), kNoAccount, ui::Icon::Critical);
    txtClass[0]->setFocus();
    return false;
}

bool frmAging::eventFilter(QObject* watched, QEvent* event) {
    // Focus lost to another window or a pop-up is no leaving of the box.
    if (event->type() == QEvent::FocusOut && isVisible()) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // While the pointer is over Cancel, no check runs, so the dialog can be closed without a
        // valid code. Only boxes that are enabled are checked.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            !optOptions[1]->underMouse()) {
            if (watched == txtAccount[0] && txtAccount[0]->isEnabled())
                ui::guarded([this] { txtAccount_Validate(); });
            else if (watched == txtClass[0] && txtClass[0]->isEnabled())
                ui::guarded([this] { txtClass_Validate(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAging::optOptions_Click(int index) {
    if (index == 1) {
        reject();
        return;
    }
    // The period is checked against the current date, so an end date after today is refused.
    if (!isValidReportPeriod(dtpPeriod[0]->date(), dtpPeriod[1]->date(), QDate::currentDate())) {
        ui::message(app::applicationTitle(), QStringLiteral("Invalid Report Period..."),
                    ui::Icon::None);
        return;
    }
    // For any other report type, OK does nothing and the dialog stays open.
    if (!printsAdmissionsList(m_reportType))
        return;
    const AdmissionsFilter filter = optOption[1]->isChecked()   ? AdmissionsFilter::Company
                                    : optOption[2]->isChecked() ? AdmissionsFilter::Class
                                                                : AdmissionsFilter::All;
    {
        const ui::BusyCursor busy;
        // Both typed codes are passed along with the filter, and admissionsListValues picks which
        // of them to use.
        report::service().LoadReport(
            QDir(app::gReportPath).filePath(QStringLiteral("ListofAdmissions.rpt")),
            admissionsListValues(dtpPeriod[0]->date(), dtpPeriod[1]->date(), filter,
                                 txtAccount[0]->text(), txtClass[0]->text(), app::gCompanyAddress));
    }
    // The report is shown after the busy cursor's scope ends, with the report type as its title.
    // The dialog is not closed here.
    report::service().ShowReport(true, m_reportType, false, true);
}

} // namespace accounts
