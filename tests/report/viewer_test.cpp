/*
 * Drives the report viewer windows on a room-rates report, answering their dialogs through a
 * scripted responder. The fixture seeds three rooms in two classes and loads ListOfRoomRates.rpt.
 * showModal queues a handler for the next modal dialog and then calls ShowReport; the handler acts
 * on the open viewer, then closes it and returns Rejected so ShowReport can return. saveAs queues
 * the answer to the file dialog that the next export opens. ModelessViewer shows the same report
 * with the last ShowReport argument false, finds the visible top-level viewer, and closes every
 * viewer when the test ends.
 */
#include "report/frmReportViewer.h"
#include "report/frmReportViewervbModal.h"
#include "report/report_view.h"
#include "report/viewer_commands.h"
#include "report_fixture.h"
#include "xlsx_reader.h"

#include <QApplication>
#include <QFileDialog>
#include <QFrame>
#include <QGraphicsView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Each test starts with the seeded rooms and the report already loaded, and the responder scripted
// afresh.
class ModalViewer : public ReportTest {
protected:
    ModalViewer() {
        // Room 201 is in class A, and rooms 301 and 302 are in class D, so a tree grouped by class
        // has two top-level items and the second one is "Room Class D".
        db.execute("INSERT INTO Build_File..tbcoRoom (RoomID, RoomClassID, RoomRate) VALUES "
                   "('201', 'A', 3500), ('301', 'D', 1200), ('302', 'D', 1200)");
        service.LoadReport(clientFolder.path() + "\\ListOfRoomRates.rpt", {hospitalAddress});
    }

    // Shows the report in the modal viewer and runs `use` on it while it is open.
    void showModal(bool showGroupTree,
                   const std::function<void(report::frmReportViewervbModal&)>& use) {
        // Stays false when ShowReport never opens a modal dialog, so the EXPECT below catches a
        // viewer that was not shown modally.
        bool ran = false;
        responder.onModal([&](QDialog& dialog) {
            auto& viewer = dynamic_cast<report::frmReportViewervbModal&>(dialog);
            viewer.show();
            use(viewer);
            ran = true;
            // Closing the viewer and returning Rejected ends the scripted modal run, which lets
            // ShowReport return to the test.
            viewer.close();
            return int(QDialog::Rejected);
        });
        // The fourth argument is true here; ModelessViewer passes false for the same report.
        service.ShowReport(showGroupTree, "List of Rooms", false, true);
        EXPECT_TRUE(ran);
    }

    // Answers the next save dialog with a file, or cancels it when `path` is empty.
    void saveAs(const QString& path) {
        // `path` is captured by value because the handler runs later, when the export opens its
        // dialog, after saveAs has returned.
        responder.onModal([path](QDialog& dialog) {
            if (path.isEmpty())
                return int(QDialog::Rejected);
            // Picks the file in the dialog, then reports Accepted so the export goes ahead with
            // that path.
            static_cast<QFileDialog&>(dialog).selectFile(path);
            return int(QDialog::Accepted);
        });
    }
};

} // namespace

// The first two arguments of ShowReport become the group tree's visibility and the caption, as
// checked here.
TEST_F(ModalViewer, LoadsWithItsCaptionZoomAndGroupList) {
    showModal(true, [&](report::frmReportViewervbModal& viewer) {
        EXPECT_EQ(viewer.windowTitle(), "List of Rooms");
        EXPECT_FALSE(viewer.DirectPrint());
        EXPECT_DOUBLE_EQ(viewer.CRViewer1->zoomFactor(), 1.0); // the settings' 100 percent
        EXPECT_FALSE(viewer.CRViewer1->fitsWidth());
        QTreeWidget* groups = viewer.CRViewer1->groupTree();
        EXPECT_TRUE(groups->isVisible());
        ASSERT_EQ(groups->topLevelItemCount(), 2);
        EXPECT_EQ(groups->topLevelItem(1)->text(0), "Room Class D");
        EXPECT_EQ(viewer.commands->cmdPrint->text(), "&Print");
        EXPECT_EQ(viewer.commands->lblExcel->text(), "Export Report to Microsoft Excel Document");
    });
    // Once the modal viewer has closed, the service no longer holds a current report.
    EXPECT_EQ(service.current(), nullptr);
}

