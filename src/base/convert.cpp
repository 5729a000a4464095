#include "base/convert.h"

#include "base/dates.h"
#include "base/decimal.h"
#include "base/money.h"
#include "base/numbers.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>
#include <limits>

namespace base {

using detail::isFloatType;
using detail::isIntegerType;

namespace {

bool isTextType(int typeId) {
    return typeId == QMetaType::QString || typeId == QMetaType::QByteArray ||
           typeId == QMetaType::QChar;
}

bool isMoney(const QVariant& value) {
    return value.metaType() == QMetaType::fromType<Money>();
}

// Saturates instead of overflowing: 3e9 gives 2147483647, -3e9 gives -2147483648 and NaN gives 0;
// callers round first, since the cast truncates.
int clampToInt(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value <= std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace

QString toText(const QVariant& value) {
    if (value.isNull())
        return QString();
    const int type = value.typeId();
    if (type == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (isFloatType(type))
        return generalNumber(value.toDouble());
    if (type == QMetaType::QDate)
        return formatDateTime(value.toDate(), QString());
    if (type == QMetaType::QDateTime)
        return formatDateTime(value.toDateTime(), QString());
    if (type == QMetaType::QTime) {
        // A fixed UTC day so no daylight-saving gap can move the time.
        const QDateTime anyDay(QDate(2000, 1, 1), value.toTime(), Qt::UTC);
        return formatDateTime(anyDay, QStringLiteral("Long Time"));
    }
    if (type == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    if (isMoney(value))
        return formatNumber(value.value<Money>(), QString());
    // Any other type, such as an integer or a QString, takes QVariant's own conversion.
    return value.toString();
}

bool toBool(const QVariant& value) {
    if (value.isNull())
        return false;
    const int type = value.typeId();
    if (type == QMetaType::Bool)
        return value.toBool();
    if (isIntegerType(type))
        return value.toDouble() != 0.0;
    if (isFloatType(type))
        return value.toDouble() != 0.0;
    if (isMoney(value))
        return !value.value<Money>().isZero();
    if (isTextType(type)) {
        const QString text = value.toString().trimmed();
        // Only "True" in any case is read as a word; any other text counts as true only when
        // toNumber gives a non-zero value.
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        return toNumber(text) != 0.0;
    }
    return false;
}

int toInt(const QVariant& value) {
    if (value.isNull())
        return 0;
    const int type = value.typeId();
    if (type == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    if (isIntegerType(type)) {
        // Unsigned types are read unsigned, so a value above the qint64 range is clamped to the
        // int maximum instead of wrapping negative first.
        if (type == QMetaType::ULongLong || type == QMetaType::ULong)
            return clampToInt(static_cast<double>(value.toULongLong()));
        return clampToInt(static_cast<double>(value.toLongLong()));
    }
    if (isMoney(value))
        return clampToInt(value.value<Money>().roundTo(0).toDouble());
    // Floating and text values are rounded to a whole number before clamping, so a double of 1e10
    // ends at 2147483647.
    if (isFloatType(type) || isTextType(type))
        return clampToInt(roundHalfEven(toDouble(value), 0));
    return 0;
}

double toDouble(const QVariant& value) {
    if (value.isNull())
        return 0.0;
    const int type = value.typeId();
    if (type == QMetaType::Bool)
        return value.toBool() ? 1.0 : 0.0;
    if (isIntegerType(type) || isFloatType(type))
        return value.toDouble();
    if (isMoney(value))
        return value.value<Money>().toDouble();
    if (isTextType(type))
        return toNumber(value.toString());
    return 0.0;
}

} // namespace base
