#pragma once

#include <QColor>

namespace app {

// The twelve shades of yellow the notice buttons pulse through, step 0 to 11.
QColor pulseColour(int step);

// The step both pulsing buttons share: each tick takes the colour of the current step and
// moves the step on, so with both running each button shows every second colour.
class NoticePulse {
public:
    QColor next();
    int intBlinkStep() const { return m_step; }

private:
    int m_step = 0;
};

// The pharmacy button's colour after a poll with rows: the button face turns light yellow,
// any other colour back to the button face.
QColor flipPharmacyColour(const QColor& current, const QColor& buttonFace);

} // namespace app