// At 420 pixels wide the page is wider than the view, so the horizontal scroll bar has a range,
// and a value at its minimum means the page's left edge is showing.
TEST_F(ModalViewer, APageWiderThanTheWindowShowsFromItsLeftEdge) {
    showModal(false, [&](report::frmReportViewervbModal& viewer) {
        viewer.resize(420, 500);
        // Lets the resize and the new layout take effect before the scroll bar is read.
        QApplication::processEvents();
        auto* pages = viewer.CRViewer1->findChild<QGraphicsView*>();
        ASSERT_NE(pages, nullptr);
        const QScrollBar* across = pages->horizontalScrollBar();
        EXPECT_GT(across->maximum(), across->minimum());
        EXPECT_EQ(across->value(), across->minimum());
        // A zoom chosen in the window keeps it there too.
        viewer.CRViewer1->setZoom("150");
        QApplication::processEvents();
        EXPECT_GT(across->maximum(), across->minimum());
        EXPECT_EQ(across->value(), across->minimum());
    });
}

// Each click on cmdMore flips the export panel between shown and hidden.
TEST_F(ModalViewer, MoreShowsAndHidesTheExportPanel) {
    showModal(false, [&](report::frmReportViewervbModal& viewer) {
        EXPECT_FALSE(viewer.CRViewer1->groupTree()->isVisible());
        EXPECT_FALSE(viewer.commands->fraMore->isVisible());
        QTest::mouseClick(viewer.commands->cmdMore, Qt::LeftButton);
        EXPECT_TRUE(viewer.commands->fraMore->isVisible());
        QTest::mouseClick(viewer.commands->cmdMore, Qt::LeftButton);
        EXPECT_FALSE(viewer.commands->fraMore->isVisible());
    });
}

// "rooms.xls" is saved as rooms.xlsx, and "rooms" with no extension gets .rtf. The third export is
// cancelled and writes nothing, so only two files remain.
TEST_F(ModalViewer, ExportsWriteTheChosenFileWithoutFurtherWords) {
    showModal(false, [&](report::frmReportViewervbModal& viewer) {
        // Calls the click handler directly to open the export panel before the export buttons are
        // used.
        viewer.commands->cmdMore_Click();
        saveAs(documentsFolder.filePath("rooms.xls"));
        QTest::mouseClick(viewer.commands->imgExcel, Qt::LeftButton);
        saveAs(documentsFolder.filePath("rooms"));
        QTest::mouseClick(viewer.commands->imgRTF, Qt::LeftButton);
        saveAs({});
        QTest::mouseClick(viewer.commands->imgExcel, Qt::LeftButton);
        EXPECT_TRUE(viewer.isVisible());
    });
    // The .xlsx must be a real workbook: its first sheet's XML is read out of the zip.
    EXPECT_EQ(documents(), QStringList({"rooms.rtf", "rooms.xlsx"}));
    EXPECT_FALSE(
        zipMember(documentsFolder.filePath("rooms.xlsx"), "xl/worksheets/sheet1.xml").isEmpty());
    // Every recorded prompt is a modal dialog, which means no message box was shown for any of the
    // exports.
    for (const auto& p : responder.prompts())
        EXPECT_EQ(p.kind, ui::Prompt::Kind::Modal) << p.text.toStdString();
}

// The chosen folder does not exist, so the export fails. Its message must name the full path, and
// the viewer must not close.
TEST_F(ModalViewer, AFailedExportNamesTheFileAndTheViewerStaysOpen) {
    const QString unwritable = documentsFolder.filePath("missing-folder/rooms.xlsx");
    showModal(false, [&](report::frmReportViewervbModal& viewer) {
        saveAs(unwritable);
        QTest::mouseClick(viewer.commands->imgExcel, Qt::LeftButton);
        EXPECT_TRUE(viewer.isVisible());
    });
    const QStringList texts = responder.texts();
    ASSERT_EQ(texts.size(), 3); // viewer, save dialog, message
    EXPECT_TRUE(texts[2].contains(unwritable)) << texts[2].toStdString();
}

