#pragma once

#include "workspace/workspace_kind.h"

#include <QString>

namespace workspace {

// An in-patient workspace's statement period ("MM/dd/yyyy" texts), written by the report
// date-range dialog and read by the workspace's statements after the dialog closed.
class StatementPeriod {
public:
    virtual ~StatementPeriod() = default;
    virtual QString StartDate() const = 0;
    virtual void setStartDate(const QString& date) = 0;
    virtual QString EndDate() const = 0;
    virtual void setEndDate(const QString& date) = 0;
};

// The period of the open workspace of `kind`; nullptr when none is open.
StatementPeriod* openStatementPeriod(const WorkspaceKind& kind);

} // namespace workspace
