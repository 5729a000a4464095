/*
 * Checks base::hashPassword and base::verifyPassword: a hash verifies only the exact password it
 * was made from, each call gives a new salted argon2id encoding, and a cut, empty or other-variant
 * encoding is refused.
 */
#include "base/password_hash.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Matching is exact, with no case folding or trimming, and even the empty password hashes and
// verifies.
TEST(PasswordHash, VerifiesOnlyTheSamePassword) {
    const struct {
        const char* password;
        const char* attempt;
        bool expected;
    } cases[] = {
        {"secret", "secret", true},
        {"secret", "Secret", false},
        {"secret", "secret ", false},
        {"", "", true},
        {"", "x", false},
        {"p\xc3\xa4sswort", "p\xc3\xa4sswort", true},
        {"p\xc3\xa4sswort", "passwort", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.password << " / " << c.attempt);
        const QString encoded = base::hashPassword(QString::fromUtf8(c.password));
        EXPECT_EQ(base::verifyPassword(QString::fromUtf8(c.attempt), encoded), c.expected);
    }
}

TEST(PasswordHash, UsesArgon2idWithAFreshSalt) {
    const QString first = base::hashPassword(QStringLiteral("secret"));
    const QString second = base::hashPassword(QStringLiteral("secret"));
    EXPECT_TRUE(first.startsWith(QLatin1String("$argon2id$v=19$m=19456,t=2,p=1$")));
    // Two hashes of one password differ, which shows a new salt is drawn on each call.
    EXPECT_NE(first, second);
    // 16 salt bytes and 32 hash bytes in unpadded base64.
    const QStringList parts = first.split(u'$');
    // Splitting on $ leaves an empty part before the leading $, then variant, version, parameters,
    // salt and hash: six parts.
    ASSERT_EQ(parts.size(), 6);
    EXPECT_EQ(parts[4].size(), 22);
    EXPECT_EQ(parts[5].size(), 43);
}

TEST(PasswordHash, RejectsMalformedEncodings) {
    const QString good = base::hashPassword(QStringLiteral("secret"));
    QString otherVariant = good;
    otherVariant.replace(QLatin1String("$argon2id$"), QLatin1String("$argon2i$"));
    const QString cases[] = {
        QString(),
        QStringLiteral("secret"),
        QStringLiteral("$argon2id$v=19$m=19456,t=2,p=1$AAAA"),
        good.left(good.size() - 1),
        good.left(good.lastIndexOf(u'$')),
        otherVariant,
    };
    for (const auto& encoded : cases) {
        SCOPED_TRACE(encoded.toStdString());
        EXPECT_FALSE(base::verifyPassword(QStringLiteral("secret"), encoded));
    }
    EXPECT_TRUE(base::verifyPassword(QStringLiteral("secret"), good));
}

} // namespace
