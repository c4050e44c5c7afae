#include "core/common/Progress.h"

#include <QLocale>

namespace {
constexpr qint64 shownEveryMs = 100;
}

ProgressPace::ProgressPace(qint64 firstShownAfterMs)
    : m_firstShownAfterMs(firstShownAfterMs)
{
    m_running.start();
}

bool ProgressPace::due()
{
    const qint64 now = m_running.elapsed();
    if (now < m_firstShownAfterMs || (m_shownAt >= 0 && now - m_shownAt < shownEveryMs))
        return false;
    m_shownAt = now;
    return true;
}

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
