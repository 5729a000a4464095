/*
 * Enciphers text as a chain. Each output value is the plain code plus the previous output value,
 * mod 255, XORed with the next key byte, written as two hex characters. Deciphering undoes the
 * XOR, then subtracts the previous cipher value with wrap-around.
 */
#include "app/text_cipher.h"

#include <QByteArray>

namespace app {

namespace {

// Each character in turn uses the next key character, starting again after the last one.
class KeyStream {
public:
    explicit KeyStream(const QString& key) : m_key(key.toLatin1()) {}
    int next() {
        if (m_key.isEmpty())
            return 0;
        return static_cast<unsigned char>(m_key.at(m_position++ % m_key.size()));
    }

private:
    QByteArray m_key;
    int m_position = 0;
};

QString field(int value) {
    return QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char(' '));
}

int hexValue(QString digits) {
    // Drops the blank that pads values under 16, e.g. " F" reads as 15; a pair that is not hex
    // reads as 0.
    digits.remove(QLatin1Char(' '));
    bool ok = false;
    const int value = digits.toInt(&ok, 16);
    return ok ? value : 0;
}

QString encipher(const QString& key, const QString& text, int initialValue) {
    KeyStream keys(key);
    QString out = field(initialValue);
    int previous = initialValue;
    for (const char ch : text.toLatin1()) {
        // With previous 200 and plain code 100: (100+200) % 255 = 45, then XORed with the key
        // byte.
        const int value = ((static_cast<unsigned char>(ch) + previous) % 255) ^ keys.next();
        out += field(value);
        previous = value;
    }
    return out;
}

QString decipher(const QString& key, const QString& text) {
    KeyStream keys(key);
    QByteArray out;
    int previous = hexValue(text.left(2));
    for (int i = 2; i < text.size(); i += 2) {
        const int value = hexValue(text.mid(i, 2));
        const int x = value ^ keys.next();
        // Undoes the mod 255. With 45 after XOR and previous 200, 45 <= 200, so 45 + 255 - 200 =
        // 100.
        out += char(x <= previous ? x + 255 - previous : x - previous);
        previous = value;
    }
    return QString::fromLatin1(out);
}

} // namespace

QString EncryptDecrypt(const QString& mode, const QString& key, const QString& text,
                       int initialValue) {
    if (mode == QLatin1String("E"))
        return encipher(key, text, initialValue);
    if (mode == QLatin1String("D"))
        return decipher(key, text);
    return QString();
}

} // namespace app
