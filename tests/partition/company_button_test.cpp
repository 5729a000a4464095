/*
 * Drives the statement-of-accounts buttons of the in-patient workspace end to end against the demo
 * database. The fixture starts the program, logs in through a scripted login and opens admission
 * 260003. Each test then presses a button and works the modal dialogs it opens, through handlers
 * registered on the scripted responder and taken in the order the dialogs appear. The partition
 * test saves allocations for two companies in turn and checks the texts the responder records, the
 * saved row counts and the shares on the printed statement. The other tests cover itemised billing
 * through the per-item window and the per-account letter-of-authority dialog.
 */
#include "app/program_state.h"
#include "app/startup.h"
#include "app/window_registry.h"
#include "checkout_paths.h"
#include "components/login_dialog.h"
#include "data_folder.h"
#include "grid_typing.h"
#include "inpatient/frmInPatientV1.h"
#include "inpatient_workspace.h"
#include "partition/frmLOAInfo.h"
#include "partition/frmSOABreakDownPartition.h"
#include "partition/frmSOABreakdownPerItem.h"
#include "partition/partition_grids.h"
#include "report/frmReportViewervbModal.h"
#include "report/rendered_report.h"
#include "report/report_service.h"
#include "report/report_view.h"
#include "server/demo/demo_data.h"
#include "ui/column_widths.h"
#include "ui/ctlGrid.h"
#include "ui/scripted_responder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace {

using partition::frmSOABreakDownPartition;
using testkit::typeInto;

// The demo hospital started as the program starts it, with admission 260003 (billed to two
// companies and the patient) open in the in-patient workspace.
class CompanyButton : public testkit::DatabaseTest {
protected:
    void SetUp() override {
        server::demo::fillDemoData(db);
        // The partition form's factory is registered before the program starts, so the Company
        // button can create it.
        app::windows().addWindow(QStringLiteral("frmSOABreakDownPartition"), [](QWidget* p) {
            return new partition::frmSOABreakDownPartition(p);
        });
        // Answers the login dialog with an employee code and password, clicks OK and hands back
        // the dialog's result as the modal's outcome.
        responder.onModal([](QDialog& dialog) {
            auto& login = dynamic_cast<components::frmLogin&>(dialog);
            login.txtEmployeeCode->setText(QStringLiteral("1001"));
            login.txtPassword->setText(QStringLiteral("billing"));
            login.cmdOK->click();
            return login.result();
        });
        // The rest of the fixture needs a main window, so a null one stops the test here.
        mainWindow = app::Main([this] { return folder.openAnother(); });
        ASSERT_TRUE(mainWindow);
        report::service().settings().shippedFolder = testkit::reportsDir();

        // Opens admission 260003 with H000103, the account the partition form later shows as
        // primary.
        window =
            testkit::openInPatientWorkspace(QStringLiteral("260003"), QStringLiteral("H000103"));
        ASSERT_TRUE(window);
        // Clearing the responder's records means each test's texts() begins with its own dialogs.
        responder.clear();
    }

    // Closes the workspace before destroying the main window. It then makes both partition window
    // factories return nullptr and puts the report settings and the HMO, client and in-patient
    // globals back to their defaults.
    void TearDown() override {
        testkit::closeWindow(window);
        mainWindow.reset();
        app::releaseComponents();
        app::windows().addWindow(QStringLiteral("frmSOABreakDownPartition"),
                                 [](QWidget*) { return nullptr; });
        report::service().settings() = {};
        app::gHMOTabular = false;
        app::gHMOItemized = false;
        app::windows().addWindow(QStringLiteral("frmSOABreakdownPerItem"),
                                 [](QWidget*) { return nullptr; });
        app::gClientCode.clear();
        app::gInPatientOpen = false;
    }

    // Looks the Company button up by object name; the result is null if the workspace has none,
    // which the first test asserts against.
    QToolButton* company() {
        return window->findChild<QToolButton*>(QStringLiteral("cmdStatementOfAccounts_8"));
    }

