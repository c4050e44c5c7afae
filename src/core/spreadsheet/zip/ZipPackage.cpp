#include "core/spreadsheet/zip/ZipPackage.h"

#include "core/spreadsheet/WorkbookErrors.h"
#include "core/spreadsheet/zip/ZipFileSource.h"

#include <QScopeGuard>
#include <algorithm>
#include <vector>
#include <zip.h>

namespace {

// More than any part of a workbook up to the format's limits needs; refused before it is inflated.
constexpr zip_uint64_t maxPartSize = zip_uint64_t(4) << 30;

QString zipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

} // namespace

ZipPackage::ZipPackage(const WorkbookFile& file)
    : m_path(file.path())
{
    zip_error_t error;
    zip_error_init(&error);
    const auto forgetError = qScopeGuard([&] { zip_error_fini(&error); });
    zip_source_t* source = openZipFileSource(file, &error);
    // The archive takes the source over; one it failed to open is ours to free.
    m_archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!m_archive) {
        if (source)
            zip_source_free(source);
        const int code = zip_error_code_zip(&error);
        if (code == ZIP_ER_NOZIP)
            throw notAWorkbook(m_path);
        if (code == ZIP_ER_INCONS)
            throw damagedWorkbook(m_path, zipErrorText(code));
        throw workbookCannotBeOpened(m_path, zipErrorText(code));
    }
    try {
        refuseNamesEqualIgnoringCase();
    } catch (...) {
        zip_discard(m_archive);
        throw;
    }
}

// Part names are compared without regard to case, so two such entries would make the part mean whatever a
// reader happens to find first.
void ZipPackage::refuseNamesEqualIgnoringCase() const
{
    const zip_int64_t count = zip_get_num_entries(m_archive, 0);
    std::vector<QByteArray> names;
    names.reserve(size_t(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        if (const char* name = zip_get_name(m_archive, zip_uint64_t(i), 0))
            names.push_back(QByteArray(name).toLower());
    }
    std::sort(names.begin(), names.end());
    const auto twin = std::adjacent_find(names.begin(), names.end());
    if (twin != names.end())
        throw damagedWorkbook(m_path,
            QStringLiteral("het onderdeel %1 komt meer dan eens voor")
                .arg(excerpt(QString::fromUtf8(*twin))));
}

ZipPackage::~ZipPackage() { zip_discard(m_archive); }

bool ZipPackage::contains(const QString& entry) const
{
    const std::lock_guard lock(m_libzip);
    return zip_name_locate(m_archive, entry.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

void ZipPackage::read(const QString& entry, const std::function<std::span<char>()>& room,
    const std::function<bool(size_t count)>& consumed) const
{
    std::unique_lock lock(m_libzip);
    const zip_int64_t index = zip_name_locate(m_archive, entry.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0)
        throw damagedWorkbook(m_path, QStringLiteral("het onderdeel %1 ontbreekt").arg(excerpt(entry)));
    zip_file_t* const file = zip_fopen_index(m_archive, zip_uint64_t(index), 0);
    if (!file)
        throw damagedWorkbook(m_path,
            QStringLiteral("%1 kan niet gelezen worden: %2")
                .arg(excerpt(entry), QString::fromLocal8Bit(zip_error_strerror(zip_get_error(m_archive)))));
    // Closed under the lock, however the reading ends.
    const auto close = qScopeGuard([&] {
        if (!lock.owns_lock())
            lock.lock();
        zip_fclose(file);
    });
    const auto tooLarge = [&] {
        return damagedWorkbook(m_path,
            QStringLiteral("%1 is uitgepakt groter dan %2 GB")
                .arg(excerpt(entry), QString::number(maxPartSize >> 30)));
    };
    zip_stat_t declared;
    if (zip_stat_index(m_archive, zip_uint64_t(index), 0, &declared) == 0 && (declared.valid & ZIP_STAT_SIZE)
        && declared.size > maxPartSize)
        throw tooLarge();
    // The declared size may lie; what comes out counts.
    zip_uint64_t total = 0;
    lock.unlock();
    for (;;) {
        const std::span<char> buffer = room();
        lock.lock();
        const zip_int64_t count = zip_fread(file, buffer.data(), buffer.size());
        if (count < 0)
            throw damagedWorkbook(m_path,
                QStringLiteral("%1 kan niet gelezen worden: %2")
                    .arg(excerpt(entry), QString::fromLocal8Bit(zip_file_strerror(file))));
        lock.unlock();
        total += zip_uint64_t(count);
        if (total > maxPartSize)
            throw tooLarge();
        if (count == 0 || !consumed(size_t(count)))
            break;
    }
}
