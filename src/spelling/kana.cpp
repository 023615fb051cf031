#include "kana.h"

#include <QStringList>

#include <cstring>
#include <string_view>

namespace {

constexpr char16_t FirstHiragana = u'\u3041'; // ぁ
constexpr char16_t LastHiragana = u'\u3096'; // ゖ
constexpr char16_t SmallTsu = u'っ';
constexpr char16_t LongMark = u'ー';
constexpr char16_t KatakanaOffset = u'ァ' - u'ぁ';

// The romaji of each hiragana from ぁ to ゖ, in code order; っ is handled on its own.
constexpr std::array<std::string_view, LastHiragana - FirstHiragana + 1> HiraganaRomaji {
    "A", "A", "I", "I", "U", "U", "E", "E", "O", "O", // ぁあぃいぅうぇえぉお
    "KA", "GA", "KI", "GI", "KU", "GU", "KE", "GE", "KO", "GO", // かがきぎくぐけげこご
    "SA", "ZA", "SHI", "JI", "SU", "ZU", "SE", "ZE", "SO", "ZO", // さざしじすずせぜそぞ
    "TA", "DA", "CHI", "JI", "", "TSU", "ZU", "TE", "DE", "TO", "DO", // たちぢっつづてでとど
    "NA", "NI", "NU", "NE", "NO", // なにぬねの
    "HA", "BA", "PA", "HI", "BI", "PI", "FU", "BU", "PU", "HE", "BE", "PE", "HO", "BO", "PO", "MA",
    "MI", "MU", "ME", "MO", // まみむめも
    "YA", "YA", "YU", "YU", "YO", "YO", // ゃやゅゆょよ
    "RA", "RI", "RU", "RE", "RO", // らりるれろ
    "WA", "WA", "I", "E", "O", "N", "VU", "KA", "KE", // ゎわゐゑをんゔゕゖ
};

// Half-width katakana from ｦ (U+FF66) to ﾝ (U+FF9D), as hiragana.
constexpr char16_t HalfWidthKana[]
    = u"をぁぃぅぇぉゃゅょっーあいうえおかきくけこさしすせそたちつてと"
      u"なにぬねのはひふへほまみむめもやゆよらりるれろわん";

bool isSmallCombining(char16_t c)
{
    switch (c) {
    case u'ぁ':
    case u'ぃ':
    case u'ぅ':
    case u'ぇ':
    case u'ぉ':
    case u'ゃ':
    case u'ゅ':
    case u'ょ':
    case u'ゎ':
        return true;
    default:
        return false;
    }
}

// Whether ComposedName may change a text: it holds a combining mark (a variation selector is
// one), a compatibility ideograph, or a character of the planes of U+2F800 (compatibility
// ideographs) or U+E0100 (variation selectors).
bool needsComposing(QStringView text)
{
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x300)
            continue;
        if (ch.isMark() || (c >= 0xF900 && c <= 0xFAFF) || c == 0xD87E || c == 0xDB40)
            return true;
    }
    return false;
}

bool isVariationSelectorPair(QChar high, QChar low)
{
    // U+E0100..U+E01EF
    return high.unicode() == 0xDB40 && low.unicode() >= 0xDD00 && low.unicode() <= 0xDDEF;
}

bool isKanjiCharacter(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF)
        || (c >= 0xF900 && c <= 0xFAFF) || c == U'々' || c == U'〆'
        || (c >= 0x20000 && c <= 0x3FFFF); // the extensions beyond U+FFFF
}

bool isVowel(QChar c)
{
    return c == u'A' || c == u'I' || c == u'U' || c == u'E' || c == u'O';
}

