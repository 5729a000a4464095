/*
 * Maps a revenue line group to its PHIC category code: R, D and O become 1, 2 and 4, and anything
 * else, including empty text, becomes 3.
 */
#include "server/procedures/phic_categories.h"

namespace server {

QString phicCategory(const QString& lineGroup) {
    if (lineGroup == QLatin1String("R"))
        return QStringLiteral("1");
    if (lineGroup == QLatin1String("D"))
        return QStringLiteral("2");
    if (lineGroup == QLatin1String("O"))
        return QStringLiteral("4");
    return QStringLiteral("3");
}

} // namespace server
