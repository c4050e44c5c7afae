#include "gui/LogPrinting.h"

#include "core/common/ZelvoraError.h"
#include "core/platform/WholeFile.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrinter>

void printLog(const QPlainTextEdit& log, QPrinter& printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) {
        log.print(&printer);
        if (printer.printerState() == QPrinter::Error)
            throw ZelvoraError(QStringLiteral("Het analyseverslag kon niet afgedrukt worden."));
        return;
    }
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        log.print(&writer);
    }
    // The dialog has asked before an existing file is chosen.
    writeFileWhole(printer.outputFileName(), pdf.data());
}
