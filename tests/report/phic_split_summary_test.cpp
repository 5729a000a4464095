#include "printed_words.h"
#include "report/paged_document.h"
#include "report/printing.h"
#include "report/report.h"
#include "report_fixture.h"

#include <QBuffer>
#include <QDir>
#include <QPdfWriter>

namespace {

const QString kSplitSummary = QStringLiteral("SOA_Summarized_Columns_PHIC_New_Split.rpt");

// Companies as a hospital's bills name them: long names, long words.
const QStringList kCompanies{
    "SAN ISIDRO GENERAL HOSPITAL EMPLOYEES", "LAGUNA MUTUAL HEALTH PLAN",
    "SOUTHERN TRADING CORPORATION",          "CALAMBA MANUFACTURING CORPORATION",
    "SANTA CRUZ MULTIPURPOSE COOPERATIVE",   "MAKILING RESORTS AND HOTELS INCORPORATED",
    "PROVINCIAL GOVERNMENT OF LAGUNA",       "ST. JUDE MEDICAL ASSISTANCE FOUNDATION",
    "BAY LAKESHORE TRANSPORT SERVICES",      "LOS BANOS AGRICULTURAL ENTERPRISES",
};

// Names of a real company file's length, and names of one long word each.
const QStringList kLongNames{
    "SOUTHERN LUZON MANUFACTURING CORPORATION", "INTERNATIONAL DIAGNOSTIC LABORATORY SERVICES",
    "BATANGAS RURAL FARMERS COOPERATIVE",       "METRO LAGUNA WATER AND SEWERAGE SERVICES",
    "UNITED MEDICAL DISTRIBUTORS INCORPORATED", "NATIONAL EMPLOYEES MUTUAL BENEFIT ASSOCIATION",
    "PROVINCIAL GOVERNMENT OF LAGUNA",          "ASIAN DEVELOPMENT TRANSPORT SERVICES",
    "CALAMBA MANUFACTURING CORPORATION",        "LOS BANOS AGRICULTURAL ENTERPRISES",
};
const QStringList kOneWordNames{
    "TRANSNATIONALCORP", "INTERCONTINENTALS",  "PHARMACEUTICALSINC", "AGRICULTURALCOOPS",
    "MANUFACTURINGINC",  "TELECOMMUNICATIONS", "CONSTRUCTIONSGROUP", "INTERNATIONALBANK",
    "DEVELOPMENTALCORP", "INSURANCEPROVIDERS",
};

// A bill of 100001 split among its first `payers` companies, its split work data as the split
// load leaves it: each line's charges, discount, PHIC and what the patient owes, and each
// payer's part of it on a line of its own.
class PHICSplitSummary : public ReportTest {
protected:
    struct Charge {
        int sectionNo;
        QString section;
        QString description;
        double amount, discount, phic;
        std::function<double(int payer, int payers)> share;
    };

    static QString account(int payer) {
        return QStringLiteral("C%1").arg(payer + 1, 4, 10, QLatin1Char('0'));
    }

    void split(int payers, const QStringList& companies = kCompanies) {
        db.execute("DELETE FROM Billing..tbParsAccountSlots");
        db.execute("DELETE FROM Billing..tbSOAWorkData");
        for (int k = 0; k < payers; ++k) {
            db.execute("DELETE FROM Build_File..tbcoCompany WHERE AccountNum = ?", {account(k)});
            db.execute("INSERT INTO Build_File..tbcoCompany (AccountNum, Company) VALUES (?, ?)",
                       {account(k), companies[k]});
            db.execute("INSERT INTO Billing..tbParsAccountSlots (IDNum, AccountIndex, AccountNum) "
                       "VALUES ('100001', ?, ?)",
                       {k, account(k)});
        }
        const Charge charges[] = {
            {1, "HOSPITAL CHARGES", "ROOM AND BOARD", 250000, 2094.94, 35000,
             [](int, int) { return 12345.67; }},
            {1, "HOSPITAL CHARGES", "OPERATING ROOM", 1250000, 0, 0,
             [](int k, int) { return k == 0 ? 1000000.0 : 161.11; }},
            {1, "HOSPITAL CHARGES", "PHARMACY", 86410.25, 0, 0,
             [](int k, int) { return k % 2 ? -2094.94 : 3000.0; }},
            {2, "PROFESSIONAL FEES", "DR. ANA REYES", 45000, 0, 5000,
             [](int k, int n) { return k == n - 1 ? -2575.16 : 1000.0; }},
        };
        for (const Charge& c : charges)
            charge(c, payers);
    }

    void charge(const Charge& c, int payers) {
        double shares = 0;
        for (int k = 0; k < payers; ++k) {
            shares += c.share(k, payers);
            line(c, account(k), 0, 0, 0, c.share(k, payers), 0);
        }
        line(c, QString(), c.amount, c.discount, c.phic, 0,
             c.amount - c.discount - c.phic - shares);
    }

    // Each payer's share of the whole bill on a line of its own under the payer's name, as the
    // split load writes a share not split by line: `largest` the first payer's, a little less
    // each next one's.
    void wholeBillShares(int payers, const QStringList& companies, double largest) {
        for (int k = 0; k < payers; ++k) {
            const double share = largest - k * 11111.11;
            line({4, "LESS: GUARANTORS' SHARES", companies[k], 0, 0, 0, {}}, account(k), 0, 0, 0,
                 share, -share);
        }
    }

