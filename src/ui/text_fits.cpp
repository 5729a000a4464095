/*
 * Checks the box's text against its column length through base::fitsColumn; longer text raises a
 * critical warning naming the limit, and returns false.
 */
#include "ui/text_fits.h"

#include "base/typed_amount.h"
#include "ui/prompts.h"

#include <QLineEdit>

namespace ui {

bool textFits(const QLineEdit& box, const QString& caption, int length) {
    if (base::fitsColumn(box.text(), length))
        return true;
    message(QStringLiteral("Warning!"), base::tooLongMessage(caption, length), Icon::Critical);
    return false;
}

} // namespace ui
