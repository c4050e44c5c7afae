#pragma once

#include "core/common/Clock.h"

#include <QList>

// A clock for tests: gives its readings in order and then keeps giving the last one.
class ScriptedClock : public Clock
{
public:
    explicit ScriptedClock(QList<double> readings);
    double now() const override;

private:
    QList<double> m_readings;
    mutable qsizetype m_next = 0;
};
