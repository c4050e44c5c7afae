#include "core/import/ZipPackage.h"

#include "core/import/WorkbookErrors.h"

#include <QFile>
#include <memory>
#include <zip.h>

namespace {

QString zipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

} // namespace

ZipPackage::ZipPackage(const QString& path)
    : m_path(path)
{
    int code = 0;
    m_archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!m_archive) {
        if (code == ZIP_ER_NOZIP)
            throw notAWorkbook(path);
        if (code == ZIP_ER_INCONS)
            throw damagedWorkbook(path, zipErrorText(code));
        throw workbookCannotBeOpened(path, zipErrorText(code));
    }
}

ZipPackage::~ZipPackage() { zip_discard(m_archive); }

bool ZipPackage::contains(const QString& entry) const
{
    return zip_name_locate(m_archive, entry.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

void ZipPackage::read(const QString& entry, const std::function<bool(std::string_view chunk)>& consume) const
{
    const zip_int64_t index = zip_name_locate(m_archive, entry.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0)
        throw damagedWorkbook(m_path, QStringLiteral("het onderdeel %1 ontbreekt").arg(entry));
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(
        zip_fopen_index(m_archive, zip_uint64_t(index), 0), zip_fclose);
    if (!file)
        throw damagedWorkbook(m_path,
            QStringLiteral("%1 kan niet gelezen worden: %2")
                .arg(entry, QString::fromLocal8Bit(zip_error_strerror(zip_get_error(m_archive)))));
    char buffer[65536];
    for (;;) {
        const zip_int64_t count = zip_fread(file.get(), buffer, sizeof buffer);
        if (count < 0)
            throw damagedWorkbook(m_path,
                QStringLiteral("%1 kan niet gelezen worden: %2")
                    .arg(entry, QString::fromLocal8Bit(zip_file_strerror(file.get()))));
        if (count == 0 || !consume(std::string_view(buffer, size_t(count))))
            break;
    }
}
