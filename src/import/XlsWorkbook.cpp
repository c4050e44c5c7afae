#include "import/XlsWorkbook.h"

#include "common/ZelvoraError.h"
#include "import/BiffRecordReader.h"
#include "import/XlsGlobals.h"
#include "import/XlsWorksheet.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>

namespace {
struct GObjectUnref
{
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T> using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

QString quoted(const QString& path)
{
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

ZelvoraError unreadable(const QString& path, const BiffFormatError& error)
{
    switch (error.reason()) {
    case BiffFormatError::Reason::Encrypted:
        return ZelvoraError(QStringLiteral("The workbook %1 is protected with a password and cannot be read. "
                                           "Save it without a password and try again.")
                                .arg(quoted(path)));
    case BiffFormatError::Reason::OlderThanBiff8:
        return ZelvoraError(QStringLiteral("The workbook %1 is in a format older than Excel 97 and cannot be "
                                           "read. Save it as an Excel 97-2003 workbook (.xls) and try again.")
                                .arg(quoted(path)));
    case BiffFormatError::Reason::Damaged:
        break;
    }
    return ZelvoraError(
        QStringLiteral("The workbook %1 is damaged or incomplete and cannot be read.").arg(quoted(path)));
}

// Stream names in a compound file compare without regard to case.
GsfInput* childNamed(GsfInfile* container, const char* name)
{
    for (int i = 0; i < gsf_infile_num_children(container); ++i) {
        if (QByteArray(gsf_infile_name_by_index(container, i)).compare(name, Qt::CaseInsensitive) == 0)
            return gsf_infile_child_by_index(container, i);
    }
    return nullptr;
}

class XlsWorkbook : public Workbook
{
public:
    XlsWorkbook(QString path, GObjectPtr<GsfInfile> container, GObjectPtr<GsfInput> stream)
        : m_path(std::move(path))
        , m_container(std::move(container))
        , m_stream(std::move(stream))
        , m_reader(m_stream.get())
    {
        try {
            m_globals = readXlsGlobals(m_reader);
        } catch (const BiffFormatError& error) {
            throw unreadable(m_path, error);
        }
    }

    std::unique_ptr<Worksheet> sheet(qint32 position) const override
    {
        if (position < 1 || size_t(position) > m_globals.sheets.size())
            throw ZelvoraError(QStringLiteral("The workbook %1 has no sheet at position %2.")
                                   .arg(quoted(m_path))
                                   .arg(position));
        const XlsGlobals::Sheet& entry = m_globals.sheets[size_t(position) - 1];
        std::unique_ptr<Worksheet> sheet;
        if (entry.type == XlsGlobals::Sheet::Worksheet) {
            try {
                m_reader.seek(entry.offset);
                sheet = readXlsWorksheet(m_reader, m_globals);
            } catch (const BiffFormatError& error) {
                throw unreadable(m_path, error);
            }
        }
        if (!sheet)
            throw ZelvoraError(QStringLiteral("Sheet %1 of the workbook %2 is not a worksheet.")
                                   .arg(position)
                                   .arg(quoted(m_path)));
        return sheet;
    }

private:
    QString m_path;
    GObjectPtr<GsfInfile> m_container;
    GObjectPtr<GsfInput> m_stream;
    mutable BiffRecordReader m_reader;
    XlsGlobals m_globals;
};
}

std::unique_ptr<Workbook> openXlsWorkbook(const QString& path)
{
    static const bool initialised = (gsf_init(), true);
    Q_UNUSED(initialised);

    const QByteArray name = QFile::encodeName(path);
    FILE* handle = std::fopen(name.constData(), "rb");
    if (!handle)
        throw ZelvoraError(
            QStringLiteral("The workbook %1 cannot be opened: %2").arg(quoted(path), qt_error_string(errno)));
    // Not kept open: the input closes the handle when it goes.
    GObjectPtr<GsfInput> file(gsf_input_stdio_new_FILE(name.constData(), handle, false));
    GError* error = nullptr;
    GObjectPtr<GsfInfile> container(gsf_infile_msole_new(file.get(), &error));
    if (!container) {
        g_clear_error(&error);
        throw unreadable(path, BiffFormatError("not a compound file"));
    }
    GObjectPtr<GsfInput> stream(childNamed(container.get(), "Workbook"));
    if (!stream) {
        const bool older = GObjectPtr<GsfInput>(childNamed(container.get(), "Book")) != nullptr;
        throw unreadable(path,
            older ? BiffFormatError("Book stream", BiffFormatError::Reason::OlderThanBiff8)
                  : BiffFormatError("no Workbook stream"));
    }
    return std::make_unique<XlsWorkbook>(path, std::move(container), std::move(stream));
}
