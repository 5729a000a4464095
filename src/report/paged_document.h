#pragma once

#include "report/band_layout.h"

class QPagedPaintDevice;

namespace report {

struct PageSetup;
struct RenderedReport;

// Gives a printer or a PDF the report's paper, orientation and margins.
void applyPageSetup(QPagedPaintDevice& device, const PageSetup& page);

// How painting on a printer ended; anything but Printed means the printout is not whole.
enum class PaintOutcome { Printed, NotOpened, PageNotStarted, NotFinished };

// The report laid out on the pages of one printer (a real one, the viewer's preview) or PDF,
// painted page by page with "Page n of m" at the foot of each.
class PagedDocument {
public:
    PagedDocument(const RenderedReport& report, QPagedPaintDevice& device);

    int pageCount() const;
    PaintOutcome paint(QPagedPaintDevice& device);
    // The page (from 1) on which the named anchor lies; 1 when there is no such anchor.
    int pageOfAnchor(const QString& anchor) const;

private:
    double m_width = 0;
    double m_footerHeight = 0;
    double m_bodyHeight = 0;
    BandLayout m_layout;
};

} // namespace report
