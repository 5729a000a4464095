/*
 * Turns a typed character code into the code a text box should keep, with 0 meaning the key is
 * swallowed. The shared helpers upper-case a..z by subtracting 32, so 'b' (98) becomes 'B' (66).
 */
#include "app/key_filters.h"

namespace app {

namespace {

constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEsc = 27;

bool isLowerLetter(int key) {
    return key >= 'a' && key <= 'z';
}

int upperLetter(int key) {
    return key - ('a' - 'A');
}

} // namespace

int UpperKey(int key) {
    if (isLowerLetter(key))
        return upperLetter(key);
    if (key == '\'')
        return '`';
    return key;
}

int FilterKey(const QString& allowed, int& key) {
    if (isLowerLetter(key))
        key = upperLetter(key);
    if (key == kBackspace || key == kTab || key == kEnter || key == kEsc)
        return key;
    return allowed.contains(QChar(key)) ? key : 0;
}

int FilterSeparator(const QString& text, int key) {
    // With text "A,B", a comma gives 0. With a blank text of "  ", a space gives 0 and 'X' is
    // kept.
    if (!text.trimmed().isEmpty())
        return key == ',' && text.contains(QLatin1Char(',')) ? 0 : key;
    return key == ',' || key == ' ' ? 0 : key;
}

} // namespace app
