// The second generation's partition editor under a real X server: where a refusal leaves the
// focus, and how the window closes with a refused share still open.
#include "partition/partition_grids.h"
#include "partition_editor_session.h"
#include "ui/ctlGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

using partition::frmSOABreakDownPartition;
using server::demo::DemoGeneration;
namespace fee = partition::fee;

// Demo admission 260003 in the second generation's workspace: "Company" opens the partition
// editor on LAGUNA MUTUAL HEALTH PLAN (10,000.00 to allocate), whose first doctor's share cell
// the clerk clicks.
class RefusalFocus : public PartitionEditorSession {
protected:
    void SetUp() override {
        openWorkspace(DemoGeneration::Second, QStringLiteral("frmInPatient"));
    }

    // Opens the editor, clicks the first doctor's share cell and runs `drive` on it; the editor
    // is hidden afterwards if it is still open.
    void inEditor(const std::function<void(frmSOABreakDownPartition&)>& drive) {
        bool opened = false;
        responder.onModal([&](QDialog& dialog) {
            auto& d = dynamic_cast<frmSOABreakDownPartition&>(dialog);
            opened = true;
            EXPECT_TRUE(testkit::showActive(d));
            const int laguna = d.cboAccount->findText(QStringLiteral("LAGUNA MUTUAL HEALTH PLAN"));
            d.cboAccount->setCurrentIndex(laguna);
            emit d.cboAccount->activated(laguna);
            QTableWidget& cells = *d.grdProfFee->grid();
            QTest::mouseClick(cells.viewport(), Qt::LeftButton, {},
                              cells.visualItemRect(cells.item(1, fee::Share)).center());
            responder.clear();
            drive(d);
            const int result = d.result();
            d.hide();
            return result;
        });
        window->findChild<QToolButton*>(QStringLiteral("cmdStatementOfAccounts_8"))->click();
        EXPECT_TRUE(opened);
    }
};

// Alt+S refused because the share does not make the allocated amount: the focus stays in the
// share cell, so the share typed next replaces it there and the next Alt+S saves it.
TEST_F(RefusalFocus, ARefusedSaveLeavesTheFocusInTheShareCell) {
    inEditor([&](frmSOABreakDownPartition& d) {
        ui::ctlGrid& fees = *d.grdProfFee;
        ASSERT_TRUE(testkit::press(QStringLiteral("9300 Alt+S")));
        EXPECT_EQ(responder.texts(),
                  QStringList{"HMO Itemized Amount is not equal to the Allocated Amount. Plase "
                              "verify your entry before proceeding!"});
        EXPECT_TRUE(d.isVisible());
        const QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus, fees.entry())
            << testkit::focusName().toStdString() << " in "
            << (focus && focus->parentWidget() ? focus->parentWidget()->objectName().toStdString()
                                               : std::string("-"));
        EXPECT_EQ(fees.Row(), 1);
        EXPECT_EQ(fees.Col(), int(fee::Share));
        responder.clear();
        ASSERT_TRUE(testkit::press(QStringLiteral("10000 Alt+S")));
        EXPECT_EQ(responder.texts(), QStringList{"Data successfully saved!"});
        EXPECT_FALSE(d.isVisible());
    });
}

// A share over the doctor's fee is refused and stays open in its cell: Close asks before it drops
// what was typed; No keeps the clerk in the cell with it, Yes closes. The window's close box
// does the same. Nothing is stored either way.
TEST_F(RefusalFocus, CloseAsksBeforeDroppingARefusedShareThenCloses) {
    const QString discard = QStringLiteral("Discard the share typed in the open cell?");
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Close");
        inEditor([&](frmSOABreakDownPartition& d) {
            ui::ctlGrid& fees = *d.grdProfFee;
            ASSERT_TRUE(testkit::press(QStringLiteral("99999 Enter Enter")));
            ASSERT_EQ(responder.prompts().size(), 1) << responder.texts().join(" / ").toStdString();
            EXPECT_EQ(QApplication::focusWidget(), fees.entry());
            responder.clear();
            const auto close = [&] {
                if (closeBox)
                    d.close();
                else
                    QTest::mouseClick(d.optOptionsCancel, Qt::LeftButton);
            };
            responder.answer(ui::Answer::No);
            close();
            EXPECT_EQ(responder.texts(), QStringList{discard});
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), fees.entry());
            EXPECT_EQ(fees.entry()->text().toStdString(), "99999");
            responder.clear();
            responder.answer(ui::Answer::Yes);
            close();
            EXPECT_EQ(responder.texts(), QStringList{discard});
            EXPECT_FALSE(d.isVisible());
            EXPECT_EQ(d.result(), int(QDialog::Rejected));
        });
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Billing..tbBillHMOCharges_Ver1 WHERE IDNum = "
                            "'260003' AND HMO = 99999")
                      .toInt(),
                  0);
    }
}

// The clerk empties the Secondary Account box and clicks back into the share cell: an empty box
// names no account, so leaving it opens no company list and says nothing, and the cell takes
// the click.
TEST_F(RefusalFocus, AnEmptySecondaryAccountIsNotCheckedOnTheWayOut) {
    inEditor([&](frmSOABreakDownPartition& d) {
        ASSERT_TRUE(d.txtAccount->isEnabled());
        bool listShown = false;
        responder.onModal([&](QDialog&) {
            listShown = true;
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(d.txtAccount, Qt::LeftButton);
        d.txtAccount->selectAll();
        ASSERT_TRUE(testkit::press(QStringLiteral("Backspace")));
        ASSERT_EQ(d.txtAccount->text(), QString());
        QTableWidget& cells = *d.grdProfFee->grid();
        QTest::mouseClick(cells.viewport(), Qt::LeftButton, {},
                          cells.visualItemRect(cells.item(1, fee::Share)).center());
        EXPECT_FALSE(listShown);
        EXPECT_TRUE(responder.prompts().isEmpty()) << responder.texts().join(" / ").toStdString();
        EXPECT_EQ(QApplication::focusWidget(), d.grdProfFee->entry());
        QTest::mouseClick(d.optOptionsCancel, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
}

} // namespace
