#include "common/Clock.h"

#include "common/DayNumber.h"

double SystemClock::now() const { return toDayNumber(QDateTime::currentDateTime()); }