// The kana of a text as hiragana, ー and other characters, into `out`: katakana and half-width
// katakana (with their voiced marks joined) become hiragana.
void toHiragana(QStringView text, QString &out)
{
    out.resize(text.size() * 2); // keeps the buffer of the last name when it is large enough
    QChar *at = out.data();
    qsizetype size = 0;
    const auto put = [&](char16_t c) { at[size++] = QChar(c); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text[i].unicode();
        if (c >= u'ァ' && c <= u'ヶ') {
            put(char16_t(c - KatakanaOffset));
            continue;
        }
        switch (c) {
        case u'ヷ':
            put(u'ゔ');
            put(u'ぁ');
            continue;
        case u'ヸ':
            put(u'ゔ');
            put(u'ぃ');
            continue;
        case u'ヹ':
            put(u'ゔ');
            put(u'ぇ');
            continue;
        case u'ヺ':
            put(u'ゔ');
            put(u'ぉ');
            continue;
        case u'\uFF70': // ｰ
            put(LongMark);
            continue;
        default:
            break;
        }
        if (c >= u'\uFF66' && c <= u'\uFF9D') {
            char16_t h = HalfWidthKana[c - u'\uFF66'];
            const char16_t next = i + 1 < text.size() ? text[i + 1].unicode() : 0;
            // ﾞ, or the combining voiced mark, which does not compose with half-width kana
            if (next == u'\uFF9E' || next == u'\u3099') {
                if (h == u'う') {
                    h = u'ゔ';
                    ++i;
                } else if (QStringView(u"かきくけこさしすせそたちつてとはひふへほ")
                               .contains(QChar(h))) {
                    h = char16_t(h + 1);
                    ++i;
                }
            } else if ((next == u'\uFF9F' || next == u'\u309A') && h >= u'は' && h <= u'ほ'
                && (h - u'は') % 3 == 0) { // ﾟ
                h = char16_t(h + 2);
                ++i;
            }
            put(h);
            continue;
        }
        put(c);
    }
    out.resize(size);
}

// A kana letter or the long mark, as toHiragana leaves them.
bool isHiraganaLetter(char16_t c)
{
    return (c >= FirstHiragana && c <= LastHiragana) || c == LongMark;
}

// The romaji of one syllable, kept without allocating: at most four letters.
struct Syllable {
    char text[5] {};
    qsizetype size = 0;

    Syllable() = default;
    explicit Syllable(std::string_view latin)
        : size(qsizetype(latin.size()))
    {
        std::memcpy(text, latin.data(), latin.size());
    }
    void append(char c) { text[size++] = c; }
    bool isEmpty() const { return size == 0; }
    QLatin1StringView view() const { return QLatin1StringView(text, size); }
};

// A syllable written with a small kana after its first kana (きゃ, ティ, ファ, ヴァ, デュ...).
Syllable combined(char16_t base, char16_t small)
{
    struct Special {
        char16_t base;
        char16_t small;
        const char *romaji;
    };
    static constexpr Special specials[] = {
        { u'し', u'ゃ', "SHA" },
        { u'し', u'ゅ', "SHU" },
        { u'し', u'ょ', "SHO" },
        { u'し', u'ぇ', "SHE" },
        { u'ち', u'ゃ', "CHA" },
        { u'ち', u'ゅ', "CHU" },
        { u'ち', u'ょ', "CHO" },
        { u'ち', u'ぇ', "CHE" },
        { u'じ', u'ゃ', "JA" },
        { u'じ', u'ゅ', "JU" },
        { u'じ', u'ょ', "JO" },
        { u'じ', u'ぇ', "JE" },
        { u'ぢ', u'ゃ', "JA" },
        { u'ぢ', u'ゅ', "JU" },
        { u'ぢ', u'ょ', "JO" },
        { u'ぢ', u'ぇ', "JE" },
        { u'て', u'ぃ', "TI" },
        { u'で', u'ぃ', "DI" },
        { u'と', u'ぅ', "TU" },
        { u'ど', u'ぅ', "DU" },
        { u'う', u'ぃ', "WI" },
        { u'う', u'ぇ', "WE" },
        { u'う', u'ぉ', "WO" },
        { u'い', u'ぇ', "YE" },
        { u'す', u'ぃ', "SI" },
        { u'ず', u'ぃ', "ZI" },
        { u'く', u'ぁ', "KWA" },
        { u'く', u'ゎ', "KWA" },
        { u'ぐ', u'ぁ', "GWA" },
        { u'ぐ', u'ゎ', "GWA" },
        { u'ゔ', u'ゅ', "VYU" },
        { u'ふ', u'ゅ', "FYU" },
    };
    for (const Special &s : specials) {
        if (s.base == base && s.small == small)
            return Syllable(s.romaji);
    }
    Syllable syllable(HiraganaRomaji[base - FirstHiragana]);
    const char baseVowel = syllable.text[--syllable.size];
    if (syllable.isEmpty() || small == u'ゎ')
        return {};
    const bool ySound = small == u'ゃ' || small == u'ゅ' || small == u'ょ';
    const char vowel = HiraganaRomaji[small - FirstHiragana][ySound ? 1 : 0];
    if (ySound || (baseVowel == 'I' && vowel != 'I'))
        syllable.append('Y'); // きゃ KYA, デュ DYU, きぇ KYE
    else if (baseVowel == 'I')
        return {}; // きぃ: two syllables
    syllable.append(vowel); // ファ-like: the consonant with the small vowel
    return syllable;
}

