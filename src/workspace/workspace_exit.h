#pragma once

class QCloseEvent;
class QWidget;

// Every way out of a workspace (Esc, Exit, Next Patient, the close box, the next patient opened
// in its place, the program's close) ends in its close event, which asks there about the lines
// typed on its entry page.
namespace workspace {

class EntryPage;

// Closes the workspace with its frame in the window area. False when the clerk kept it, with
// its typed lines.
bool closeWorkspace(QWidget& workspace);

// A workspace's close event: accepted when its entry page holds no typed line, or the clerk
// drops them; refused otherwise, so that a later Save still posts them.
bool acceptClose(QCloseEvent& event, EntryPage& entry);

} // namespace workspace
