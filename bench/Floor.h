#pragma once

#include <string>

// The practical floor of reading a workbook: the same libraries as the reader, doing nothing else.
// .xlsx: libzip inflates every XML part and expat tokenizes it; .ods: the same for content.xml, which holds
// the sheets. .xls: the project's compound-file reader opens the file and reads the workbook stream, and
// every BIFF record header is walked. Returns a count of what was seen, so that nothing can be skipped.
// Throws std::runtime_error when the file cannot be read.
long long floorPassXlsx(const std::string& path);
long long floorPassOds(const std::string& path);
long long floorPassXls(const std::string& path);
