#pragma once

#include "db/recordset.h"
#include "lookup/search_criteria.h"

#include <QColor>
#include <QFont>
#include <functional>
#include <memory>
#include <vector>

class QTreeWidget;

namespace lookup {

struct FoundRows;
struct RowLook;

// The search's rows of one page.
using FetchPage = std::function<db::Recordset(const ListPage& page)>;

// What a search finds, fetched and handed to the list a batch at a time as the clerk moves
// down it, so that the first screen shows at once however many patients a few letters find.
// The rows keep the search's order; a sort of the list takes them all first.
class FoundPatients {
public:
    // Rows fetched and added at a time: many screens, so that scrolling seldom waits.
    static constexpr int kBatch = 500;

    // Fetches the first batch.
    FoundPatients(FetchPage fetch, const QFont& font, const QColor& windowText);
    ~FoundPatients();
    FoundPatients(const FoundPatients&) = delete;
    FoundPatients& operator=(const FoundPatients&) = delete;

    bool empty() const;
    int shown() const { return m_shown; }
    // Adds the next batch to `list`, when rows are left.
    void showMore(QTreeWidget& list);
    void showAll(QTreeWidget& list);
    // Whether the clerk at row `row`, `pageRows` rows to a screen, is near enough to the last
    // row shown that the next ones should come.
    bool nearTheEnd(int row, int pageRows) const;

private:
    int fetched() const;
    // Fetches the rows after those fetched, `rows` at most, 0 for all.
    void fetch(int rows);
    void showUpTo(QTreeWidget& list, int end);
    std::shared_ptr<const RowLook> lookFor(const QString& billingDate);

    FetchPage m_fetch;
    bool m_complete = false;
    std::shared_ptr<FoundRows> m_found;
    QFont m_font;
    QColor m_windowText;
    std::vector<std::shared_ptr<const RowLook>> m_looks;
    int m_shown = 0;
};

} // namespace lookup
