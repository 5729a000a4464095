#pragma once

#include <QObject>

class QAction;
class QMenu;

namespace outpatient {

// The out-patient workspace's report menu, popped up by action button 5. Its commands come
// with later work and say so; the workspace's load sets which entries show.
class VisitMenus : public QObject {
    Q_OBJECT
public:
    explicit VisitMenus(QObject* parent);

    QMenu* mnuReports;
    QAction* mnuRefundVoucher;
    QAction* mnuOriginalbyDept;
    QAction* mnuSOASummary3;
    QAction* mnuItemized;
    QAction* mnuPHICOptions;
    QAction* mnuPHIC;
    QAction* mnuPHICSummarySplit;
    QAction* mnuEstimatedPHIC;
};

} // namespace outpatient
