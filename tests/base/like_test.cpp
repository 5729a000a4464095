/*
 * Table-driven checks of base::like, a case-sensitive matcher. In its patterns, * matches any run,
 * ? one character and # one digit, and bracketed lists take ranges and ! for negation.
 */
#include "base/like.h"

#include <gtest/gtest.h>

namespace {

TEST(Like, MatchesLikeBasicLike) {
    // A dash first or last in a list is literal, and *, ?, # and [ inside brackets lose their
    // meaning. An empty [] matches no character and is skipped, while an unclosed or descending
    // list never matches.
    const struct {
        const char* text;
        const char* pattern;
        bool expected;
    } cases[] = {
        {"H123", "H*", true},
        {"12B", "##B", true},
        {"-101", "-*", true},
        {"abc", "A*", false}, // binary compare: case matters
        {"a", "[!b]", true},
        {"b", "[!b]", false},
        {"", "*", true},
        {"", "", true},
        {"", "?", false},
        {"abc", "", false},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"a1", "?#", true},
        {"ab", "?#", false},
        {"aXbYc", "a*b*c", true},
        {"ab", "a*c", false},
        {"aaab", "*ab", true}, // needs to back up after a false start
        {"mississippi", "*sip*", true},
        {"mississippi", "*sip", false},
        {"b", "[a-c]", true},
        {"d", "[a-c]", false},
        {"B", "[a-c]", false},
        {"x", "[a-cx-z]", true},
        {"b", "[!a-c]", false},
        {"-", "[a-]", true},
        {"-", "[-a]", true},
        {"[", "[[]", true},
        {"*", "[*]", true},
        {"x", "[*]", false},
        {"#", "[#]", true},
        {"?", "[?]", true},
        {"]", "]", true},
        {"ab", "a[]b", true},
        {"abc", "a[", false},  // unclosed list
        {"b", "[c-a]", false}, // descending range
        {"INV-0042", "INV-####", true},
        {"INV-004A", "INV-####", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" Like \"" << c.pattern << '"');
        EXPECT_EQ(base::like(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.expected);
    }
}

} // namespace