// The spelling as it is written: a buffer sized once for the longest spelling a text can have
// (four letters for each unit: っし is SSHI), filled without further allocation.
class Output {
public:
    explicit Output(qsizetype units)
        : m_text(units * 4 + 4, Qt::Uninitialized)
        , m_at(m_text.data())
    {
    }

    Output &operator+=(QChar c)
    {
        m_at[m_size++] = c;
        return *this;
    }
    Output &operator+=(QLatin1StringView latin)
    {
        for (char c : latin)
            m_at[m_size++] = QLatin1Char(c);
        return *this;
    }
    Output &operator+=(const char16_t *text)
    {
        while (*text)
            m_at[m_size++] = QChar(*text++);
        return *this;
    }
    QChar &operator[](qsizetype at) { return m_at[at]; }
    qsizetype size() const { return m_size; }

    QString take()
    {
        m_text.truncate(m_size);
        return std::move(m_text);
    }

private:
    QString m_text;
    QChar *m_at;
    qsizetype m_size = 0;
};

class Speller {
public:
    Speller(QStringView hiragana, SpellingStyle style)
        : m_text(hiragana)
        , m_style(style)
        , m_out(hiragana.size())
    {
    }

    QString run()
    {
        for (m_at = 0; m_at < m_text.size(); ++m_at) {
            const char16_t c = m_text[m_at].unicode();
            if (isHiraganaLetter(c))
                kana(c);
            else
                other(c);
        }
        return m_out.take();
    }

private:
    bool kanaFollows(qsizetype at) const
    {
        return at < m_text.size() && isHiraganaLetter(m_text[at].unicode());
    }

    void kana(char16_t c)
    {
        if (c == SmallTsu) {
            m_doubleNext = true;
            return;
        }
        if (c == LongMark) {
            longMark();
            return;
        }
        const char16_t next = m_at + 1 < m_text.size() ? m_text[m_at + 1].unicode() : 0;
        Syllable syllable;
        if (isSmallCombining(next)) {
            syllable = combined(c, next);
            if (!syllable.isEmpty())
                ++m_at;
        }
        if (syllable.isEmpty()) {
            if (longVowel(c))
                return;
            syllable = Syllable(HiraganaRomaji[c - FirstHiragana]);
        }
        write(syllable, c == u'ん');
    }

    // う after U or O, お after O: the second half of a long vowel.
    bool longVowel(char16_t c)
    {
        if (m_style == SpellingStyle::Long || m_doubleNext)
            return false;
        const bool afterO = m_lastVowel == u'O';
        if (!(c == u'う' && (afterO || m_lastVowel == u'U')) && !(c == u'お' && afterO))
            return false;
        if (c == u'お' && !kanaFollows(m_at + 1))
            return false; // an お that ends a name part is written: SENOO, YOKOO
        if (c == u'う' && m_at + 1 < m_text.size() && m_text[m_at + 1] == u'え')
            return false; // うえ is a word of its own (上): INOUE
        if (afterO && m_style == SpellingStyle::Oh)
            m_out += u'H';
        m_lastVowel = QChar(); // a third vowel is written again
        return true;
    }