    // The bill with seven-figure shares and an eight-figure line.
    void largeSplit(int payers, const QStringList& companies) {
        split(payers, companies);
        charge({1, "HOSPITAL CHARGES", "INTENSIVE CARE UNIT", 12345678.90, 0, 1250000,
                [](int, int) { return 0.0; }},
               payers);
        wholeBillShares(payers, companies, 2345678.90);
    }

    std::shared_ptr<const report::RenderedReport> summary(bool signedOff = false) {
        service.LoadReport(clientFolder.path() + "\\" + kSplitSummary,
                           shippedValues(kSplitSummary, {{"IDNum", "100001"},
                                                         {"PatientName", "DELA CRUZ, JUAN S"},
                                                         {"Room", "301"},
                                                         {"AdmDate", "12/01/2026"},
                                                         {"dcrDate", "12/14/2026"}}));
        if (signedOff)
            service.LoadSubreport("ReportFooter", {"100001"});
        return service.current()->rendered(db);
    }

    QString pdfOf(const report::RenderedReport& rendered) {
        const QString pdf = QDir(documentsFolder.path()).filePath(QStringLiteral("split.pdf"));
        report::writePdf(rendered, pdf);
        return pdf;
    }

    void line(const Charge& c, const QString& account, double amount, double discount, double phic,
              double hmo, double due) {
        db.execute("INSERT INTO Billing..tbSOAWorkData (IDNum, AccountNum, Source, SectionNo, "
                   "Section, Description, Amount, Discount, PHIC, HMO, Due) "
                   "VALUES ('100001', ?, 'PS', ?, ?, ?, ?, ?, ?, ?, ?)",
                   {account.isEmpty() ? QVariant() : QVariant(account), c.sectionNo, c.section,
                    c.description, amount, discount, phic, hmo, due});
    }
};

// With 4 to 10 payers, each in its own column, every amount prints whole on one line (a share of
// 1,000,000.00, a credit of -2,094.94, a subtotal of -2,575.16) and every company's name whole,
// none broken inside a word, nothing over another or past the margins; from five payers on the
// page is landscape.
TEST_F(PHICSplitSummary, EveryAmountAndCompanyNamePrintsWholeWhateverThePayers) {
    for (const int payers : {4, 5, 6, 8, 10}) {
        SCOPED_TRACE(payers);
        split(payers);
        const auto rendered = summary();
        const report::Section& body = rendered->sections[0];
        QStringList headings;
        for (const report::SectionColumn& column : body.columns)
            headings << column.heading;
        EXPECT_EQ(headings.mid(4, payers), kCompanies.mid(0, payers));
        EXPECT_EQ(rendered->page.orientation,
                  payers >= 5 ? QPageLayout::Landscape : QPageLayout::Portrait);
        testkit::expectPrintedWhole(*rendered, pdfOf(*rendered));
    }
}

// Companies of real-length names, their names also in the particulars: every word prints whole,
// the type smaller rather than a name broken inside a word.
TEST_F(PHICSplitSummary, LongNamesPrintWholeInTheParticulars) {
    for (const int payers : {8, 10}) {
        SCOPED_TRACE(payers);
        split(payers, kLongNames);
        wholeBillShares(payers, kLongNames, 234567.89);
        const auto rendered = summary();
        testkit::expectPrintedWhole(*rendered, pdfOf(*rendered));
    }
}

// Not even the smallest type holds ten payers of such names over seven-figure shares and an
// eight-figure line: the payers go on over a further page, beneath the particulars again, every
// figure and word whole.
TEST_F(PHICSplitSummary, ATableTooWideForTheSmallestTypeGoesOnOverAFurtherPage) {
    for (const QStringList* names : {&kLongNames, &kOneWordNames}) {
        SCOPED_TRACE(names->first().toStdString());
        largeSplit(10, *names);
        const auto rendered = summary();
        const QString pdf = pdfOf(*rendered);
        testkit::expectPrintedWhole(*rendered, pdf);
        QVector<int> particulars;
        for (const testkit::PrintedWord& word : testkit::printedWords(pdf))
            if (word.text == "Particulars")
                particulars << word.page;
        EXPECT_EQ(particulars, (QVector<int>{0, 1}));
    }
}

// Ten payers' rows that just fill the first page: the notes and signatory take the last rows
// with them to the next page rather than stand there alone.
TEST_F(PHICSplitSummary, TheSignOffKeepsTheLastRowsWithIt) {
    split(10, kLongNames);
    wholeBillShares(10, kLongNames, 234567.89);
    const auto pages = [this] {
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        QPdfWriter writer(&pdf);
        const auto rendered = summary();
        report::applyPageSetup(writer, rendered->page);
        return report::PagedDocument(*rendered, writer).pageCount();
    };
    // The most rows the first page holds without the sign-off.
    QString added;
    for (int n = 1; pages() == 1; ++n) {
        added = QStringLiteral("MEDICAL SUPPLIES %1").arg(n);
        charge({1, "HOSPITAL CHARGES", added, 1000, 0, 0, [](int, int) { return 10.0; }}, 10);
    }
    db.execute("DELETE FROM Billing..tbSOAWorkData WHERE Description = ?", {added});
    ASSERT_EQ(pages(), 1);

    const QVector<testkit::PrintedWord> words = testkit::printedWords(pdfOf(*summary(true)));
    QHash<QString, int> pageOf;
    for (const testkit::PrintedWord& word : words)
        pageOf.insert(word.text, word.page);
    EXPECT_EQ(words.last().page, 1);
    EXPECT_EQ(pageOf.value("Notes"), 1);
    EXPECT_EQ(pageOf.value("Grand"), 1);
}

} // namespace
