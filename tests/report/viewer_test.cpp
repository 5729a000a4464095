#include "report/frmReportViewervbModal.h"
#include "report/report_view.h"
#include "report_fixture.h"
#include "xlsx_reader.h"

#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

class ModalViewer : public ReportTest {
protected:
    ModalViewer() {
        db.execute("INSERT INTO Build_File..tbcoRoom (RoomID, RoomClassID, RoomRate) VALUES "
                   "('201', 'A', 3500), ('301', 'D', 1200), ('302', 'D', 1200)");
        service.LoadReport(clientFolder.path() + "\\ListOfRoomRates.rpt", {hospitalAddress});
    }

    // Shows the report in the modal viewer and runs `use` on it while it is open.
    void showModal(bool showGroupTree,
                   const std::function<void(report::frmReportViewervbModal&)>& use) {
        bool ran = false;
        responder.onModal([&](QDialog& dialog) {
            auto& viewer = dynamic_cast<report::frmReportViewervbModal&>(dialog);
            viewer.show();
            use(viewer);
            ran = true;
            viewer.close();
            return int(QDialog::Rejected);
        });
        service.ShowReport(showGroupTree, "List of Rooms", false, true);
        EXPECT_TRUE(ran);
    }

    // Answers the next save dialog with a file, or cancels it when `path` is empty.
    void saveAs(const QString& path) {
        responder.onModal([path](QDialog& dialog) {
            if (path.isEmpty())
                return int(QDialog::Rejected);
            static_cast<QFileDialog&>(dialog).selectFile(path);
            return int(QDialog::Accepted);
        });
    }
};

} // namespace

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
        EXPECT_EQ(viewer.cmdPrint->text(), "&Print");
        EXPECT_EQ(viewer.lblExcel->text(), "Export Report to Microsoft Excel Document");
    });
    EXPECT_EQ(service.current(), nullptr);
}

TEST_F(ModalViewer, MoreShowsAndHidesTheExportPanel) {
    showModal(false, [&](report::frmReportViewervbModal& viewer) {
        EXPECT_FALSE(viewer.CRViewer1->groupTree()->isVisible());
        EXPECT_FALSE(viewer.fraMore->isVisible());
        QTest::mouseClick(viewer.cmdMore, Qt::LeftButton);
        EXPECT_TRUE(viewer.fraMore->isVisible());
        QTest::mouseClick(viewer.cmdMore, Qt::LeftButton);
        EXPECT_FALSE(viewer.fraMore->isVisible());
    });
}

TEST_F(ModalViewer, ExportsWriteTheChosenFileWithoutFurtherWords) {
    showModal(false, [&](report::frmReportViewervbModal& viewer) {
        viewer.cmdMore_Click();
        saveAs(documentsFolder.filePath("rooms.xls"));
        QTest::mouseClick(viewer.imgExcel, Qt::LeftButton);
        saveAs(documentsFolder.filePath("rooms"));
        QTest::mouseClick(viewer.imgRTF, Qt::LeftButton);
        saveAs({});
        QTest::mouseClick(viewer.imgExcel, Qt::LeftButton);
        EXPECT_TRUE(viewer.isVisible());
    });
    EXPECT_EQ(documents(), QStringList({"rooms.rtf", "rooms.xlsx"}));
    EXPECT_FALSE(
        zipMember(documentsFolder.filePath("rooms.xlsx"), "xl/worksheets/sheet1.xml").isEmpty());
    for (const auto& p : responder.prompts())
        EXPECT_EQ(p.kind, ui::Prompt::Kind::Modal) << p.text.toStdString();
}

TEST_F(ModalViewer, AFailedExportNamesTheFileAndTheViewerStaysOpen) {
    const QString unwritable = documentsFolder.filePath("missing-folder/rooms.xlsx");
    showModal(false, [&](report::frmReportViewervbModal& viewer) {
        saveAs(unwritable);
        QTest::mouseClick(viewer.imgExcel, Qt::LeftButton);
        EXPECT_TRUE(viewer.isVisible());
    });
    const QStringList texts = responder.texts();
    ASSERT_EQ(texts.size(), 3); // viewer, save dialog, message
    EXPECT_TRUE(texts[2].contains(unwritable)) << texts[2].toStdString();
}

TEST_F(ModalViewer, PrintWithoutAPrinterSavesAPdfThenCloses) {
    showModal(false, [&](report::frmReportViewervbModal& viewer) {
        QTest::mouseClick(viewer.imgPrint, Qt::LeftButton);
        EXPECT_TRUE(viewer.isVisible());
        QTest::mouseClick(viewer.cmdPrint, Qt::LeftButton);
        EXPECT_FALSE(viewer.isVisible());
    });
    const QStringList pdfs = documents();
    ASSERT_EQ(pdfs.size(), 2); // a second printout never overwrites the first
    const QStringList texts = responder.texts();
    ASSERT_EQ(texts.size(), 3); // the viewer, then one message per printout
    EXPECT_TRUE(texts[1].endsWith(documentsFolder.filePath(pdfs[0])) ||
                texts[1].endsWith(documentsFolder.filePath(pdfs[1])));
    EXPECT_NE(texts[1], texts[2]);
}
