/*
 * Steps 0 to 11 mirror six shades: index min(step, 11 - step) maps step 2 and step 9 both to the
 * third shade, so the pulse darkens then lightens; next wraps 11 back to 0.
 */
#include "app/notice_pulse.h"

#include <algorithm>

namespace app {

QColor pulseColour(int step) {
    static const QColor shades[] = {{255, 255, 192}, {255, 255, 128}, {255, 255, 0},
                                    {192, 192, 0},   {128, 128, 0},   {64, 64, 0}};
    return shades[std::min(step, 11 - step)];
}

QColor NoticePulse::next() {
    const QColor colour = pulseColour(m_step);
    m_step = m_step == 11 ? 0 : m_step + 1;
    return colour;
}

QColor flipPharmacyColour(const QColor& current, const QColor& buttonFace) {
    return current == buttonFace ? QColor(255, 255, 192) : buttonFace;
}

} // namespace app
