/*
 * Lets the user pick a date range, a revenue code, a summary or detailed layout and, for client
 * KWJ, net or gross amounts, then loads, maybe exports, and shows the income report. The
 * constructor builds the widgets and wraps clicks in ui::guarded. The first show runs Form_Load
 * once to set today's dates and the defaults. The typed code is checked by cmdHelp_Click, from
 * "..." or from Enter through the event filter, which fills in the trimmed code and its
 * description. On OK, choice() reads the widgets into a RevenueChoice that selects the report
 * file, its values and its title.
 */
#include "mainmenu/frmIncomeReportDate.h"

#include "app/program_state.h"
#include "base/dates.h"
#include "components/billing.h"
#include "mainmenu/dialog_parts.h"
#include "ui/busy_cursor.h"
#include "ui/error_boundary.h"
#include "ui/named.h"
#include "ui/prompts.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mainmenu {

namespace {

// Both dates get this setup: a month/day/year display and a drop-down calendar.
QDateEdit* datePicker(QWidget* owner, const QString& name) {
    auto* picker = ui::named(new QDateEdit(owner), name);
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

} // namespace

frmIncomeReportDate::frmIncomeReportDate(QWidget* parent, soa::ReportSink& sink)
    : QDialog(parent), m_sink(sink) {
    setObjectName(QStringLiteral("frmIncomeReportDate"));
    removeTitleBar(this);
    const TitleLabels title =
        titleLabels(this, QStringLiteral("Label2_0"), QStringLiteral("Label2_1"),
                    QStringLiteral("Income Report Date"));
    Label2 = {title.title, title.shadow};
    Label1 = ui::named(new QLabel(QStringLiteral("Report Date"), this), QStringLiteral("Label1"));
    dtpReportDate = datePicker(this, QStringLiteral("dtpReportDate"));
    Label3 = ui::named(new QLabel(QStringLiteral("Ending Date:"), this), QStringLiteral("Label3"));
    dtpEndDate = datePicker(this, QStringLiteral("dtpEndDate"));

    // Box 0 holds the code choice and its fields, box 1 the layout choice, and box 2, which has no
    // title, the Net/Gross pair.
    fmeDepartment = {ui::named(new QGroupBox(QStringLiteral(" Revenue Code "), this),
                               QStringLiteral("fmeDepartment"), 0),
                     ui::named(new QGroupBox(QStringLiteral(" Report Type "), this),
                               QStringLiteral("fmeDepartment"), 1),
                     ui::named(new QGroupBox(this), QStringLiteral("fmeDepartment"), 2)};
    const char* const captions[] = {"All", "Specific", "Summary", "Detailed"};
    // Radio buttons are exclusive only among siblings, so parents are chosen by i < 2 ? 0 : 1. For
    // example, i = 2 goes into box 1. This makes All/Specific and Summary/Detailed two separate
    // choices.
    for (int i = 0; i < 4; ++i)
        optButton[i] = ui::named(
            new QRadioButton(QString::fromLatin1(captions[i]), fmeDepartment[i < 2 ? 0 : 1]),
            QStringLiteral("optButton"), i);
    txtRevenue = {ui::named(new QLineEdit(fmeDepartment[0]), QStringLiteral("txtRevenue"), 0),
                  ui::named(new QLineEdit(fmeDepartment[0]), QStringLiteral("txtRevenue"), 1)};
    cmdHelp = {ui::named(new QPushButton(QStringLiteral("..."), fmeDepartment[0]),
                         QStringLiteral("cmdHelp"), 0)};
    // This keeps "..." from becoming the default button when it has focus, so Enter still reaches
    // OK, or the event filter when the code box has focus.
    cmdHelp[0]->setAutoDefault(false);
    optNet = ui::named(new QRadioButton(QStringLiteral("Net"), fmeDepartment[2]),
                       QStringLiteral("optNet"));
    optGross = ui::named(new QRadioButton(QStringLiteral("Gross"), fmeDepartment[2]),
                         QStringLiteral("optGross"));
    // Gross is preselected. Where the Net/Gross box stays hidden, this is the value choice()
    // reads.
    optGross->setChecked(true);
    chkWTax =
        ui::named(new QCheckBox(QStringLiteral("Include W/Tax"), this), QStringLiteral("chkWTax"));
    // The box stays hidden until cmdHelp_Click accepts code 28 for client KWJ. choice() ignores it
    // while it is hidden.
    chkWTax->hide();
    cmdOptions = okCancelButtons(this, QStringLiteral("cmdOptions"));

    auto* codes = new QGridLayout(fmeDepartment[0]);
    codes->addWidget(optButton[0], 0, 0);
    codes->addWidget(optButton[1], 0, 1);
    codes->addWidget(txtRevenue[0], 1, 0);
    codes->addWidget(cmdHelp[0], 1, 1);
    codes->addWidget(txtRevenue[1], 2, 0, 1, 2);
    auto* layouts = new QHBoxLayout(fmeDepartment[1]);
    // Detailed is placed before Summary, although its index is higher.
    layouts->addWidget(optButton[3]);
    layouts->addWidget(optButton[2]);
    auto* amounts = new QHBoxLayout(fmeDepartment[2]);
    amounts->addWidget(optNet);
    amounts->addWidget(optGross);
    auto* dates = new QGridLayout;
    dates->addWidget(Label1, 0, 0);
    dates->addWidget(dtpReportDate, 0, 1);
    dates->addWidget(Label3, 1, 0);
    dates->addWidget(dtpEndDate, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkWTax);
    buttons->addStretch();
    buttons->addWidget(cmdOptions[0]);
    buttons->addWidget(cmdOptions[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title.area);
    layout->addLayout(dates);
    // The report type box sits above the revenue code box, the reverse of their indices.
    layout->addWidget(fmeDepartment[1]);
    layout->addWidget(fmeDepartment[0]);
    layout->addWidget(fmeDepartment[2]);
    layout->addLayout(buttons);

    // clicked fires only on user action, not on setChecked, so Form_Load calls optButton_Click
    // itself.
    for (int i = 0; i < 4; ++i)
        connect(optButton[i], &QRadioButton::clicked, this, [this, i] { optButton_Click(i); });
    connect(cmdHelp[0], &QPushButton::clicked, this,
            [this] { ui::guarded([this] { cmdHelp_Click(); }); });
    // The filter is installed only on the code box. eventFilter also checks that the watched
    // object is this box.
    txtRevenue[0]->installEventFilter(this);
    for (int i = 0; i < 2; ++i)
        connect(cmdOptions[i], &QPushButton::clicked, this,
                [this, i] { ui::guarded([this, i] { cmdOptions_Click(i); }); });
}

// Enter in the code box checks the code; it does not go on to OK.
bool frmIncomeReportDate::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtRevenue[0] && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded([this] { cmdHelp_Click(); });
            // Returning true consumes the key, so it never reaches the dialog, whose default
            // button is OK.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmIncomeReportDate::showEvent(QShowEvent* event) {
    // The flag keeps later shows from reloading, which would reset the user's choices.
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
        // Centring runs after the load has filled the widgets.
        centreOnScreen(this);
    }
    QDialog::showEvent(event);
}

