#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace ui {

// What a window does to the keys typed into its controls, before the controls see them.
struct KeyRules {
    // Enter in a text, date or drop-down box, a check box or an option moves the focus on as
    // Tab does.
    bool enterMovesOn = false;
    bool dropApostrophes = false;
    // Letters arrive in upper case.
    bool upperCase = false;
    // When not empty, the only printable characters taken; control keys always pass.
    QString onlyKeys;
    // When set, Esc runs it and goes no further: an entry box cancels its cell edit, and the
    // window with the lines typed so far stays open.
    std::function<void()> onEscape;

    // Set-up in a chain: KeyRules().withoutApostrophes().upperCased()
    KeyRules& movingOnWithEnter() {
        enterMovesOn = true;
        return *this;
    }
    KeyRules& withoutApostrophes() {
        dropApostrophes = true;
        return *this;
    }
    KeyRules& upperCased() {
        upperCase = true;
        return *this;
    }
    KeyRules& only(const QString& keys) {
        onlyKeys = keys;
        return *this;
    }
    KeyRules& escaping(std::function<void()> cancel) {
        onEscape = std::move(cancel);
        return *this;
    }

    // An apostrophe arrives as a back-quote.
    bool backQuoteApostrophes = false;
    KeyRules& backQuotingApostrophes() {
        backQuoteApostrophes = true;
        return *this;
    }
};

// The keys of an amount box: digits, point and signs; a pasted text is not filtered, so the
// amount parse still takes or refuses what the box holds whole.
QString amountKeys();
// The keys of a box that holds a positive amount only: digits and the point.
QString unsignedAmountKeys();

// The text that reaches the control when `typed` is typed under `rules`; nullopt drops the key.
std::optional<QString> filteredText(const KeyRules& rules, const QString& typed);

// Applies `rules` to the keys typed into `scope` and into every control inside it, whether it
// is there yet or added later. The nearest scope's rules are the ones that count, so a box can
// take other keys than its window.
void filterKeys(QWidget* scope, KeyRules rules);

// Moves the focus as Tab (forward) or Shift+Tab does, to the next control outside `scope`: a
// grid whose own cells took the Tab hands it on past its last or first cell.
void focusBeyond(QWidget* scope, bool forward);

} // namespace ui
