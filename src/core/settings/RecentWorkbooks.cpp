#include "core/settings/RecentWorkbooks.h"

#include "core/platform/FileNames.h"
#include "core/settings/AppSettings.h"

#include <array>

namespace {

using T = TAppSettings;
constexpr std::array<QString T::*, recentWorkbookCount> fields { &T::RecentWorkbook1, &T::RecentWorkbook2,
    &T::RecentWorkbook3, &T::RecentWorkbook4, &T::RecentWorkbook5 };

void keep(TAppSettings& settings, const QStringList& workbooks)
{
    for (size_t at = 0; at < fields.size(); ++at)
        settings.*fields[at] = workbooks.value(qsizetype(at));
}

QStringList without(const TAppSettings& settings, const QString& path)
{
    QStringList others = recentWorkbooks(settings);
    others.removeIf([&path](const QString& workbook) { return nameTheSameFile(workbook, path); });
    return others;
}

}

QStringList recentWorkbooks(const TAppSettings& settings)
{
    QStringList workbooks;
    for (QString T::*field : fields) {
        if (!(settings.*field).isEmpty())
            workbooks << settings.*field;
    }
    return workbooks;
}

void rememberRecentWorkbook(TAppSettings& settings, const QString& path)
{
    keep(settings, QStringList { path } + without(settings, path));
}

void forgetRecentWorkbook(TAppSettings& settings, const QString& path)
{
    keep(settings, without(settings, path));
}
