#pragma once

#include "core/common/ZelvoraError.h"

#include <QLatin1StringView>
#include <QStringList>
#include <memory>
#include <span>

class Progress;
class Workbook;
class WorkbookContent;

// One format of workbook files: how a file of it is told by its content, the extension its files carry, and
// how it is read or why it is refused. A format is added as one row of the table and a folder of its own.
struct WorkbookFormat
{
    QLatin1StringView extension; // such as ".xlsx"
    bool (*recognises)(const WorkbookContent& content);
    // Opens a file recognised as this format; null for a format that is refused.
    std::unique_ptr<Workbook> (*open)(WorkbookContent& content, Progress* progress);
    // The message that refuses a file of a format that is not read, naming the file.
    ZelvoraError (*refusal)(const QString& path);
};

// The format that a file's content is of; null when it is of none. Throws ZelvoraError when the file begins
// as a container (a zip file) that cannot be read.
const WorkbookFormat* recognisedFormat(const WorkbookContent& content);

// The extensions of the formats read, each once: ".xls", ".xlsx", ".ods".
QStringList readableExtensions();
// The same as the messages name them, each followed by suffix: ".xls, .xlsx of .ods" (suffix "-":
// ".xls-, .xlsx- of .ods-").
QString readableExtensionsInWords(QStringView suffix = {});
// "*.xls *.xlsx *.ods", as a file dialog's filter lists them.
QString readableExtensionPatterns();
