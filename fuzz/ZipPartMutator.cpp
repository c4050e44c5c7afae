#include "ZipPartMutator.h"

#include <cstring>
#include <random>
#include <string>
#include <vector>
#include <zip.h>
#include <zlib.h>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

struct Part
{
    std::string name;
    std::string bytes;
};

// The parts of a zip file in memory; false when it is none.
bool unpack(const uint8_t* data, size_t size, std::vector<Part>& parts)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        if (source)
            zip_source_free(source);
        return false;
    }
    bool ok = true;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count && ok; ++i) {
        zip_stat_t stat;
        zip_file_t* file = nullptr;
        ok = zip_stat_index(archive, zip_uint64_t(i), 0, &stat) == 0 && stat.size < (1 << 20)
            && (file = zip_fopen_index(archive, zip_uint64_t(i), 0));
        if (!ok)
            break;
        Part part { stat.name, std::string(stat.size, '\0') };
        ok = zip_fread(file, part.bytes.data(), stat.size) == zip_int64_t(stat.size);
        zip_fclose(file);
        parts.push_back(std::move(part));
    }
    zip_discard(archive);
    return ok && !parts.empty();
}

void put16(std::string& out, unsigned value) { out.append({ char(value), char(value >> 8) }); }
void put32(std::string& out, unsigned long value)
{
    put16(out, unsigned(value & 0xFFFF));
    put16(out, unsigned(value >> 16));
}

// The parts as a zip file of stored entries.
std::string pack(const std::vector<Part>& parts)
{
    std::string local;
    std::string central;
    for (const Part& part : parts) {
        const unsigned long crc
            = crc32(0, reinterpret_cast<const Bytef*>(part.bytes.data()), uInt(part.bytes.size()));
        const unsigned long offset = local.size();
        std::string header;
        put16(header, 20); // version needed
        put16(header, 0); // flags
        put16(header, 0); // stored
        put32(header, 0); // time and date
        put32(header, crc);
        put32(header, part.bytes.size());
        put32(header, part.bytes.size());
        put16(header, unsigned(part.name.size()));
        put16(header, 0); // extra field
        local += "PK\x03\x04" + header + part.name + part.bytes;
        central += std::string("PK\x01\x02") + char(20) + char(0) + header;
        central.append(6, '\0'); // comment length, disk, internal attributes
        put32(central, 0); // external attributes
        put32(central, offset);
        central += part.name;
    }
    std::string end = "PK\x05\x06";
    end.append(4, '\0'); // disk numbers
    put16(end, unsigned(parts.size()));
    put16(end, unsigned(parts.size()));
    put32(end, central.size());
    put32(end, local.size());
    put16(end, 0);
    return local + central + end;
}

}

size_t mutateZipPart(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    std::minstd_rand random(seed);
    std::vector<Part> parts;
    if (random() % 8 == 0 || !unpack(data, size, parts))
        return LLVMFuzzerMutate(data, size, maxSize);
    Part& part = parts[random() % parts.size()];
    const size_t room = part.bytes.size() + 256;
    part.bytes.resize(room);
    part.bytes.resize(LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(part.bytes.data()), room - 256, room));
    const std::string packed = pack(parts);
    if (packed.size() > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, packed.data(), packed.size());
    return packed.size();
}
