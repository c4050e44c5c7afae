#include "core/spreadsheet/xls/XlsWorkbook.h"

#include "core/platform/SystemErrorReason.h"
#include "core/spreadsheet/RowAssembler.h"
#include "core/spreadsheet/WorkbookErrors.h"
#include "core/spreadsheet/xls/BiffRecordReader.h"
#include "core/spreadsheet/xls/XlsGlobals.h"
#include "core/spreadsheet/xls/XlsWorksheet.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-utils.h>

namespace {
struct GObjectUnref
{
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T> using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

ZelvoraError unreadable(const QString& path, const BiffFormatError& error)
{
    switch (error.kind()) {
    case BiffFormatError::Kind::Encrypted:
        return encryptedWorkbook(path);
    case BiffFormatError::Kind::OlderThanBiff8:
        return workbookFormatTooOld(path);
    case BiffFormatError::Kind::Damaged:
        break;
    }
    return damagedWorkbook(path, error.detail());
}

QString whatTheSheetIs(quint8 type)
{
    switch (type) {
    case XlsGlobals::Sheet::MacroSheet:
        return QStringLiteral("een macroblad");
    case XlsGlobals::Sheet::Chart:
        return QStringLiteral("een grafiekblad");
    case XlsGlobals::Sheet::VisualBasicModule:
        return QStringLiteral("een Visual Basic-module");
    }
    return QStringLiteral("een blad van het soort %1").arg(type);
}

constexpr auto complaintLevels = GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING);

void ignoreComplaint(const gchar*, GLogLevelFlags, const gchar*, gpointer) { }

void noteComplaint(const gchar*, GLogLevelFlags, const gchar*, gpointer seen)
{
    *static_cast<bool*>(seen) = true;
}

// While the container's directory is read, the library's complaints about damage (which it would write to
// stderr, some without a log domain of its own) are noted instead.
class ContainerDamageWatch
{
public:
    ContainerDamageWatch()
        : m_libraryHandler(g_log_set_handler("libgsf:msole", complaintLevels, noteComplaint, &m_seen))
        , m_plainHandler(g_log_set_handler(nullptr, complaintLevels, noteComplaint, &m_seen))
    {
    }
    ~ContainerDamageWatch()
    {
        g_log_remove_handler("libgsf:msole", m_libraryHandler);
        g_log_remove_handler(nullptr, m_plainHandler);
    }
    ContainerDamageWatch(const ContainerDamageWatch&) = delete;
    ContainerDamageWatch& operator=(const ContainerDamageWatch&) = delete;

    bool seen() const { return m_seen; }

private:
    bool m_seen = false;
    guint m_libraryHandler;
    guint m_plainHandler;
};

ZelvoraError damagedContainer(const QString& path)
{
    return damagedWorkbook(path, QStringLiteral("de samengestelde bestandsstructuur is onleesbaar"));
}

// Stream names in a compound file compare without regard to case. Null when there is no such stream; a
// stream that is listed but cannot be opened is damage.
GsfInput* childNamed(GsfInfile* container, const char* name, const QString& path)
{
    for (int i = 0; i < gsf_infile_num_children(container); ++i) {
        if (QByteArray(gsf_infile_name_by_index(container, i)).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (GsfInput* child = gsf_infile_child_by_index(container, i))
            return child;
        throw damagedContainer(path);
    }
    return nullptr;
}

// A directory entry without a name is damage: every stream and storage has one.
bool holdsNamelessEntry(GsfInfile* container)
{
    for (int i = 0; i < gsf_infile_num_children(container); ++i) {
        const char* name = gsf_infile_name_by_index(container, i);
        if (!name || !*name)
            return true;
    }
    return false;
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
            m_globals = readXlsGlobals(m_reader, m_path);
        } catch (const BiffFormatError& error) {
            throw unreadable(m_path, error);
        }
    }