    void longMark()
    {
        m_doubleNext = false;
        if (m_lastVowel.isNull())
            return;
        if (m_style == SpellingStyle::Long)
            m_out += m_lastVowel;
        else if (m_style == SpellingStyle::Oh && m_lastVowel == u'O')
            m_out += u'H';
        m_lastVowel = QChar();
    }

    void write(const Syllable &syllable, bool syllabicN)
    {
        const QChar first = QLatin1Char(syllable.text[0]);
        if (m_doubleNext && !isVowel(first) && !syllabicN)
            m_out += syllable.view().startsWith(QLatin1StringView("CH")) ? QChar(u'T') : first;
        m_doubleNext = false;
        if (m_nAt >= 0 && m_nAt == m_out.size() - 1
            && (first == u'B' || first == u'M' || first == u'P'))
            m_out[m_nAt] = u'M';
        m_nAt = syllabicN ? m_out.size() : -1;
        m_out += syllable.view();
        m_lastVowel = syllabicN ? QChar() : QChar(QLatin1Char(syllable.text[syllable.size - 1]));
    }

    void other(char16_t c)
    {
        m_doubleNext = false;
        m_nAt = -1;
        m_lastVowel = QChar();
        if (c >= u'０' && c <= u'９')
            m_out += QChar(char16_t(c - u'０' + u'0'));
        else if ((c >= u'Ａ' && c <= u'Ｚ') || (c >= u'ａ' && c <= u'ｚ'))
            m_out += QChar(char16_t(c - u'Ａ' + u'A'));
        else if (c == u'\u3000' || c == u'・' || c == u'\uFF65')
            m_out += u' ';
        else if (c == u'\uFF9E' || c == u'\uFF9F' || c == u'゛' || c == u'゜')
            return; // a voiced mark with no kana to join
        else if (QChar(c).isMark() && QChar(c).script() == QChar::Script_Inherited)
            return; // a combining mark that composed with nothing (か and an acute accent)
        else if (c >= 0xC0 && c < 0x3000)
            latin(QChar(c));
        else
            m_out += QChar(c);
    }

    // A Latin letter with marks becomes the letter without them.
    void latin(QChar c)
    {
        switch (c.unicode()) {
        case u'ß':
            m_out += u"ss";
            return;
        case u'Æ':
            m_out += u"AE";
            return;
        case u'æ':
            m_out += u"ae";
            return;
        case u'Œ':
            m_out += u"OE";
            return;
        case u'œ':
            m_out += u"oe";
            return;
        case u'Ø':
            m_out += u'O';
            return;
        case u'ø':
            m_out += u'o';
            return;
        case u'Đ':
            m_out += u'D';
            return;
        case u'đ':
            m_out += u'd';
            return;
        case u'Ł':
            m_out += u'L';
            return;
        case u'ł':
            m_out += u'l';
            return;
        case u'ı':
            m_out += u'i';
            return;
        default:
            break;
        }
        if (c.decompositionTag() == QChar::Canonical) {
            const QString parts = c.decomposition();
            if (!parts.isEmpty() && parts.front().unicode() < 0x80 && parts.front().isLetter()) {
                m_out += parts.front();
                return;
            }
        }
        m_out += c;
    }

    QStringView m_text;
    SpellingStyle m_style;
    Output m_out;
    qsizetype m_at = 0;
    bool m_doubleNext = false; // an っ waits for its consonant
    qsizetype m_nAt = -1; // where the last ん was written, while it is the last letter
    QChar m_lastVowel; // the vowel that the last kana wrote, in this name part
};

bool isMarkedLatin(char16_t c)
{
    if (c < 0xC0 || c >= 0x3000 || c == u'×' || c == u'÷')
        return false;
    const QChar ch(c);
    return ch.isLetter() && (ch.script() == QChar::Script_Latin);
}

} // namespace

