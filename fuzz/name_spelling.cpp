// The spelling of any UTF-16 text, lone surrogates included, in the three styles: it fits the
// buffer it is written into (four units for each unit of kana), it is idempotent (a spelled text
// spelled again stays as it is), the kana are gone from it, and it is the spelling of the composed
// text (decomposed kana and variation selectors change nothing). The kanji readings of the text
// with a small dictionary: at most the limit, none when a run is unread, and a character that no
// name is written with is a character of the text.
#include "fuzzcheck.h"

#include "spelling/kana.h"
#include "spelling/namespelling.h"

#include <QStringEncoder>

namespace {

// Readings for the kanji that the seeds hold, in the dictionary's own format and encoding.
const NameDictionary &dictionary()
{
    static const NameDictionary names = [] {
        QStringEncoder encoder("EUC-JP");
        return NameDictionary::FromBytes(encoder(QStringLiteral(
            "山田,1290,1290,2000,名詞,固有名詞,人名,姓,*,*,山田,ヤマダ,ヤマダ\n"
            "山,1290,1290,3000,名詞,固有名詞,人名,姓,*,*,山,ヤマ,ヤマ\n"
            "田,1291,1291,5000,名詞,固有名詞,人名,名,*,*,田,デン,デン\n"
            "田,1291,1291,4000,名詞,固有名詞,人名,名,*,*,田,タ,タ\n"
            "辻本,1290,1290,3000,名詞,固有名詞,人名,姓,*,*,辻本,ツジモト,ツジモト\n")));
    }();
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzz::utf16Of(data, size);
    const QString composed = ComposedName(text);
    FUZZ_CHECK(ComposedName(composed) == composed);
    for (SpellingStyle style : AllSpellingStyles) {
        const QString spelled = SpellKana(text, style);
        FUZZ_CHECK(spelled.size() <= 4 * 2 * text.size() + 4);
        FUZZ_CHECK(SpellKana(spelled, style) == spelled);
        FUZZ_CHECK(SpellKana(composed, style) == spelled);
        for (QChar c : spelled)
            FUZZ_CHECK(!(c >= u'\u3041' && c <= u'\u3096') && !(c >= u'\u30A1' && c <= u'\u30F6'));
    }
    const KanjiReadings readings = ReadKanji(text, &dictionary(), 4);
    FUZZ_CHECK(readings.texts.size() <= 4);
    FUZZ_CHECK(readings.texts.isEmpty() != readings.unread.isEmpty());
    const NameSpelling spelling = SpellName(text, SpellingStyle::Passport, &dictionary());
    FUZZ_CHECK(spelling.unread.isEmpty() || spelling.text == text);
    const QString symbol = FirstCharacterOfNoName(text);
    FUZZ_CHECK(symbol.size() <= 2 && text.contains(symbol));
    return 0;
}
