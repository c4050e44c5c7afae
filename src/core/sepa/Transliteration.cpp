#include "core/sepa/Transliteration.h"

#include "core/common/AnsiCodePage.h"

#include <unicode/translit.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>

#include <memory>

namespace {

// Any-Latin spells other scripts in Latin letters (with their diacritics), Latin-ASCII takes the diacritics
// off and spells ligatures and typographic signs out; a mark left alone, and what has no spelling at all, go.
// Between them, a capital that Latin-ASCII spells with two capitals is spelled as a person writes it before a
// small letter: "Ælfgifu" Aelfgifu, "Þór" Thor, but "ÆSIR" AESIR. Ĳ stays IJ, as Dutch writes it
// ("IJsselmeer").
constexpr char asciiRules[] = "::Any-Latin;"
                              "$small = [:Mn:]* [:Ll:];"
                              "[ÆǢǼ] } $small → Ae;"
                              "Œ } $small → Oe;"
                              "Þ } $small → Th;"
                              "[ǄǱ] } $small → Dz;"
                              "Ǉ } $small → Lj;"
                              "Ǌ } $small → Nj;"
                              "::Latin-ASCII;"
                              "::[:Nonspacing Mark:] Remove;"
                              "::[^\\u0000-\\u007F] Remove;";

std::unique_ptr<icu::Transliterator> createTransliterator()
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError where {};
    std::unique_ptr<icu::Transliterator> transliterator(
        icu::Transliterator::createFromRules(icu::UnicodeString("Zelvora-ASCII", -1, US_INV),
            icu::UnicodeString::fromUTF8(asciiRules), UTRANS_FORWARD, where, status));
    // ICU's data comes with the library: without it no text could be spelled at all.
    if (U_FAILURE(status) || !transliterator)
        qFatal("ICU transliterator: %s at line %d, offset %d", u_errorName(status), where.line, where.offset);
    return transliterator;
}

// The characters that the ANSI code page holds.
icu::UnicodeSet ansiCharacters()
{
    icu::UnicodeSet set;
    for (int byte = 0; byte < 256; ++byte)
        set.add(UChar32(ansiCharacter(uchar(byte))));
    return set;
}

QString transliterated(const icu::Transliterator& transliterator, const QString& text)
{
    icu::UnicodeString unicode(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    transliterator.transliterate(unicode);
    return QString(reinterpret_cast<const QChar*>(unicode.getBuffer()), unicode.length());
}

bool isAscii(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

}

QString asciiSpelling(const QString& text)
{
    QString spelled;
    if (isAscii(text)) {
        spelled = text;
    } else {
        // One per thread: a transliterator is not to be used by two at once.
        thread_local const std::unique_ptr<icu::Transliterator> transliterator = createTransliterator();
        spelled = transliterated(*transliterator, text.normalized(QString::NormalizationForm_C));
    }
    return spelled.replace(u'&', u'+');
}

QString ansiSpelling(const QString& text)
{
    thread_local const std::unique_ptr<icu::Transliterator> transliterator = [] {
        std::unique_ptr<icu::Transliterator> created = createTransliterator();
        icu::UnicodeSet others = ansiCharacters();
        others.complement();
        created->adoptFilter(others.clone());
        return created;
    }();
    return transliterated(*transliterator, text.normalized(QString::NormalizationForm_C));
}