    std::unique_ptr<Worksheet> sheet(qint32 position) const override
    {
        const XlsGlobals::Sheet& entry = worksheetEntry(position);
        std::unique_ptr<Worksheet> sheet;
        try {
            m_reader.seek(entry.offset);
            sheet = readXlsWorksheet(m_reader, m_globals, m_path);
        } catch (const BiffFormatError& error) {
            throw unreadable(m_path, error);
        }
        if (!sheet)
            throw dialogSheetRefused(position, entry);
        return sheet;
    }

    // The rows go to the sink as the sheet is read, as its records list them row after row.
    void readRows(qint32 position, RowSink& sink) const override
    {
        const XlsGlobals::Sheet& entry = worksheetEntry(position);
        bool worksheet = true;
        bool inOrder = false;
        try {
            m_reader.seek(entry.offset);
            inOrder = handRowsAsRead(m_path, m_globals.sharedStrings.get(), sink,
                [&](CellSink& cells) { worksheet = readXlsCells(m_reader, m_globals, cells); });
        } catch (const BiffFormatError& error) {
            throw unreadable(m_path, error);
        }
        if (!worksheet)
            throw dialogSheetRefused(position, entry);
        if (!inOrder)
            Workbook::readRows(position, sink);
    }

private:
    const XlsGlobals::Sheet& worksheetEntry(qint32 position) const
    {
        if (position < 1 || size_t(position) > m_globals.sheets.size())
            throw noSuchSheet(m_path, position, qsizetype(m_globals.sheets.size()));
        const XlsGlobals::Sheet& entry = m_globals.sheets[size_t(position) - 1];
        if (entry.type != XlsGlobals::Sheet::Worksheet)
            throw notAWorksheet(m_path, position, entry.name, whatTheSheetIs(entry.type));
        return entry;
    }

    ZelvoraError dialogSheetRefused(qint32 position, const XlsGlobals::Sheet& entry) const
    {
        return notAWorksheet(m_path, position, entry.name, QStringLiteral("een dialoogblad"));
    }

    QString m_path;
    GObjectPtr<GsfInfile> m_container;
    GObjectPtr<GsfInput> m_stream;
    mutable BiffRecordReader m_reader;
    XlsGlobals m_globals;
};
}

std::unique_ptr<Workbook> openXlsWorkbook(const WorkbookFile& workbookFile)
{
    const QString& path = workbookFile.path();
    static const bool initialised = [] {
        gsf_init();
        // A damaged stream makes the library complain on stderr as it is read; the reader reports the damage.
        g_log_set_handler("libgsf:msole", complaintLevels, ignoreComplaint, nullptr);
        return true;
    }();
    Q_UNUSED(initialised);

    auto* bytes = static_cast<guint8*>(g_malloc(gsize(std::max<qint64>(workbookFile.size(), 1))));
    const qint64 read = workbookFile.readAt(0, reinterpret_cast<char*>(bytes), workbookFile.size());
    GObjectPtr<GsfInput> file(gsf_input_memory_new(bytes, read, true));
    const ContainerDamageWatch damage;
    GError* error = nullptr;
    GObjectPtr<GsfInfile> container(gsf_infile_msole_new(file.get(), &error));
    if (!container) {
        g_clear_error(&error);
        throw damagedContainer(path);
    }
    GObjectPtr<GsfInput> stream(childNamed(container.get(), "Workbook", path));
    if (!stream) {
        // Excel 5.0 and 95 named the stream "Book".
        if (GObjectPtr<GsfInput>(childNamed(container.get(), "Book", path)))
            throw workbookFormatTooOld(path);
        // Damage may have cost the directory its Workbook entry: that is no other kind of document.
        if (damage.seen() || holdsNamelessEntry(container.get()))
            throw damagedContainer(path);
        throw notAWorkbook(path);
    }
    return std::make_unique<XlsWorkbook>(path, std::move(container), std::move(stream));
}
