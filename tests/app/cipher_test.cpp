/*
 * These tests cover the text cipher through EncryptDecrypt. Mode "E" enciphers and "D" deciphers
 * with a key and an initial value. Each case must encipher to the expected text and decipher back
 * to the plain text.
 */
#include "app/text_cipher.h"

#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("ABCDEFGHIJKLM");
constexpr int kInitial = 0x41;

struct CipherCase {
    const char* plain;
    const char* enciphered;
};

class Cipher : public ::testing::TestWithParam<CipherCase> {};

TEST_P(Cipher, EnciphersToTheFieldsAndDeciphersBack) {
    const QString plain = QString::fromLatin1(GetParam().plain);
    const QString enciphered = QString::fromLatin1(GetParam().enciphered);
    EXPECT_EQ(app::EncryptDecrypt("E", kKey, plain, kInitial), enciphered);
    EXPECT_EQ(app::EncryptDecrypt("D", kKey, enciphered, kInitial), plain);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, Cipher,
    ::testing::Values(CipherCase{"", "41"}, CipherCase{"A", "41C3"}, CipherCase{"abc", "41E3 424"},
                      CipherCase{"1234", "41332719 9"}, CipherCase{"\x01", "41 3"},
                      // the key starts again at "N"
                      CipherCase{"ABCDEFGHIJKLMNO", "41C344C44DD758D869FB C1C243CCB59"}));

// This test uses the program's own key and its default initial value rather than kKey and
// kInitial.
TEST(CipherRoundTrip, EveryCodeFrom1To254ComesBackWithTheProgramsKey) {
    QString plain;
    for (int code = 1; code <= 254; ++code)
        plain += QChar(code);
    const QString enciphered = app::EncryptDecrypt("E", app::accessCodeKey(), plain);
    EXPECT_TRUE(enciphered.startsWith(QStringLiteral("5A")));
    // Each of the 254 characters adds two characters after a two-character head, so the length is
    // 2 + 2 × 254 = 510.
    EXPECT_EQ(enciphered.size(), 2 + 2 * 254);
    EXPECT_EQ(app::EncryptDecrypt("D", app::accessCodeKey(), enciphered), plain);
}

// The mode is case-sensitive: "e" and any other letter give an empty result instead of
// enciphering.
TEST(CipherModes, OnlyCapitalEAndDWork) {
    EXPECT_EQ(app::EncryptDecrypt("e", kKey, "A", kInitial), "");
    EXPECT_EQ(app::EncryptDecrypt("X", kKey, "A", kInitial), "");
    EXPECT_EQ(app::EncryptDecrypt("D", kKey, "", kInitial), "");
}

} // namespace
