#pragma once

#include "db/recordset.h"

#include <QColor>
#include <QFont>
#include <memory>
#include <vector>

class QTreeWidget;

namespace lookup {

struct FoundRows;
struct RowLook;

// What a search found, handed to the list a batch at a time as the clerk moves down it, so
// that the first screen shows at once however many patients a few letters find. The rows
// keep the search's order; a sort of the list takes them all first.
class FoundPatients {
public:
    // Rows added at a time: many screens, so that scrolling seldom waits.
    static constexpr int kBatch = 500;

    FoundPatients(db::Recordset rows, const QFont& font, const QColor& windowText);
    ~FoundPatients();
    FoundPatients(const FoundPatients&) = delete;
    FoundPatients& operator=(const FoundPatients&) = delete;

    int count() const;
    int shown() const { return m_shown; }
    // Adds the next batch to `list`, when rows are left.
    void showMore(QTreeWidget& list);
    void showAll(QTreeWidget& list);
    // Whether the clerk at row `row`, `pageRows` rows to a screen, is near enough to the last
    // row shown that the next ones should come.
    bool nearTheEnd(int row, int pageRows) const;

private:
    void showUpTo(QTreeWidget& list, int end);
    std::shared_ptr<const RowLook> lookFor(const QString& billingDate);

    std::shared_ptr<const FoundRows> m_found;
    QFont m_font;
    QColor m_windowText;
    std::vector<std::shared_ptr<const RowLook>> m_looks;
    int m_shown = 0;
};

} // namespace lookup
