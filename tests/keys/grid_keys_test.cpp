// The grids under a real X server: what a share typed by keys and left open is stored as when
// the clerk saves, and where Tab and Shift+Tab take the focus at a grid's ends.
#include "app/program_state.h"
#include "app/window_registry.h"
#include "inpatient/inpatient_shell.h"
#include "inpatient_workspace.h"
#include "keyboard.h"
#include "partition/frmSOABreakDownPartition.h"
#include "partition/partition_grids.h"
#include "partition_editor_session.h"
#include "session_fixture.h"
#include "ui/GridEntry.h"
#include "ui/ctlGrid.h"
#include "ui/scripted_responder.h"
#include "ui/tally_grid.h"
#include "workspace/charge_entry_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace {

using partition::frmSOABreakDownPartition;
using server::demo::DemoGeneration;
namespace fee = partition::fee;

struct Generation {
    DemoGeneration data;
    const char* workspace;
};

// How the clerk presses Save: a click takes the focus out of the open cell first, Alt+S
// leaves it there.
struct SavePress {
    const char* name;
    bool click;
};

// Demo admission 260003 in the in-patient workspace: "Company" opens the partition editor, where
// the clerk splits the doctors' fees for LAGUNA MUTUAL HEALTH PLAN (10,000.00 to allocate).
class StoredShareKeys : public PartitionEditorSession,
                        public ::testing::WithParamInterface<std::tuple<Generation, SavePress>> {
protected:
    void SetUp() override {
        const Generation& generation = std::get<0>(GetParam());
        openWorkspace(generation.data, QString::fromLatin1(generation.workspace));
    }

    QString storedShare(const QString& account, const QString& doctor) {
        db::Recordset share =
            db.query("SELECT HMO FROM Billing..tbBillHMOCharges_Ver1 WHERE IDNum = '260003' "
                     "AND Accountnum = ? AND RevenueID = 'MD' AND ItemID = ? ORDER BY LineID DESC",
                     {account, doctor});
        return share.eof() ? QStringLiteral("nothing stored") : share.money("HMO").toString();
    }
};

// The clerk types the first doctor's share, Enter (a new grid refuses its first Enter), Enter
// on to the second doctor, types that share (the two make the 10,000.00) and saves without
// another key: the share stored and shown is the one typed last.
TEST_P(StoredShareKeys, TheShareLeftTypedInTheOpenCellIsTheOneStored) {
    const SavePress& save = std::get<1>(GetParam());
    QString account, doctor, doctorName, movedTo, shown;
    responder.onModal([&](QDialog& dialog) {
        auto& d = dynamic_cast<frmSOABreakDownPartition&>(dialog);
        EXPECT_TRUE(testkit::showActive(d));
        const int laguna = d.cboAccount->findText(QStringLiteral("LAGUNA MUTUAL HEALTH PLAN"));
        d.cboAccount->setCurrentIndex(laguna);
        emit d.cboAccount->activated(laguna);
        account = d.txtAccountNum->text();
        ui::ctlGrid& fees = *d.grdProfFee;
        EXPECT_EQ(fees.GetText(1, fee::Description).toStdString(), "DR. ANTONIO MENDOZA");
        doctorName = fees.GetText(2, fee::Description);
        doctor = fees.GetText(2, fee::ItemID);
        QTableWidget& cells = *fees.grid();
        QTest::mouseClick(cells.viewport(), Qt::LeftButton, {},
                          cells.visualItemRect(cells.item(1, fee::Share)).center());
        EXPECT_TRUE(testkit::press(QStringLiteral("9300 Enter Enter 700")));
        movedTo = fees.GetText(fees.Row(), fee::Description) + " / " + fees.entry()->text();
        if (save.click)
            QTest::mouseClick(d.optOptions[0], Qt::LeftButton);
        else
            testkit::press(QStringLiteral("Alt+S"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, 5000))
            << "the partition editor stayed open: " << responder.texts().join(" / ").toStdString();
        shown = fees.GetText(2, fee::Share);
        d.hide();
        return d.result();
    });
    window->findChild<QToolButton*>(QStringLiteral("cmdStatementOfAccounts_8"))->click();
    EXPECT_EQ(doctorName.toStdString(), "DR. LUIS RAMOS");
    EXPECT_EQ(movedTo.toStdString(), "DR. LUIS RAMOS / 700");
    EXPECT_TRUE(responder.texts().contains("Data successfully saved!"))
        << responder.texts().join(" / ").toStdString();
    EXPECT_EQ(storedShare(account, doctor).toStdString(), "700.00");
    EXPECT_EQ(shown.toStdString(), "700.00");
}

INSTANTIATE_TEST_SUITE_P(
    BothGenerations, StoredShareKeys,
    ::testing::Combine(::testing::Values(Generation{DemoGeneration::First, "frmInPatientV1"},
                                         Generation{DemoGeneration::Second, "frmInPatient"}),
                       ::testing::Values(SavePress{"Click", true}, SavePress{"AltS", false})),
    [](const auto& info) {
        return std::string(std::get<1>(info.param).name) +
               (std::get<0>(info.param).data == DemoGeneration::First ? "_First" : "_Second");
    });

