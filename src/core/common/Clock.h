#pragma once

// The local clock, as a day number (days since 1899-12-30 00:00, the fraction the time of day).
// Injected so that tests can fix the moment of a run.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
};

class SystemClock : public Clock
{
public:
    double now() const override;
};
