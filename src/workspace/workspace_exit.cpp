#include "workspace/workspace_exit.h"

#include "workspace/entry_page.h"

#include <QCloseEvent>
#include <QMdiSubWindow>

namespace workspace {

bool closeWorkspace(QWidget& workspace) {
    // The frame passes its close on to the workspace and stays when the workspace does.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(workspace.parentWidget()))
        return frame->close();
    return workspace.close();
}

bool acceptClose(QCloseEvent& event, EntryPage& entry) {
    event.setAccepted(entry.dropTypedLines());
    return event.isAccepted();
}

} // namespace workspace
