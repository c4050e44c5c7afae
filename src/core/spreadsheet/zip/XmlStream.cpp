#include "core/spreadsheet/zip/XmlStream.h"

#include "core/spreadsheet/WorkbookErrors.h"
#include "core/spreadsheet/zip/EntryReadAhead.h"
#include "core/spreadsheet/zip/ZipPackage.h"

#include <exception>
#include <expat.h>
#include <memory>
#include <new>
#include <span>

std::optional<std::string_view> XmlAttributes::value(std::string_view wanted) const
{
    for (const char** pair = m_pairs; pair[0]; pair += 2) {
        if (localName(pair[0]) == wanted)
            return std::string_view(pair[1]);
    }
    return std::nullopt;
}

QString XmlAttributes::text(std::string_view localName) const
{
    const auto found = value(localName);
    return found ? QString::fromUtf8(found->data(), qsizetype(found->size())) : QString();
}

namespace {

// The parser holds a tag, comment or other piece of markup whole until it ends; none in a spreadsheet comes
// near this size.
constexpr XML_Index maxUnfinishedBytes = 4 << 20;
constexpr int chunkSize = int(EntryReadAhead::chunkSize);

// Comments, processing instructions and the like: only their end is of interest.
void XMLCALL onOtherMarkup(void* data, const XML_Char*, int)
{
    static_cast<XmlParsing::State*>(data)->reported = true;
}

} // namespace

void XmlParsing::stop(State& state) { XML_StopParser(static_cast<XML_Parser>(state.parser), XML_FALSE); }

void XmlParsing::parse(
    const ZipPackage& package, const QString& part, State& state, const Calls& calls, PartReading reading)
{
    const std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(
        XML_ParserCreate(nullptr), XML_ParserFree);
    if (!parser)
        throw std::bad_alloc();
    state.parser = parser.get();
    XML_SetUserData(parser.get(), &state);
    XML_SetElementHandler(parser.get(), calls.start, calls.end);
    XML_SetCharacterDataHandler(parser.get(), calls.characters);
    XML_SetDefaultHandlerExpand(parser.get(), onOtherMarkup);

    const auto malformed = [&](const QString& reason) {
        return damagedWorkbook(package.path(),
            QStringLiteral("%1, regel %2: %3")
                .arg(excerpt(part), QString::number(XML_GetCurrentLineNumber(parser.get())), reason));
    };
    XML_Index fed = 0;
    // Everything fed after the piece the parser last reported from is held unparsed.
    XML_Index heldFrom = 0;
    // The parser's own buffer, which the part is inflated into.
    const auto room = [&] {
        void* buffer = XML_GetBuffer(parser.get(), chunkSize);
        if (!buffer)
            throw std::bad_alloc();
        return std::span<char>(static_cast<char*>(buffer), size_t(chunkSize));
    };
    // Parses the count bytes put into the room; returns whether to go on: not after the handler has failed.
    const auto parsePiece = [&](size_t count, bool last) {
        state.reported = false;
        const bool parsed = XML_ParseBuffer(parser.get(), int(count), last) != XML_STATUS_ERROR;
        if (state.tooDeep)
            throw malformed(QStringLiteral("elementen meer dan %1 diep genest").arg(maxDepth));
        if (!parsed && !state.failure)
            throw malformed(QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(parser.get()))));
        if (state.reported)
            heldFrom = fed;
        fed += XML_Index(count);
        if (fed - heldFrom > maxUnfinishedBytes)
            throw malformed(QStringLiteral("een stuk opmaak langer dan %1 MB").arg(maxUnfinishedBytes >> 20));
        return !state.failure;
    };
    const auto consumed = [&](size_t count) { return parsePiece(count, false); };
    if (reading == PartReading::Ahead)
        EntryReadAhead(package, part).read(room, consumed);
    else
        package.read(part, room, consumed);
    if (!state.failure)
        parsePiece(0, true);
    if (state.failure)
        std::rethrow_exception(state.failure);
}