    // Presses "Company"; `drive` works the partition dialog as the clerk would. Returns what
    // the statement viewer showed afterwards, if it showed.
    std::optional<report::RenderedReport>
    press(const std::function<void(frmSOABreakDownPartition&)>& drive, bool printing) {
        // printed stays empty unless the viewer handler runs, which needs printing set and the
        // viewer to open during the click.
        std::optional<report::RenderedReport> printed;
        // The first modal must be the partition form; a dynamic_cast on a reference throws
        // std::bad_cast otherwise. Showing it lets drive check visibility, and its result becomes
        // the modal's return.
        responder.onModal([drive](QDialog& dialog) {
            auto& d = dynamic_cast<frmSOABreakDownPartition&>(dialog);
            d.show();
            drive(d);
            d.hide();
            return d.result();
        });
        // printed is captured by reference, and the viewer opens inside click() below, so it is
        // filled before press returns.
        if (printing)
            responder.onModal([&printed](QDialog& dialog) {
                printed = dynamic_cast<report::frmReportViewervbModal&>(dialog).CRViewer1->report();
                return int(QDialog::Accepted);
            });
        company()->click();
        return printed;
    }

    static void choose(frmSOABreakDownPartition& d, int entry) {
        // setCurrentIndex does not emit activated, which Qt raises only for a user's choice, so
        // the signal is sent by hand for the form to react as to a clerk.
        d.cboAccount->setCurrentIndex(entry);
        emit d.cboAccount->activated(entry);
    }

    // Each opening makes new grids, and a new grid refuses its first commit.
    static void spendFirstCommits(frmSOABreakDownPartition& d) {
        // Empty text in row 1, column 1 of each grid uses up that grid's refused first commit, so
        // the shares typed afterwards take effect.
        typeInto(d.grdHospCharges, 1, 1, QString());
        typeInto(d.grdProfFee, 1, 1, QString());
    }

    // What the statement shows per particular: HMO / Company and the patient's share.
    using Shares = QMap<QString, QStringList>;
    // Keys each data line of the first section by its particular (cell 0) and keeps cells 4 and 5;
    // a repeated particular keeps only its last line.
    static Shares shares(const report::RenderedReport& r) {
        Shares lines;
        for (const report::Line& line : r.sections[0].lines)
            if (line.kind == report::LineKind::Data)
                lines[line.cells[0].text] = {line.cells[4].text, line.cells[5].text};
        return lines;
    }

    // Reads from row 1 to the end, so entry 0 is grid row 1.
    static QStringList column(ui::ctlGrid* grid, int col) {
        QStringList cells;
        for (int row = 1; row < grid->Rows(); ++row)
            cells << grid->GetText(row, col);
        return cells;
    }

    // Counts the saved allocation rows for this admission and account.
    int allocationRows(const QString& account) {
        return db
            .scalar("SELECT COUNT(*) FROM Billing..tbBillHMOCharges_Ver1 "
                    "WHERE IDNum = '260003' AND Accountnum = ?",
                    {account})
            .toInt();
    }

    ui::ScriptedResponder responder;
    std::unique_ptr<QWidget> mainWindow;
    QPointer<inpatient::frmInPatientV1> window;
};

