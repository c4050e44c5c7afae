/*
 * Turns the collection date into a cutoff day and words a warning when a mandate's last use falls
 * before it.
 */
#include "core/import/MandateLapse.h"

#include <QLocale>

QDate mandatesLapsedBefore(QDate collectionDate)
{
    // A day the earlier month lacks becomes its last: 29 February 2024 gives 28 February 2021.
    return collectionDate.isValid() ? collectionDate.addMonths(-36) : QDate();
}

std::optional<QString> lapseWarning(const MandateUse& use, QDate lapsedBefore)
{
    if (!lapsedBefore.isValid())
        return std::nullopt;
    if (use.lastCollection.isValid()) {
        // Use on the cutoff day itself still counts; a recorded collection decides alone, whatever
        // the signature.
        if (use.lastCollection >= lapsedBefore)
            return std::nullopt;
        return QStringLiteral(": Opgelet: mandaat laatst geïnd op %1, meer dan 36 maanden voor de "
                              "debiteerdatum; een mandaat dat 36 maanden niet gebruikt werd, vervalt.")
            .arg(QLocale().toString(use.lastCollection, QLocale::ShortFormat));
    }
    // An invalid date sorts before valid ones, so without isValid() a missing signature would
    // warn.
    if (!use.firstCollection || use.migrated || !use.signature.isValid() || use.signature >= lapsedBefore)
        return std::nullopt;
    return QStringLiteral(": Opgelet: mandaat ondertekend op %1, meer dan 36 maanden voor de "
                          "debiteerdatum; een mandaat dat 36 maanden niet gebruikt werd, vervalt.")
        .arg(QLocale().toString(use.signature, QLocale::ShortFormat));
}
