/*
 * Walks the entries of a zip archive and runs the chosen ones through expat with handlers that do
 * next to nothing, adding up the elements started. The two public functions differ only in the
 * test on the entry name that they hand to the shared walk. An archive or entry that cannot be
 * opened, read or parsed ends the pass with an exception.
 */
#include "Floor.h"

#include <expat.h>
#include <stdexcept>
#include <string_view>
#include <vector>
#include <zip.h>

namespace {

void XMLCALL countElement(void* data, const XML_Char*, const XML_Char**) { ++*static_cast<long long*>(data); }
void XMLCALL ignoreEnd(void*, const XML_Char*) { }
void XMLCALL ignoreText(void*, const XML_Char*, int) { }

long long tokenize(zip_t* archive, zip_uint64_t index)
{
    zip_file_t* entry = zip_fopen_index(archive, index, 0);
    if (!entry)
        throw std::runtime_error("cannot open an entry");
    XML_Parser parser = XML_ParserCreate(nullptr);
    long long elements = 0;
    // The parser keeps this pointer and countElement adds through it, so elements must outlive the
    // parsing.
    XML_SetUserData(parser, &elements);
    XML_SetElementHandler(parser, countElement, ignoreEnd);
    XML_SetCharacterDataHandler(parser, ignoreText);
    std::vector<char> buffer(64 * 1024);
    bool ok = true;
    for (;;) {
        const zip_int64_t got = zip_fread(entry, buffer.data(), buffer.size());
        if (got < 0) {
            ok = false;
            break;
        }
        // The empty read at the end is passed on too, as the final piece: only then does expat
        // report a document that breaks off halfway.
        if (XML_Parse(parser, buffer.data(), static_cast<int>(got), got == 0) != XML_STATUS_OK) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
    }
    // Parser and entry are released before the throw below, so a failed entry leaves neither open.
    XML_ParserFree(parser);
    zip_fclose(entry);
    if (!ok)
        throw std::runtime_error("an entry is not well-formed XML");
    return elements;
}

// The elements of the entries that wanted names.
template <typename Wanted> long long tokenizeEntries(const std::string& path, Wanted wanted)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!archive)
        throw std::runtime_error("cannot open " + path);
    long long elements = 0;
    const zip_int64_t entries = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        if (wanted(std::string_view(zip_get_name(archive, i, 0))))
            elements += tokenize(archive, i);
    }
    zip_close(archive);
    return elements;
}

}

long long floorPassXlsx(const std::string& path)
{
    // Relationship parts are XML as well, though their names end in .rels.
    return tokenizeEntries(
        path, [](std::string_view name) { return name.ends_with(".xml") || name.ends_with(".rels"); });
}

long long floorPassOds(const std::string& path)
{
    // The whole name must match, so the content.xml of an embedded object, in a folder of its own,
    // is not counted.
    return tokenizeEntries(path, [](std::string_view name) { return name == "content.xml"; });
}
