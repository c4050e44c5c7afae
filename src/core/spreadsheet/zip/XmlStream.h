#pragma once

#include <QString>
#include <array>
#include <exception>
#include <optional>
#include <string_view>

class ZipPackage;

// The name without its namespace prefix. In one pass and inline, as a sheet asks this of every element.
inline std::string_view localName(const char* qualifiedName)
{
    const char* local = qualifiedName;
    const char* end = qualifiedName;
    for (; *end; ++end) {
        if (*end == ':')
            local = end + 1;
    }
    return std::string_view(local, size_t(end - local));
}

// The attributes of one start tag, looked up by local name (any namespace prefix is ignored).
class XmlAttributes
{
public:
    explicit XmlAttributes(const char** pairs)
        : m_pairs(pairs)
    {
    }
    std::optional<std::string_view> value(std::string_view localName) const;
    // The values of several attributes in one pass over the tag, as value gives each: for a tag read
    // millions of times, such as a sheet's cell.
    template <size_t N>
    std::array<std::optional<std::string_view>, N> values(
        const std::array<std::string_view, N>& localNames) const
    {
        std::array<std::optional<std::string_view>, N> found;
        for (const char** pair = m_pairs; pair[0]; pair += 2) {
            const char* raw = pair[0];
            // A name of one letter without a prefix, as a cell's are, is told by its letter alone.
            const bool oneLetter = raw[0] != '\0' && raw[1] == '\0';
            const std::string_view name = oneLetter ? std::string_view(raw, 1) : localName(raw);
            for (size_t i = 0; i < N; ++i) {
                const bool same = oneLetter ? localNames[i].size() == 1 && localNames[i][0] == raw[0]
                                            : sameName(name, localNames[i]);
                if (same && !found[i]) {
                    found[i] = shortText(pair[1]);
                    break;
                }
            }
        }
        return found;
    }
    // The same for names as written, prefix and all, for a handler that tells its names by their prefixes.
    template <size_t N>
    std::array<std::optional<std::string_view>, N> valuesAsWritten(
        const std::array<std::string_view, N>& qualifiedNames) const
    {
        std::array<std::optional<std::string_view>, N> found;
        for (const char** pair = m_pairs; pair[0]; pair += 2) {
            const std::string_view name = shortText(pair[0]);
            for (size_t i = 0; i < N; ++i) {
                if (!found[i] && sameName(name, qualifiedNames[i])) {
                    found[i] = shortText(pair[1]);
                    break;
                }
            }
        }
        return found;
    }
    // The value as text; empty when the attribute is absent.
    QString text(std::string_view localName) const;

private:
    // Measured in place: a value of such a tag is a few characters long, shorter than a library call takes.
    static std::string_view shortText(const char* text)
    {
        const char* end = text;
        while (*end)
            ++end;
        return std::string_view(text, size_t(end - text));
    }
    // Compared in place: the names are a few characters long, shorter than a library call takes.
    static bool sameName(std::string_view a, std::string_view b)
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i])
                return false;
        }
        return true;
    }

    const char** m_pairs;
};

// Receives a part's elements by local name, so that prefixed and Strict-namespace files read alike. A final
// handler that declares "static constexpr bool namesAsWritten = true" is given them prefix and all instead.
class XmlHandler
{
public:
    virtual ~XmlHandler() = default;
    virtual void startElement(std::string_view name, const XmlAttributes& attributes) = 0;
    virtual void endElement(std::string_view name) = 0;
    // Character data, possibly cut into several pieces.
    virtual void characters(std::string_view) { }
};

// How a part is inflated: in turn with the parsing, or ahead of it on a thread of its own, for a large part
// that everything else waits for.
enum class PartReading { InTurn, Ahead };

// The machinery of parseXmlPart.
namespace XmlParsing {

// No part of a spreadsheet nests nearly this deep; the parser keeps every open element.
inline constexpr int maxDepth = 256;

// Expat is C: an exception must not unwind through it, so it is kept here and thrown after the parser stops.
struct State
{
    explicit State(XmlHandler& handler)
        : handler(handler)
    {
    }
    XmlHandler& handler;
    void* parser = nullptr;
    std::exception_ptr failure;
    int depth = 0;
    bool tooDeep = false;
    // Whether the parser reported something from the piece being fed: a flag, as asking it where it stands
    // costs a call for each of millions of elements.
    bool reported = false;
};

// Stops the parser from within one of its calls.
void stop(State& state);

template <typename Call> void guard(State& state, Call call)
{
    state.reported = true;
    try {
        call();
    } catch (...) {
        state.failure = std::current_exception();
        stop(state);
    }
}

template <typename Handler> std::string_view elementName(const char* name)
{
    if constexpr (requires { requires Handler::namesAsWritten; })
        return std::string_view(name);
    else
        return localName(name);
}

// The parser's calls for a handler of type Handler, which call its functions directly: a final handler
// that reads a cell of a sheet at every call is not called through its table of virtual functions.
template <typename Handler> void onStart(void* data, const char* name, const char** attributes)
{
    auto& state = *static_cast<State*>(data);
    if (++state.depth > maxDepth) {
        state.tooDeep = true;
        stop(state);
        return;
    }
    guard(state, [&] {
        static_cast<Handler&>(state.handler)
            .startElement(elementName<Handler>(name), XmlAttributes(attributes));
    });
}

template <typename Handler> void onEnd(void* data, const char* name)
{
    auto& state = *static_cast<State*>(data);
    --state.depth;
    guard(state, [&] { static_cast<Handler&>(state.handler).endElement(elementName<Handler>(name)); });
}

template <typename Handler> void onCharacters(void* data, const char* text, int length)
{
    auto& state = *static_cast<State*>(data);
    guard(state,
        [&] { static_cast<Handler&>(state.handler).characters(std::string_view(text, size_t(length))); });
}

struct Calls
{
    void (*start)(void*, const char*, const char**);
    void (*end)(void*, const char*);
    void (*characters)(void*, const char*, int);
};

void parse(
    const ZipPackage& package, const QString& part, State& state, const Calls& calls, PartReading reading);

} // namespace XmlParsing

// Streams one part of the package through expat into the handler; never holds the whole part.
// Throws ZelvoraError when the part is missing or is not well-formed XML; exceptions thrown by the
// handler come through unchanged.
template <typename Handler>
void parseXmlPart(const ZipPackage& package, const QString& part, Handler& handler,
    PartReading reading = PartReading::InTurn)
{
    XmlParsing::State state(handler);
    XmlParsing::parse(package, part, state,
        { &XmlParsing::onStart<Handler>, &XmlParsing::onEnd<Handler>, &XmlParsing::onCharacters<Handler> },
        reading);
}
