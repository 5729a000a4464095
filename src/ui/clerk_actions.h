#pragma once

namespace ui {

// From now on each click, key or window the clerk closes starts a new action of the data layer
// (db::startAction): a server that went silent during one action is waited for once in it,
// and asked again at the next.
void countClerkActions();

} // namespace ui
