// A PDF or export whose write fails leaves nothing behind and says why; none is told as saved.
#include "report/printing.h"
#include "report/report.h"
#include "report/report_error.h"
#include "report/rich_text_writer.h"
#include "report/spreadsheet_writer.h"
#include "report/whole_file.h"
#include "report_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {

// No file of this process grows past `bytes` while it lives, as on a disk with that much room:
// the write past it is refused, the one before it is cut short.
class RoomOnTheDisk {
public:
    explicit RoomOnTheDisk(rlim_t bytes) {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_limit);
        rlimit smaller = m_limit;
        smaller.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &smaller), 0);
    }
    ~RoomOnTheDisk() {
        setrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_limit{};
    void (*m_signal)(int) = nullptr;
};

class UnsavedFiles : public ReportTest {
protected:
    UnsavedFiles() {
        for (int i = 0; i < 40; ++i)
            db.execute("INSERT INTO Build_File..tbcoRoom (RoomID, RoomClassID, RoomRate, "
                       "Description) VALUES (?, 'A', 3500, 'PRIVATE SUITE')",
                       {QString::number(200 + i)});
        service.LoadReport("\\ListOfRoomRates.rpt", {hospitalAddress});
    }

    // The ReportError `write` raises; fails the test when it raises none.
    static QString refusal(const std::function<void()>& write) {
        try {
            write();
            ADD_FAILURE() << "a write that failed passed as done";
        } catch (const report::ReportError& e) {
            return e.message();
        }
        return {};
    }
};

TEST(WhyNotWritten, TheSystemsWordsBecomeTheClerks) {
    const struct {
        int error;
        const char* why;
    } cases[] = {
        {ENOSPC, "the disk is full"},
        {EDQUOT, "the disk is full"},
        {EACCES, "the folder cannot be written"},
        {EPERM, "the folder cannot be written"},
        {EROFS, "the folder cannot be written"},
        {ENOENT, "the folder cannot be written"},
        {ENOTDIR, "the folder cannot be written"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(report::whyNotWritten(qt_error_string(c.error)), c.why) << c.error;
    EXPECT_EQ(report::whyNotWritten(qt_error_string(EIO)), qt_error_string(EIO));
}

// The disk fills part-way: the PDF is not left cut short at the disk's room, and the message
// names the file without calling it saved.
TEST_F(UnsavedFiles, APdfThatDoesNotFitIsRemovedAndNotToldAsSaved) {
    const auto rendered = service.current()->rendered(db);
    const QString whole = documentsFolder.filePath("whole.pdf");
    report::writePdf(*rendered, whole);
    const qint64 size = QFileInfo(whole).size();
    ASSERT_GT(size, 8192);
    QFile::remove(whole);

    const QString path = documentsFolder.filePath("rates.pdf");
    QString said;
    {
        const RoomOnTheDisk room(rlim_t(size / 2));
        said = refusal([&] { report::writePdf(*rendered, path); });
    }
    EXPECT_EQ(documents(), QStringList());
    EXPECT_TRUE(said.startsWith("The report was not saved to " + QDir::toNativeSeparators(path)))
        << said.toStdString();
    EXPECT_TRUE(said.contains(qt_error_string(EFBIG))) << said.toStdString();
}

// A file that was there stays as it was when its new content does not fit.
TEST_F(UnsavedFiles, AFileWrittenAgainKeepsWhatItHeldWhenTheNewDoesNotFit) {
    const QString path = documentsFolder.filePath("rates.rtf");
    report::writeWholeFile(path, "before");
    {
        const RoomOnTheDisk room(4096);
        refusal([&] { report::writeWholeFile(path, QByteArray(20000, 'x')); });
    }
    EXPECT_EQ(documents(), QStringList{"rates.rtf"});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "before");
}

// A documents folder that is not a folder one can write into: every kind of file says so.
TEST_F(UnsavedFiles, EveryKindOfFileSaysTheFolderCannotBeWritten) {
    const auto rendered = service.current()->rendered(db);
    const QString notAFolder = documentsFolder.filePath("reports");
    report::writeWholeFile(notAFolder, "a file, not a folder");
    const struct {
        const char* name;
        std::function<void(const QString&)> write;
    } writers[] = {
        {"rates.pdf", [&](const QString& p) { report::writePdf(*rendered, p); }},
        {"rates.xlsx", [&](const QString& p) { report::writeSpreadsheet(*rendered, p); }},
        {"rates.rtf", [&](const QString& p) { report::writeRichText(*rendered, p); }},
    };
    for (const auto& w : writers) {
        const QString path = notAFolder + "/" + w.name;
        const QString said = refusal([&] { w.write(path); });
        EXPECT_TRUE(said.startsWith("The report was not saved to " +
                                    QDir::toNativeSeparators(path) +
                                    ": the folder cannot be written."))
            << said.toStdString();
        EXPECT_TRUE(said.contains("system administrator")) << said.toStdString();
    }
    EXPECT_EQ(documents(), QStringList{"reports"});
}

} // namespace