TEST_F(CompanyButton, SplitsTheBillAmongItsPayersSavesReloadsAndPrints) {
    ASSERT_NE(company(), nullptr);
    EXPECT_TRUE(company()->isVisibleTo(window));

    // The HMO takes part of the room and most of one doctor's fee; a first total that misses
    // its guarantee is refused.
    auto printed = press(
        [](frmSOABreakDownPartition& d) {
            QStringList list;
            for (int i = 0; i < d.cboAccount->count(); ++i)
                list << d.cboAccount->itemText(i);
            // PERSONAL comes first, then the two companies: entry 1 is the HMO, C0002, and entry 2
            // the employees' account, C0001.
            EXPECT_EQ(list, QStringList({"PERSONAL", "LAGUNA MUTUAL HEALTH PLAN",
                                         "SAN ISIDRO GENERAL HOSPITAL EMPLOYEES"}));
            EXPECT_EQ(d.txtPrimaryAccountNum->text(), "H000103");
            // The hospital bill is room 5,000 + pharmacy 320 + lab 450 + ultrasound 1,850 = 7,620.
            // The professional fees are the two doctors' 15,000 + 4,000 = 19,000, as the printed
            // shares below confirm.
            EXPECT_EQ(d.txtHospitalBill->text(), "7,620.00");
            EXPECT_EQ(d.txtProfFee->text(), "19,000.00");
            // Each total box must be at least as wide as its own text needs.
            for (const QLineEdit* box : {d.txtHospitalBill, d.txtProfFee})
                EXPECT_GE(box->width(), ui::boxWidthFor(*box, box->text()))
                    << box->objectName().toStdString();
            choose(d, 1);
            EXPECT_EQ(d.txtAccountNum->text(), "C0002");
            EXPECT_EQ(d.txtPartitionAmount->text(), "10,000.00");
            // Row 1 holds the category title, so the room line sits at row 2.
            EXPECT_EQ(d.grdHospCharges->GetText(2, 1), ">>ROOM AND BOARD");
            EXPECT_EQ(d.grdProfFee->GetText(1, 8), "D003");
            spendFirstCommits(d);
            // The HMO's shares go in column 5 of the hospital grid and column 6 of the fee grid:
            // 2,000 + 7,000 = 9,000, 1,000 short of the 10,000 partition.
            typeInto(d.grdHospCharges, 2, 5, "2,000");
            typeInto(d.grdProfFee, 1, 6, "7000");
            EXPECT_EQ(d.HMOAmount->text(), "9,000.00");
            // The save is refused with the not-equal message, and the dialog stays open.
            d.optOptions[0]->click();
            EXPECT_TRUE(d.isVisible());
            // Raising the doctor to 8,000 makes 10,000 and a 0.00 balance, and the typed 2,000 now
            // shows formatted.
            typeInto(d.grdProfFee, 1, 6, "8000");
            EXPECT_EQ(d.grdHospCharges->GetText(2, 5), "2,000.00");
            EXPECT_EQ(d.HMOBalance->text(), "0.00");
            d.optOptions[0]->click();
        },
        true);
    // The recorded texts are the opened form, the refusal, the save notice and the viewer, in that
    // order.
    EXPECT_EQ(responder.texts(),
              QStringList({"frmSOABreakDownPartition",
                           "HMO Itemized Amount is not equal to the Allocated Amount. Plase verify "
                           "your entry before proceeding!",
                           "Data successfully saved!", "frmReportViewervbModal"}));
    // After the save the SOA account global names the HMO's account, with six rows stored for it.
    EXPECT_EQ(app::gSOAAccountNum, "C0002");
    EXPECT_EQ(allocationRows("C0002"), 6);
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->name, "SOA_Summarized_ColumnsHMO");
    // The HMO's share shows on its lines; the employees' account, not split yet, as a sum.
    EXPECT_EQ(shares(*printed),
              (Shares{{"ROOM AND BOARD", {"2,000.00", "3,000.00"}},
                      {"PHARMACY", {"0.00", "320.00"}},
                      {"LABORATORY", {"0.00", "450.00"}},
                      {"ULTRASOUND", {"0.00", "1,850.00"}},
                      {"DR. ANTONIO MENDOZA", {"8,000.00", "7,000.00"}},
                      {"DR. LUIS RAMOS", {"0.00", "4,000.00"}},
                      {"OR # OR-100410", {"", "-3,000.00"}},
                      {"OR # OR-100411", {"", "-1,500.00"}},
                      {"SAN ISIDRO GENERAL HOSPITAL EMPLOYEES", {"5,000.00", "-5,000.00"}}}));

    // The employees' account: the rest of the room (the HMO left 3,000 of it), the other
    // lines and the second doctor. The reopened dialog shows the HMO's saved lines locked.
    responder.clear();
    printed = press(
        [](frmSOABreakDownPartition& d) {
            // Reopening shows the HMO's saved shares in a locked column, with nothing left to
            // allocate.
            choose(d, 1);
            EXPECT_EQ(d.grdHospCharges->GetText(2, 5), "2,000.00");
            EXPECT_EQ(d.grdProfFee->GetText(1, 6), "8,000.00");
            EXPECT_TRUE(d.grdHospCharges->isColumnLocked(5));
            EXPECT_EQ(d.HMOBalance->text(), "0.00");
            // Switching to the employees' account unlocks the column for its 5,000 partition.
            choose(d, 2);
            EXPECT_EQ(d.txtAccountNum->text(), "C0001");
            EXPECT_EQ(d.txtPartitionAmount->text(), "5,000.00");
            EXPECT_FALSE(d.grdHospCharges->isColumnLocked(5));
            spendFirstCommits(d);
            // Rows 1, 3 and 5 are category rows, so the lines sit at 2, 4, 6 and 7. The shares
            // 1,000 + 320 + 450 + 1,850 + 1,380 = 5,000 leave a zero balance.
            typeInto(d.grdHospCharges, 2, 5, "1000");
            typeInto(d.grdHospCharges, 4, 5, "320");
            typeInto(d.grdHospCharges, 6, 5, "450");
            typeInto(d.grdHospCharges, 7, 5, "1,850.00");
            typeInto(d.grdProfFee, 2, 6, "1380");
            EXPECT_EQ(d.HMOBalance->text(), "0.00");
            // On saving, the form asks because only 3,000 of the room is left after the HMO's
            // 2,000 and the 1,000 typed is less. The save still completes.
            d.optOptions[0]->click();
        },
        true);
    EXPECT_EQ(responder.texts(),
              QStringList({"frmSOABreakDownPartition",
                           "There is Already an Existing Allocation for >>ROOM AND BOARD. You can "
                           "only Allocate 3000 for C0001.Do you wish to continue?",
                           "Data successfully saved!", "frmReportViewervbModal"}));
    // Each account now holds six rows; the HMO's count is unchanged by the second save.
    EXPECT_EQ(allocationRows("C0001"), 6);
    EXPECT_EQ(allocationRows("C0002"), 6);
    ASSERT_TRUE(printed);
    // The company column now sums both accounts. Room 2,000 + 1,000 = 3,000 leaves the patient
    // 2,000, and the second doctor's 1,380 leaves 4,000 - 1,380 = 2,620. The employees' summary
    // line is gone now that the account is split.
    EXPECT_EQ(shares(*printed), (Shares{{"ROOM AND BOARD", {"3,000.00", "2,000.00"}},
                                        {"PHARMACY", {"320.00", "0.00"}},
                                        {"LABORATORY", {"450.00", "0.00"}},
                                        {"ULTRASOUND", {"1,850.00", "0.00"}},
                                        {"DR. ANTONIO MENDOZA", {"8,000.00", "7,000.00"}},
                                        {"DR. LUIS RAMOS", {"1,380.00", "2,620.00"}},
                                        {"OR # OR-100410", {"", "-3,000.00"}},
                                        {"OR # OR-100411", {"", "-1,500.00"}}}));

    // The employees' lines come back saved; the window's close box prints nothing.
    responder.clear();
    printed = press(
        [](frmSOABreakDownPartition& d) {
            // The employees' saved shares come back, and the first doctor shows 0.00 for this
            // account in the locked fee column.
            choose(d, 2);
            EXPECT_EQ(column(d.grdHospCharges, 5).mid(0, 7),
                      QStringList({"", "1,000.00", "", "320.00", "", "450.00", "1,850.00"}));
            EXPECT_EQ(column(d.grdProfFee, 6), QStringList({"0.00", "1,380.00"}));
            EXPECT_TRUE(d.grdProfFee->isColumnLocked(6));
            // Closing through the close box reaches neither a save nor the viewer, so no print
            // handler was registered for this press.
            d.close();
        },
        false);
    EXPECT_FALSE(printed);
    EXPECT_EQ(responder.texts(), QStringList{"frmSOABreakDownPartition"});
    // The global still names the employees' account.
    EXPECT_EQ(app::gSOAAccountNum, "C0001");
}

