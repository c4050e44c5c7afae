#include "core/spreadsheet/Workbook.h"

#include "core/spreadsheet/SheetRow.h"
#include "core/spreadsheet/WorkbookContent.h"
#include "core/spreadsheet/WorkbookErrors.h"
#include "core/spreadsheet/WorkbookFormats.h"

std::unique_ptr<Workbook> Workbook::open(const QString& path, Progress* progress)
{
    return open(WorkbookFile::open(path), progress);
}

std::unique_ptr<Workbook> Workbook::open(WorkbookFile file, Progress* progress)
{
    // The content tells the format; the name may lie.
    WorkbookContent content(std::move(file));
    const WorkbookFormat* format = recognisedFormat(content);
    if (!format)
        throw notAWorkbook(content.file().path());
    if (!format->open)
        throw format->refusal(content.file().path());
    return format->open(content, progress);
}

void Workbook::readRows(qint32 position, RowSink& sink) const { sheet(position)->handRows(sink); }
