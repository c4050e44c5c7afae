#pragma once

#include "core/history/HistorySession.h"

#include <QDate>
#include <QString>
#include <memory>

struct GenerateContext;

// The collection history of a run, opened before the import, which hands it the list's mandates as the rows
// come; none when the context names no history. outputPath is empty for a check, which records nothing.
std::unique_ptr<HistorySession> openRunHistory(const GenerateContext& context, const QString& workbookPath,
    const QString& outputPath, QDate collectionDate, QDate today);
