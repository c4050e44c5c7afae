#include "Floor.h"

#include <algorithm>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>
#include <stdexcept>
#include <vector>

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

    // Record headers are four bytes: type and length, little-endian. The stream is read a block at a time, as
    // the reader does, and the records walked through it.
    std::vector<guint8> block(64 * 1024);
    long long records = 0;
    gsf_off_t skip = 0; // what the last record still has beyond the blocks read
    guint8 header[4];
    int headerBytes = 0;
    for (gsf_off_t left = gsf_input_remaining(stream); left > 0;) {
        const size_t size = size_t(std::min<gsf_off_t>(gsf_off_t(block.size()), left));
        if (!gsf_input_read(stream, size, block.data()))
            break;
        left -= gsf_off_t(size);
        for (size_t at = 0; at < size;) {
            if (skip > 0) {
                const gsf_off_t step = std::min<gsf_off_t>(skip, gsf_off_t(size - at));
                at += size_t(step);
                skip -= step;
                continue;
            }
            header[headerBytes++] = block[at++];
            if (headerBytes == 4) {
                skip = header[2] | header[3] << 8;
                headerBytes = 0;
                ++records;
            }
        }
    }
    g_object_unref(stream);
    return records;
}
