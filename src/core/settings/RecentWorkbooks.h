#pragma once

#include <QStringList>

struct TAppSettings;

// The last five workbooks, kept in the settings record (RecentWorkbook1 to RecentWorkbook5), newest first.
inline constexpr int recentWorkbookCount = 5;

// The recent workbooks, newest first, without empty ones.
QStringList recentWorkbooks(const TAppSettings& settings);
// Puts path first, once: a name of the same file further down goes, and so does the oldest beyond five.
void rememberRecentWorkbook(TAppSettings& settings, const QString& path);
// Takes path, and any name of the same file, out of the list.
void forgetRecentWorkbook(TAppSettings& settings, const QString& path);
