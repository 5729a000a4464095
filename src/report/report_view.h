#pragma once

#include <QPrinter>
#include <QWidget>
#include <memory>

class QComboBox;
class QPrintPreviewWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace report {

class PagedDocument;
struct RenderedReport;
struct ReportSettings;

// The viewer control of both viewer windows: the report's pages with zoom, and a list of its
// groups that jumps to a group's page. It keeps its own report, whatever is opened after it.
class ReportView : public QWidget {
    Q_OBJECT
public:
    ReportView(std::shared_ptr<const RenderedReport> report, QWidget* parent = nullptr);
    ~ReportView() override;

    const RenderedReport& report() const { return *m_report; }

    // The viewer's load: zoom 1, the group list shown and usable or not, then the report
    // printed (on the settings' printer) or displayed.
    void load(bool showGroupTree, bool directPrint, const ReportSettings& settings);

    // "1" fits the page width; any other whole number is a percentage.
    void setZoom(const QString& level);
    double zoomFactor() const;
    bool fitsWidth() const;

    QTreeWidget* groupTree() const { return m_groups; }
    int pageCount() const;
    int currentPage() const;

private:
    void paintPages(QPrinter* printer);
    void showGroup(QTreeWidgetItem* item);
    void fillGroups();
    void showFromLeftEdge();

    std::shared_ptr<const RenderedReport> m_report;
    QPrinter m_printer;
    std::unique_ptr<PagedDocument> m_document;
    QComboBox* m_zoom;
    QTreeWidget* m_groups;
    QPrintPreviewWidget* m_preview;
};

} // namespace report
