#include "core/common/Clock.h"

#include "core/common/DayNumber.h"

double SystemClock::now() const { return toDayNumber(QDateTime::currentDateTime()); }
