// The floor of a workbook read, alone in its process so that its time and memory can be taken apart
// from the generate run's.   bench_floor FILE.xlsx|FILE.ods|FILE.xls
#include "Floor.h"

#include <cstdio>
#include <stdexcept>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_floor FILE.xlsx|FILE.ods|FILE.xls\n");
        return 2;
    }
    const std::string path = argv[1];
    try {
        const long long seen = path.ends_with(".xls") ? floorPassXls(path)
            : path.ends_with(".ods")                  ? floorPassOds(path)
                                                      : floorPassXlsx(path);
        return seen > 0 ? 0 : 1;
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
