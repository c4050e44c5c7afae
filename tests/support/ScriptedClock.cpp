#include "support/ScriptedClock.h"

ScriptedClock::ScriptedClock(QList<double> readings)
    : m_readings(std::move(readings))
{
}

double ScriptedClock::now() const
{
    const double reading = m_readings.at(m_next);
    if (m_next + 1 < m_readings.size())
        ++m_next;
    return reading;
}
