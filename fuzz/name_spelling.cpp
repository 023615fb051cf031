// The spelling of any UTF-16 text, lone surrogates included, in the three styles: it fits the
// buffer it is written into (four units for each unit of kana), it is idempotent (a spelled text
// spelled again stays as it is), and the kana are gone from it.
#include "fuzzcheck.h"

#include "spelling/kana.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzz::utf16Of(data, size);
    for (SpellingStyle style : AllSpellingStyles) {
        const QString spelled = SpellKana(text, style);
        FUZZ_CHECK(spelled.size() <= 4 * 2 * text.size() + 4);
        FUZZ_CHECK(SpellKana(spelled, style) == spelled);
        for (QChar c : spelled)
            FUZZ_CHECK(!(c >= u'\u3041' && c <= u'\u3096') && !(c >= u'\u30A1' && c <= u'\u30F6'));
    }
    return 0;
}
