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

Spelling spellingOf(const QString& kept)
{
    Spelling spelling {};
    spelling.length = quint8(std::min(kept.size(), qsizetype(spelling.text.size())));
    for (int i = 0; i < spelling.length; ++i)
        spelling.text[size_t(i)] = char(kept[i].unicode());
    return spelling;
}

Spelling spellingOf(QChar character)
{
    return spellingOf(keptSepaCharacters(asciiSpelling(QString(character))));
}

// The spellings of the 256 bytes. Those of the ASCII bytes are known at once; the others are asked of ICU the
// first time a text holds one, so that a list of plain ASCII never loads ICU's transliterators.
class ByteSpellings
{
public:
    ByteSpellings()
    {
        for (int byte = 0; byte < 0x80; ++byte) {
            m_spellings[size_t(byte)] = spellingOf(QChar(byte));
            m_smallLetter[size_t(byte)] = byte >= 'a' && byte <= 'z';
        }
    }

    const std::array<Spelling, 256>& table() const { return m_spellings; }
    // A capital that ICU spells otherwise before a small letter ("Æ": "AE", but "Ae" in "Ælfgifu"), of the
    // bytes spelled so far; its spelling there; the small letters and the marks that the context looks
    // through.
    bool spelledByContext(uchar byte) const { return m_spelledByContext[byte]; }
    const Spelling& beforeSmallLetter(uchar byte) const { return m_beforeSmallLetter[byte]; }
    bool isSmallLetter(uchar byte) const { return m_smallLetter[byte]; }
    bool isMark(uchar byte) const { return m_mark[byte]; }
    // Whether the bytes from 0x80 on are spelled; makes them so when some of the bits seen are 0x80.
    bool upperHalfReady(uchar bitsSeen)
    {
        if (m_upperHalfDone.load(std::memory_order_acquire))
            return true;
        if (!(bitsSeen & 0x80))
            return true;
        std::call_once(m_upperHalf, [this] {
            for (int byte = 0x80; byte < 0x100; ++byte) {
                const QChar character(ansiCharacter(uchar(byte)));
                m_spellings[size_t(byte)] = spellingOf(character);
                m_longest = std::max(m_longest, qsizetype(m_spellings[size_t(byte)].length));
                m_smallLetter[size_t(byte)] = character.category() == QChar::Letter_Lowercase;
                m_mark[size_t(byte)] = character.category() == QChar::Mark_NonSpacing;
                noteContext(uchar(byte), character);
            }
            m_upperHalfDone.store(true, std::memory_order_release);
        });
        return false;
    }
    // The most characters one byte becomes, of the bytes spelled so far.
    qsizetype longest() const { return m_upperHalfDone.load(std::memory_order_acquire) ? m_longest : 1; }

private:
    // ICU's spelling of the character before a small letter, that letter's own spelling taken off again. Kept
    // only where it is as long, so that a text's length is that of its bytes' spellings either way.
    void noteContext(uchar byte, QChar character)
    {
        QString beforeSmall = keptSepaCharacters(asciiSpelling(QString(character) + u'a'));
        beforeSmall.chop(1);
        const Spelling spelling = spellingOf(beforeSmall);
        const Spelling& alone = m_spellings[byte];
        m_spelledByContext[byte] = spelling.length == alone.length && spelling.text != alone.text;
        m_beforeSmallLetter[byte] = spelling;
    }

    std::array<Spelling, 256> m_spellings {};
    std::array<Spelling, 256> m_beforeSmallLetter {};
    std::array<bool, 256> m_spelledByContext {};
    std::array<bool, 256> m_smallLetter {};
    std::array<bool, 256> m_mark {};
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

// The same, for a text that holds a capital spelled by its context: before a small letter (behind any marks)
// it takes its spelling there.
char* writeSpellingsInContext(const ByteSpellings& spellings, QByteArrayView ansi, char* out)
{
    for (qsizetype at = 0; at < ansi.size(); ++at) {
        const uchar byte = uchar(ansi[at]);
        const Spelling* spelling = &spellings.table()[byte];
        if (spellings.spelledByContext(byte)) {
            qsizetype next = at + 1;
            while (next < ansi.size() && spellings.isMark(uchar(ansi[next])))
                ++next;
            if (next < ansi.size() && spellings.isSmallLetter(uchar(ansi[next])))
                spelling = &spellings.beforeSmallLetter(byte);
        }
        std::memcpy(out, spelling, sizeof *spelling);
        out += spelling->length;
    }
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
    if (bitsSeen & 0x80) {
        // The first text that holds a byte beyond ASCII has ICU spell them, and is written again.
        if (!spellings.upperHalfReady(bitsSeen))
            end = writeSpellings(spellings.table(), ansi, cleaned.data(), bitsSeen);
        if (std::any_of(
                ansi.begin(), ansi.end(), [&](char byte) { return spellings.spelledByContext(uchar(byte)); }))
            end = writeSpellingsInContext(spellings, ansi, cleaned.data());
    }
    cleaned.truncate(end - cleaned.constData());
}
