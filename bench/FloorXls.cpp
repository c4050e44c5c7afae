#include "Floor.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>
#include <stdexcept>

long long floorPassXls(const std::string& path)
{
    gsf_init();
    GError* error = nullptr;
    GsfInput* file = gsf_input_stdio_new(path.c_str(), &error);
    if (!file)
        throw std::runtime_error("cannot open " + path);
    GsfInfile* container = gsf_infile_msole_new(file, &error);
    g_object_unref(file);
    if (!container)
        throw std::runtime_error(path + " is no compound file");
    GsfInput* stream = gsf_infile_child_by_name(container, "Workbook");
    g_object_unref(container);
    if (!stream)
        throw std::runtime_error(path + " has no workbook stream");

    // Record headers are four bytes: type and length, little-endian; the body is read and skipped.
    long long records = 0;
    guint8 header[4];
    while (gsf_input_remaining(stream) >= 4 && gsf_input_read(stream, 4, header)) {
        const size_t length = header[2] | header[3] << 8;
        if (length > 0 && !gsf_input_read(stream, length, nullptr))
            break;
        ++records;
    }
    g_object_unref(stream);
    return records;
}
