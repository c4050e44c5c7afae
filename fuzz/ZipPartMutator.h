#pragma once

#include <cstddef>
#include <cstdint>

// A mutation of a zip-based input (.xlsx, .ods) that keeps it a valid zip file: one part is unpacked and
// mutated, and the package written again (stored, with the right checksums), so that the fuzzer reaches the
// XML readers instead of stopping at a broken checksum. Now and then the raw bytes are mutated instead, for
// the zip reader itself. Returns the new size, as LLVMFuzzerCustomMutator does.
size_t mutateZipPart(uint8_t* data, size_t size, size_t maxSize, unsigned int seed);