// imgPrint prints and leaves the viewer open, while cmdPrint prints and closes it. With no printer
// each printout becomes a PDF in the documents folder, and the message for it names that file.
TEST_F(ModalViewer, PrintWithoutAPrinterSavesAPdfThenCloses) {
    showModal(false, [&](report::frmReportViewervbModal& viewer) {
        QTest::mouseClick(viewer.commands->imgPrint, Qt::LeftButton);
        EXPECT_TRUE(viewer.isVisible());
        QTest::mouseClick(viewer.commands->cmdPrint, Qt::LeftButton);
        EXPECT_FALSE(viewer.isVisible());
    });
    const QStringList pdfs = documents();
    ASSERT_EQ(pdfs.size(), 2); // a second printout never overwrites the first
    const QStringList texts = responder.texts();
    ASSERT_EQ(texts.size(), 3); // the viewer, then one message per printout
    // Which of the two files names the first message depends on how documents() orders them, so
    // either one is accepted.
    EXPECT_TRUE(texts[1].endsWith(documentsFolder.filePath(pdfs[0])) ||
                texts[1].endsWith(documentsFolder.filePath(pdfs[1])));
    EXPECT_NE(texts[1], texts[2]);
}

namespace {

// The viewer that does not wait, on the same report: "List of Rooms" from the toolbar.
class ModelessViewer : public ModalViewer {
protected:
    // Returns the first visible top-level frmReportViewer, or null when none is showing.
    report::frmReportViewer* show() {
        service.ShowReport(false, "List of Rooms", false, false);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<report::frmReportViewer*>(w); v && v->isVisible())
                return v;
        return nullptr;
    }
    // Closes every viewer and flushes deferred deletes, so no viewer is left for the next test to
    // find.
    ~ModelessViewer() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<report::frmReportViewer*>(w))
                v->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

// Covers the same commands as the modal tests, on the viewer that does not wait: export panel,
// Excel and RTF exports, one print that keeps it open, and one print that closes it.
TEST_F(ModelessViewer, PrintsAndExportsAsTheModalOneDoes) {
    report::frmReportViewer* viewer = show();
    ASSERT_NE(viewer, nullptr);
    report::ViewerCommands* commands = viewer->commands;
    EXPECT_TRUE(commands->cmdPrint->isVisible());
    EXPECT_EQ(commands->cmdPrint->text(), "&Print");
    EXPECT_FALSE(commands->fraMore->isVisible());
    QTest::mouseClick(commands->cmdMore, Qt::LeftButton);
    EXPECT_TRUE(commands->fraMore->isVisible());

    saveAs(documentsFolder.filePath("rooms.xls"));
    QTest::mouseClick(commands->imgExcel, Qt::LeftButton);
    saveAs(documentsFolder.filePath("rooms.rtf"));
    QTest::mouseClick(commands->imgRTF, Qt::LeftButton);
    // Prints without closing, which adds the first PDF next to rooms.xlsx and rooms.rtf.
    QTest::mouseClick(commands->imgPrint, Qt::LeftButton);
    EXPECT_TRUE(viewer->isVisible());
    const QStringList kept = documents();
    ASSERT_EQ(kept.size(), 3);
    EXPECT_EQ(kept.filter(".pdf").size(), 1);
    EXPECT_TRUE(kept.contains("rooms.xlsx") && kept.contains("rooms.rtf"));

    // The QPointer turns null if cmdPrint leads to the viewer being deleted, so the check below
    // accepts either a deleted viewer or a hidden one.
    const QPointer<report::frmReportViewer> closing(viewer);
    QTest::mouseClick(commands->cmdPrint, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull() || !closing->isVisible());
    EXPECT_EQ(documents().filter(".pdf").size(), 2);
}
