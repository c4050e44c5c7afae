#include "core/common/Progress.h"

#include <QLocale>

QString progressText(Progress::Stage stage, qint64 done, const QLocale& locale)
{
    const QString count = locale.toString(done);
    const bool one = done == 1;
    switch (stage) {
    case Progress::Stage::TextsOpened:
        return QStringLiteral("Excel bestand openen: %1 %2").arg(count, one ? u"tekst"_qs : u"teksten"_qs);
    case Progress::Stage::SheetRowsOpened:
        return QStringLiteral("Excel bestand openen: %1 %2").arg(count, one ? u"rij"_qs : u"rijen"_qs);
    case Progress::Stage::RowsRead:
        return QStringLiteral("Excel bestand lezen: %1 %2").arg(count, one ? u"rij"_qs : u"rijen"_qs);
    case Progress::Stage::TransactionsWritten:
        return QStringLiteral("XML bestand schrijven: %1 %2")
            .arg(count, one ? u"domiciliering"_qs : u"domicilieringen"_qs);
    }
    return {};
}