// Itemised HMO billing: the button opens the per-item window with the workspace's primary
// account; after a save the detailed statement shows the account's items.
TEST_F(CompanyButton, ItemisedBillingOpensThePerItemWindowAndPrintsTheItems) {
    // With itemised billing the Company button opens the per-item window, whose factory is
    // registered here; TearDown clears both again.
    app::gHMOItemized = true;
    app::windows().addWindow(QStringLiteral("frmSOABreakdownPerItem"),
                             [](QWidget* p) { return new partition::frmSOABreakdownPerItem(p); });
    QStringList list;
    QString item;
    std::optional<report::RenderedReport> printed;
    // Records the account list and the first hospital row's item name, then prints without saving.
    responder.onModal([&](QDialog& dialog) {
        auto& d = dynamic_cast<partition::frmSOABreakdownPerItem&>(dialog);
        d.show();
        for (int i = 0; i < d.cboAccount->count(); ++i)
            list << d.cboAccount->itemText(i);
        item = d.grdHospCharges->GetText(1, partition::itemHosp::ItemName);
        d.cmdPrint->click();
        d.hide();
        return d.result();
    });
    responder.onModal([&printed](QDialog& dialog) {
        printed = dynamic_cast<report::frmReportViewervbModal&>(dialog).CRViewer1->report();
        return int(QDialog::Accepted);
    });
    company()->click();
    EXPECT_EQ(responder.texts().value(0), "frmSOABreakdownPerItem");
    EXPECT_EQ(list.value(0), "PERSONAL");
    EXPECT_FALSE(item.isEmpty());
    // Print Only saves nothing: the statement has no items.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillHMOChargesDetailed_TEMP").toInt(), 0);
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->name, "SOA_Detailed_HMO_TEMP");

    // Items saved for the account earlier, then a newer save of one of them: the statement
    // shows each item's latest share, leaving out what is 0.
    db.execute("INSERT INTO Billing..tbBillHMOChargesDetailed_TEMP (IDNum, RevenueID, ItemID, "
               "Description, HMO, Accountnum, TransDate) VALUES "
               "('260003', 'LB', 'CBC', 'CBC', 300, 'H000103', '2026-12-01 10:00:00'), "
               "('260003', 'LB', 'FBS', 'FBS', 200, 'H000103', '2026-12-01 10:00:00'), "
               "('260003', 'LB', 'CBC', 'CBC', 0, 'H000103', '2026-12-02 10:00:00'), "
               "('260003', 'LB', 'FBS', 'FBS', 999, 'C0002', '2026-12-02 10:00:00')");
    // printed is reset so this round's capture stands on its own, and two fresh handlers serve the
    // second press.
    printed.reset();
    responder.onModal([](QDialog& dialog) {
        auto& d = dynamic_cast<partition::frmSOABreakdownPerItem&>(dialog);
        d.show();
        d.cmdPrint->click();
        d.hide();
        return d.result();
    });
    responder.onModal([&printed](QDialog& dialog) {
        printed = dynamic_cast<report::frmReportViewervbModal&>(dialog).CRViewer1->report();
        return int(QDialog::Accepted);
    });
    company()->click();
    ASSERT_TRUE(printed);
    QStringList lines;
    for (const report::Line& line : printed->sections[0].lines)
        if (line.kind == report::LineKind::Data)
            lines << line.cells[1].text + "=" + line.cells[2].text;
    // On failure the joined lines are printed to show what the statement held.
    EXPECT_EQ(lines.size(), 1) << lines.join('|').toStdString();
    EXPECT_TRUE(lines.value(0).startsWith("FBS=")) << lines.join('|').toStdString();
}

