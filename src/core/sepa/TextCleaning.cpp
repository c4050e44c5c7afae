#include "core/sepa/TextCleaning.h"

#include "core/common/AnsiCodePage.h"
#include "core/sepa/Transliteration.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

namespace {

// The characters of the SEPA basic Latin set that an ASCII spelling may hold: the letters, the digits and
// " /-?:().,'+".
bool isSepaCharacter(char16_t unit)
{
    if ((unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9'))
        return true;
    return QStringView(u" /-?:().,'+").contains(QChar(unit));
}

QString keptSepaCharacters(QString spelled)
{
    spelled.removeIf([](QChar c) { return !isSepaCharacter(c.unicode()); });
    return spelled;
}

// What a byte of the code page becomes: its spelling's SEPA characters, at most seven, their count last;
// eight bytes read and written as one.
struct alignas(8) Spelling
{
    std::array<char, 7> text;
    quint8 length;
};

Spelling spellingOf(QChar character)
{
    const QString kept = keptSepaCharacters(asciiSpelling(QString(character)));
    Spelling spelling {};
    spelling.length = quint8(std::min(kept.size(), qsizetype(spelling.text.size())));
    for (int i = 0; i < spelling.length; ++i)
        spelling.text[size_t(i)] = char(kept[i].unicode());
    return spelling;
}

// The spellings of the 256 bytes. Those of the ASCII bytes are known at once; the others are asked of ICU the
// first time a text holds one, so that a list of plain ASCII never loads ICU's transliterators.
class ByteSpellings
{
public:
    ByteSpellings()
    {
        for (int byte = 0; byte < 0x80; ++byte)
            m_spellings[size_t(byte)] = spellingOf(QChar(byte));
    }

    const std::array<Spelling, 256>& table() const { return m_spellings; }
    // Whether the bytes from 0x80 on are spelled; makes them so when some of the bits seen are 0x80.
    bool upperHalfReady(uchar bitsSeen)
    {
        if (m_upperHalfDone.load(std::memory_order_acquire))
            return true;
        if (!(bitsSeen & 0x80))
            return true;
        std::call_once(m_upperHalf, [this] {
            for (int byte = 0x80; byte < 0x100; ++byte) {
                m_spellings[size_t(byte)] = spellingOf(QChar(ansiCharacter(uchar(byte))));
                m_longest = std::max(m_longest, qsizetype(m_spellings[size_t(byte)].length));
            }
            m_upperHalfDone.store(true, std::memory_order_release);
        });
        return false;
    }
    // The most characters one byte becomes, of the bytes spelled so far.
    qsizetype longest() const { return m_upperHalfDone.load(std::memory_order_acquire) ? m_longest : 1; }

private:
    std::array<Spelling, 256> m_spellings {};
    qsizetype m_longest = 1;
    std::once_flag m_upperHalf;
    std::atomic<bool> m_upperHalfDone = false;
};

ByteSpellings& byteSpellings()
{
    static ByteSpellings spellings;
    return spellings;
}

// Writes the spellings of the bytes from out on (room for eight bytes a byte); the end and the bits of every
// byte seen. Without a branch, which would guess wrong at each dropped or spelled-out character: eight bytes
// are written each time and the next spelling starts behind the ones that count.
char* writeSpellings(
    const std::array<Spelling, 256>& spellings, QByteArrayView ansi, char* out, uchar& bitsSeen)
{
    uchar bits = 0;
    for (const char byte : ansi) {
        const Spelling& spelling = spellings[uchar(byte)];
        std::memcpy(out, &spelling, sizeof spelling);
        out += spelling.length;
        bits |= uchar(byte);
    }
    bitsSeen = bits;
    return out;
}

}

QString CleanSepaText(const QString& text) { return keptSepaCharacters(asciiSpelling(text)); }

bool cleanedLongerThan(QByteArrayView ansi, qsizetype limit)
{
    // Most texts are too short to grow beyond it, whatever they hold.
    if (ansi.size() * qsizetype(Spelling {}.text.size()) <= limit)
        return false;
    ByteSpellings& spellings = byteSpellings();
    uchar bitsSeen = 0;
    for (const char byte : ansi)
        bitsSeen |= uchar(byte);
    spellings.upperHalfReady(bitsSeen);
    if (ansi.size() * spellings.longest() <= limit)
        return false;
    qsizetype length = 0;
    for (const char byte : ansi)
        length += spellings.table()[uchar(byte)].length;
    return length > limit;
}

void cleanSepaTextInto(QByteArrayView ansi, QByteArray& cleaned)
{
    ByteSpellings& spellings = byteSpellings();
    cleaned.resize(ansi.size() * qsizetype(sizeof(Spelling)));
    uchar bitsSeen = 0;
    char* end = writeSpellings(spellings.table(), ansi, cleaned.data(), bitsSeen);
    // The first text that holds a byte beyond ASCII has ICU spell them, and is written again.
    if (!spellings.upperHalfReady(bitsSeen))
        end = writeSpellings(spellings.table(), ansi, cleaned.data(), bitsSeen);
    cleaned.truncate(end - cleaned.constData());
}