// A charge grid's host that answers as an update-bill page with nothing posted.
class QuietEntryHost : public workspace::ChargeEntryHost {
public:
    QString billMode() const override { return workspace::updateBillMode(); }
    QString admissionNumber() const override { return QStringLiteral("260001"); }
    QString roomClassId() const override { return QStringLiteral("A"); }
    base::Money anesthesiologyFee() const override { return {}; }
    base::Money surgicalFee() const override { return {}; }
    QString roomRateText() const override { return {}; }
    void enableSave() override {}
    void showGross(const QString&) override {}
    void doctorLineEntered() override {}
};

// A grid of one kind, and how the clerk's cursor comes to its first or last cell.
struct PlacedGrid {
    QWidget* grid;
    std::function<void(bool last)> placeAt;
};

struct TabCase {
    const char* name;
    PlacedGrid (*make)(QuietEntryHost&);
};

const TabCase kTabCases[] = {
    // The partition editors' grid: the editor opens on the cell.
    {"EditableGrid",
     [](QuietEntryHost&) {
         auto* g = new ui::ctlGrid;
         g->setCols(3);
         g->setRows(3);
         return PlacedGrid{g, [g](bool last) {
                               g->setRow(last ? 2 : 1);
                               g->setCol(last ? 2 : 1);
                               g->ShowEntry();
                           }};
     }},
    // Row 0 is the header row; the shares are typed in place.
    {"TallyGrid",
     [](QuietEntryHost&) {
         auto* g = new ui::TallyGrid;
         g->setCols(3);
         g->setRows(3);
         for (int row = 0; row < 3; ++row)
             for (int col = 0; col < 3; ++col)
                 g->setText(row, col, QString::number(row * 10 + col));
         g->setEditableColumn(2);
         return PlacedGrid{g, [g](bool last) {
                               g->setRow(last ? 2 : 1);
                               g->setCol(last ? 2 : 0);
                               g->setFocus();
                           }};
     }},
    {"EntryGrid",
     [](QuietEntryHost&) {
         auto* g = new ui::GridEntry;
         g->setCols(3);
         g->setRows(3);
         g->setFixedRows(1);
         g->setFixedCols(1);
         g->SetColumnKind(1, 2);
         g->SetColumnKind(2, 2);
         return PlacedGrid{g, [g](bool last) {
                               g->setRow(last ? 2 : 1);
                               g->setCol(last ? 2 : 1);
                               g->SetFocus();
                           }};
     }},
    // Transaction Entry's grid: the box opens on the cell.
    {"TransactionEntryGrid",
     [](QuietEntryHost& host) {
         auto* g = new workspace::ChargeEntryGrid(host, {});
         return PlacedGrid{g, [g](bool last) {
                               int col = workspace::colDeptCode;
                               for (int c = col; last && c < workspace::entryColumnCount; ++c)
                                   if (!g->EntryColumnLocked[c])
                                       col = c;
                               g->setCurrentCell(last ? g->lastRow() : 1, col);
                               g->EnterCell(false);
                           }};
     }},
};

class TabKeys : public ::testing::TestWithParam<TabCase> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(testkit::requireRealDisplay());
        if (IsSkipped())
            return;
        before = new QLineEdit(&window);
        before->setObjectName("before");
        placed = GetParam().make(host);
        // Parented before the box after it: the focus chain runs in the order shown.
        placed.grid->setParent(&window);
        after = new QLineEdit(&window);
        after->setObjectName("after");
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(placed.grid);
        layout->addWidget(after);
        window.resize(900, 500);
        ASSERT_TRUE(testkit::showActive(window));
    }

    // Where the focus is after `key` was pressed with the cursor on the first or last cell.
    QString focusAfter(bool last, const char* key) {
        before->setFocus();
        placed.placeAt(last);
        QWidget* inside = QApplication::focusWidget();
        if (inside != placed.grid && !placed.grid->isAncestorOf(inside))
            return QStringLiteral("never in the grid: ") + testkit::focusName();
        testkit::press(QString::fromLatin1(key));
        QWidget* focus = QApplication::focusWidget();
        if (focus && (focus == placed.grid || placed.grid->isAncestorOf(focus)))
            return QStringLiteral("still in the grid: ") + testkit::focusName();
        return testkit::focusName();
    }

    QuietEntryHost host;
    QDialog window;
    QLineEdit* before = nullptr;
    QLineEdit* after = nullptr;
    PlacedGrid placed{};
};

TEST_P(TabKeys, TabAtTheLastCellAndShiftTabAtTheFirstLeaveTheGrid) {
    EXPECT_EQ(focusAfter(true, "Tab").toStdString(), "after");
    EXPECT_EQ(focusAfter(false, "Shift+Tab").toStdString(), "before");
}

INSTANTIATE_TEST_SUITE_P(EveryKind, TabKeys, ::testing::ValuesIn(kTabCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