// The Close/Open Account page's "Additional LOA Information": the admission's accounts, and a
// letter kept per account.
TEST_F(CompanyButton, LetterOfAuthorityPerAccountOfTheAdmission) {
    // Registers the letter-of-authority form; this test clears that factory itself at the end,
    // since TearDown does not.
    app::windows().addWindow(QStringLiteral("frmLOAInfo"),
                             [](QWidget* p) { return new partition::frmLOAInfo(p); });
    auto* button = window->findChild<QPushButton*>(QStringLiteral("cmdLOAInfo"));
    ASSERT_NE(button, nullptr);
    auto choose = [](partition::frmLOAInfo& d, int entry) {
        d.cboAccount->setCurrentIndex(entry);
        emit d.cboAccount->activated(entry);
    };
    QStringList list;
    QStringList numbers;
    // Each drive registers one handler and presses the button, so step runs while the modal is
    // open; step is copied into the handler.
    const auto drive = [&](const std::function<void(partition::frmLOAInfo&)>& step) {
        responder.onModal([&, step](QDialog& dialog) {
            auto& d = dynamic_cast<partition::frmLOAInfo&>(dialog);
            d.show();
            step(d);
            d.hide();
            return d.result();
        });
        button->click();
    };
    drive([&](partition::frmLOAInfo& d) {
        // Visits every entry to read its account number; entry 1 must be C0002, as in the
        // partition form.
        for (int i = 0; i < d.cboAccount->count(); ++i) {
            list << d.cboAccount->itemText(i);
            choose(d, i);
            numbers << d.txtAccountNum->text();
        }
        // Saves an approval number for the employees' account, entry 2.
        choose(d, 2);
        d.txtApprovalNum->setText(QStringLiteral("EMP-1"));
        d.cmdSave->click();
    });
    EXPECT_EQ(list, QStringList({"PERSONAL", "LAGUNA MUTUAL HEALTH PLAN",
                                 "SAN ISIDRO GENERAL HOSPITAL EMPLOYEES"}));
    EXPECT_EQ(numbers.value(1), "C0002");
    // A second opening saves an amount for the HMO, entry 1.
    drive([&](partition::frmLOAInfo& d) {
        choose(d, 1);
        d.txtLOAAmount->setText(QStringLiteral("2,500.00"));
        d.cmdSave->click();
    });
    QString amount, approval;
    // A third opening reads both back. Each account kept its own value, so saving one did not
    // clear the other.
    drive([&](partition::frmLOAInfo& d) {
        choose(d, 1);
        amount = d.txtLOAAmount->text();
        choose(d, 2);
        approval = d.txtApprovalNum->text();
        d.cmdClose->click();
    });
    EXPECT_EQ(amount, "2,500.00");
    EXPECT_EQ(approval, "EMP-1");
    app::windows().addWindow(QStringLiteral("frmLOAInfo"), [](QWidget*) { return nullptr; });
}

} // namespace
