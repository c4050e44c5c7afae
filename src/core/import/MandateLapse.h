#pragma once

#include <QDate>
#include <QString>
#include <optional>

// What the 36-month rule goes by, for one row of the list.
struct MandateUse
{
    bool firstCollection = false; // FRST
    bool migrated = false; // a DOM80 number is given: signed for the former domiciliation, not for this
    QDate signature; // invalid when the row has none
    QDate lastCollection; // the mandate's last recorded collection; invalid when the history has none
};

// The day before which a mandate lapses for a collection on collectionDate: 36 months earlier. Invalid when
// there is no collection date (a list that is only checked without one).
QDate mandatesLapsedBefore(QDate collectionDate);

// A mandate not used for 36 months lapses. It counts from the mandate's last recorded collection when there
// is one, for FRST and RCUR alike (a lapsed mandate needs a new signature); without one, from the signature
// of a first collection that is not a migrated DOM80 mandate. The warning (the text after "Lijn N"), or none.
std::optional<QString> lapseWarning(const MandateUse& use, QDate lapsedBefore);