QString SpellingStyleKey(SpellingStyle style)
{
    switch (style) {
    case SpellingStyle::Oh:
        return QStringLiteral("oh");
    case SpellingStyle::Long:
        return QStringLiteral("long");
    case SpellingStyle::Passport:
        break;
    }
    return QStringLiteral("passport");
}

std::optional<SpellingStyle> SpellingStyleFromKey(QStringView key)
{
    for (SpellingStyle style : AllSpellingStyles) {
        if (key == SpellingStyleKey(style))
            return style;
    }
    return std::nullopt;
}

QString SpellingStyleCaption(SpellingStyle style)
{
    switch (style) {
    case SpellingStyle::Oh:
        return QStringLiteral("OH");
    case SpellingStyle::Long:
        return QStringLiteral("長音を書く");
    case SpellingStyle::Passport:
        break;
    }
    return QStringLiteral("パスポート式");
}

QString SpellKana(QStringView text, SpellingStyle style)
{
    if (!NeedsSpelling(text))
        return text.toString();
    thread_local QString hiragana;
    if (!needsComposing(text)) {
        toHiragana(text, hiragana);
        return Speller(hiragana, style).run();
    }
    toHiragana(ComposedName(text), hiragana);
    // Composed again: a voiced mark or accent that the spelling drops can leave two characters
    // side by side that compose (Hangul jamo), and the spelling of a spelling is itself.
    return ComposedName(Speller(hiragana, style).run());
}

QString ComposedName(QStringView text)
{
    if (!needsComposing(text))
        return text.toString();
    // The selectors go first: one between a letter and its accent would keep them apart.
    QString plain = text.toString();
    qsizetype kept = 0;
    for (qsizetype at = 0; at < plain.size(); ++at) {
        const QChar c = plain[at];
        if (c.unicode() >= 0xFE00 && c.unicode() <= 0xFE0F)
            continue;
        if (at + 1 < plain.size() && isVariationSelectorPair(c, plain[at + 1])) {
            ++at;
            continue;
        }
        plain[kept++] = c;
    }
    plain.truncate(kept);
    return plain.normalized(QString::NormalizationForm_C);
}

QStringView ComposedView(QStringView text, QString &storage)
{
    if (!needsComposing(text))
        return text;
    storage = ComposedName(text);
    return storage;
}

bool IsKanjiAt(QStringView text, qsizetype at)
{
    const QChar unit = text[at];
    if (unit.isHighSurrogate()) {
        return at + 1 < text.size() && text[at + 1].isLowSurrogate()
            && isKanjiCharacter(QChar::surrogateToUcs4(unit, text[at + 1]));
    }
    if (unit.isLowSurrogate()) {
        return at > 0 && text[at - 1].isHighSurrogate()
            && isKanjiCharacter(QChar::surrogateToUcs4(text[at - 1], unit));
    }
    return isKanjiCharacter(unit.unicode());
}

bool HoldsKanji(QStringView text)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (IsKanjiAt(text, at))
            return true;
    }
    return false;
}

QString FirstCharacterOfNoName(QStringView text)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        char32_t c = text[at].unicode();
        qsizetype length = 1;
        if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[at], text[at + 1]);
            length = 2;
        }
        switch (QChar::category(c)) {
        case QChar::Symbol_Other:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
        case QChar::Other_Surrogate:
            return text.sliced(at, length).toString();
        default:
            break;
        }
        at += length - 1;
    }
    return {};
}

bool NeedsSpelling(QStringView text)
{
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0xC0)
            continue;
        if ((c >= u'\u3041' && c <= u'\u30FF') || (c >= u'\uFF10' && c <= u'\uFF19')
            || (c >= u'Ａ' && c <= u'Ｚ') || (c >= u'ａ' && c <= u'ｚ')
            || (c >= u'\uFF65' && c <= u'\uFF9F') || c == u'\u3000' || isMarkedLatin(c))
            return true;
    }
    return HoldsKanji(text) || needsComposing(text);
}
