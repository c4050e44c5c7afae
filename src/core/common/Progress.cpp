#include "core/common/Progress.h"

#include <QLocale>

QString progressText(Progress::Stage stage, qint64 done, const QLocale& locale)
{
    const auto counted = [&](const char* doing, const char* one, const char* many) {
        return QStringLiteral("%1: %2 %3")
            .arg(QLatin1String(doing), locale.toString(done), QLatin1String(done == 1 ? one : many));
    };
    switch (stage) {
    case Progress::Stage::TextsOpened:
        return counted("Excel bestand openen", "tekst", "teksten");
    case Progress::Stage::SheetRowsOpened:
        return counted("Excel bestand openen", "rij", "rijen");
    case Progress::Stage::RowsRead:
        return counted("Excel bestand lezen", "rij", "rijen");
    case Progress::Stage::TransactionsWritten:
        return counted("XML bestand schrijven", "domiciliering", "domicilieringen");
    }
    return {};
}
