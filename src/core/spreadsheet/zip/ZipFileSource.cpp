#include "core/spreadsheet/zip/ZipFileSource.h"

#include "core/platform/ReadableFile.h"

#include <cerrno>

namespace {

struct Source
{
    WorkbookFile file;
    zip_uint64_t offset = 0;
    zip_error_t error;
};

zip_int64_t sourceCall(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    Source& source = *static_cast<Source*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        source.offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        std::optional<SystemError> failure;
        const qint64 read = source.file.file().readAt(
            qint64(source.offset), static_cast<char*>(data), qint64(length), failure);
        if (read < 0) {
            zip_error_set(&source.error, ZIP_ER_READ, EIO);
            return -1;
        }
        source.offset += zip_uint64_t(read);
        return read;
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        zip_stat_t* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &source.error);
        if (!stat)
            return -1;
        zip_stat_init(stat);
        stat->size = zip_uint64_t(source.file.size());
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_SEEK: {
        const zip_int64_t offset = zip_source_seek_compute_offset(
            source.offset, zip_uint64_t(source.file.size()), data, length, &source.error);
        if (offset < 0)
            return -1;
        source.offset = zip_uint64_t(offset);
        return 0;
    }
    case ZIP_SOURCE_TELL:
        return zip_int64_t(source.offset);
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source.error, data, length);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&source.error);
        delete &source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_SEEKABLE;
    default:
        zip_error_set(&source.error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

}

zip_source_t* openZipFileSource(const WorkbookFile& file, zip_error_t* error)
{
    auto* source = new Source { file, 0, {} };
    zip_error_init(&source->error);
    zip_source_t* zipSource = zip_source_function_create(sourceCall, source, error);
    if (!zipSource) {
        zip_error_fini(&source->error);
        delete source;
    }
    return zipSource;
}