void frmIncomeReportDate::Form_Load() {
    // Both dates start at the workstation's today, which gives a one-day range.
    const QDate today = workstationToday();
    dtpReportDate->setDate(today);
    dtpEndDate->setDate(today);
    optButton[0]->setChecked(true);
    optButton[3]->setChecked(true);
    // setChecked does not emit clicked, so this call disables the code box, its description and
    // "..." to match "All".
    optButton_Click(0);
    // Other clients keep "Gross": they always get the gross reports.
    fmeDepartment[2]->setVisible(app::gClientCode == QLatin1String("KWJ"));
}

void frmIncomeReportDate::optButton_Click(int index) {
    // Indices 2 and 3 only switch the layout, which choice() reads from the buttons directly.
    if (index > 1)
        return;
    const bool specific = index == 1;
    txtRevenue[0]->setEnabled(specific);
    txtRevenue[1]->setEnabled(specific);
    cmdHelp[0]->setEnabled(specific);
}

void frmIncomeReportDate::cmdHelp_Click() {
    components::RevenueCode& revenue = app::gBilling->clsRevenueCode;
    // On success the revenue component holds the matched RevenueID and Revenue. The ID is copied
    // back trimmed and the description as it is.
    if (revenue.ValidateBillingRevenue(txtRevenue[0]->text())) {
        txtRevenue[0]->setText(revenue.RevenueID.trimmed());
        txtRevenue[1]->setText(revenue.Revenue);
        // Once shown it stays for this opening.
        if (app::gClientCode == QLatin1String("KWJ") &&
            txtRevenue[0]->text() == QLatin1String("28"))
            chkWTax->show();
        return;
    }
    ui::message(QStringLiteral("Warning!"), QStringLiteral("Revenue Code entered is invalid!"),
                ui::Icon::Critical);
    // Clearing the box and refocusing it leaves no rejected code for OK to use.
    txtRevenue[0]->clear();
    txtRevenue[0]->setFocus();
}

RevenueChoice frmIncomeReportDate::choice() const {
    RevenueChoice c;
    c.amounts = optNet->isChecked() ? Amounts::Net : Amounts::Gross;
    // Anything other than Summary being checked is read as Detailed.
    c.layout = optButton[2]->isChecked() ? Layout::Summary : Layout::Detailed;
    c.allCodes = optButton[0]->isChecked();
    c.code = txtRevenue[0]->text();
    c.patientType = m_patientType;
    c.reportType = m_reportType;
    c.startDate = base::usDate(dtpReportDate->date());
    c.endDate = base::usDate(dtpEndDate->date());
    // The tick counts only while the box is shown, so a client whose box never appears never sends
    // it.
    c.withTax = !chkWTax->isHidden() && chkWTax->isChecked();
    return c;
}

void frmIncomeReportDate::cmdOptions_Click(int index) {
    if (index == 1) {
        // Cancel and Esc close the dialog without touching the sink.
        done(QDialog::Rejected);
        return;
    }
    const RevenueChoice c = choice();
    // The file name from revenueFile depends on the choice and the client code. It is joined to
    // gReportPath with a backslash.
    const QString path = app::gReportPath + QStringLiteral("\\") + revenueFile(c, app::gClientCode);
    soa::ReportSink& sink = m_sink;
    {
        // The busy cursor lasts only for this block, the load and the closing. It ends before the
        // export and the viewer.
        const ui::BusyCursor busy;
        sink.LoadReport(path, revenueValues(c));
        done(QDialog::Accepted);
    }
    // The export depends on two pieces of state, the client code string and the gIsClientKWJ flag.
    if (app::gClientCode == QLatin1String("QEN") || app::gIsClientKWJ)
        sink.ExportReport(path);
    // The viewer is shown after done(), so it appears with the dialog already closed.
    sink.ShowReport(false, revenueTitle(c.layout), false, true);
}

void frmIncomeReportDate::reject() {
    // Esc and closing the window take the same path as Cancel.
    cmdOptions_Click(1);
}

} // namespace mainmenu
