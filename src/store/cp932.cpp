#include "cp932.h"

#include <QList>

#include <algorithm>

#include <cerrno>
#include <iconv.h>

namespace {

// UTF-16 in the machine's own byte order, so that iconv writes straight into a QString.
constexpr const char *Utf16Native = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "UTF-16LE" : "UTF-16BE";

constexpr char16_t KatakanaMiddleDot = u'\u30FB'; // what Windows shows for a byte it cannot read
constexpr char16_t Unmapped80 = u'\u0080';
constexpr char16_t UnmappedA0 = u'\uF8F0';
constexpr char16_t UnmappedFD = u'\uF8F1'; // 0xFD..0xFF -> U+F8F1..U+F8F3

// One conversion descriptor per direction and thread, opened on first use: opening iconv costs
// far more than a short conversion, and the settings panel checks texts on every keystroke.
class Converter {
public:
    Converter(const char *to, const char *from)
        : m_cd(iconv_open(to, from))
    {
    }
    ~Converter()
    {
        if (valid())
            iconv_close(m_cd);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts as far as iconv can; false with errno set when it stopped at a bad sequence.
    bool run(char **in, size_t *inLeft, char **out, size_t *outLeft)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr); // CP932 is stateless; reset anyway
        return iconv(m_cd, in, inLeft, out, outLeft) != static_cast<size_t>(-1);
    }

private:
    iconv_t m_cd;
};

Converter &decoder()
{
    thread_local Converter converter(Utf16Native, "CP932");
    return converter;
}

Converter &encoder()
{
    thread_local Converter converter("CP932", Utf16Native);
    return converter;
}

bool isLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool isTrailByte(unsigned char b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

struct Replacement {
    char16_t unit;
    size_t bytesUsed;
};

// What Windows makes of the bytes at the start of `bytes`, which iconv refused.
Replacement replacementFor(const unsigned char *bytes, size_t left)
{
    const unsigned char b = bytes[0];
    if (isLeadByte(b))
        return { KatakanaMiddleDot, left >= 2 && isTrailByte(bytes[1]) ? 2u : 1u };
    if (b == 0x80)
        return { Unmapped80, 1 };
    if (b == 0xA0)
        return { UnmappedA0, 1 };
    if (b >= 0xFD)
        return { char16_t(UnmappedFD + (b - 0xFD)), 1 };
    return { KatakanaMiddleDot, 1 };
}

// Without a working iconv nothing but ASCII can be trusted; everything else is unreadable.
QString decodeAsciiOnly(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        text[i] = b < 0x80 ? QChar(b) : QChar(KatakanaMiddleDot);
    }
    return text;
}

QByteArray encodeAsciiOnly(QStringView text)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i; // one character: one "?"
        bytes.append(c < 0x80 ? char(c) : '?');
    }
    return bytes;
}

// The single bytes that Windows decodes to private code points encode back to themselves.
int byteForUnmapped(char16_t unit)
{
    if (unit == Unmapped80)
        return 0x80;
    if (unit == UnmappedA0)
        return 0xA0;
    if (unit >= UnmappedFD && unit <= UnmappedFD + 2)
        return 0xFD + (unit - UnmappedFD);
    return -1;
}

} // namespace

namespace {

// Decodes every byte as DecodeCp932 says; `replaced` tells whether a byte or pair formed no
// character.
QString decode(QByteArrayView bytes, bool &replaced)
{
    replaced = false;
    Converter &cd = decoder();
    if (!cd.valid()) {
        replaced = std::any_of(bytes.begin(), bytes.end(), [](char b) { return b & 0x80; });
        return decodeAsciiOnly(bytes);
    }
    // Every byte or pair gives at most one UTF-16 unit: code page 932 lies within the BMP.
    QString text(bytes.size(), Qt::Uninitialized);
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    char *out = reinterpret_cast<char *>(text.data());
    size_t outLeft = size_t(text.size()) * sizeof(char16_t);
    while (inLeft > 0 && !cd.run(&in, &inLeft, &out, &outLeft)) {
        // EILSEQ or EINVAL: a bad byte or a lead byte cut off at the end. Replace and go on.
        replaced = true;
        const Replacement r = replacementFor(reinterpret_cast<unsigned char *>(in), inLeft);
        *reinterpret_cast<char16_t *>(out) = r.unit;
        out += sizeof(char16_t);
        outLeft -= sizeof(char16_t);
        in += r.bytesUsed;
        inLeft -= r.bytesUsed;
    }
    text.truncate((out - reinterpret_cast<char *>(text.data())) / qsizetype(sizeof(char16_t)));
    return text;
}

} // namespace

QString DecodeCp932(QByteArrayView bytes)
{
    bool replaced = false;
    return decode(bytes, replaced);
}

std::optional<QString> DecodeCp932Strictly(QByteArrayView bytes)
{
    bool replaced = false;
    QString text = decode(bytes, replaced);
    if (replaced)
        return std::nullopt;
    return text;
}

QByteArray EncodeCp932(QStringView text)
{
    Converter &cd = encoder();
    if (!cd.valid())
        return encodeAsciiOnly(text);
    // Every UTF-16 unit gives at most two bytes.
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    char *in = reinterpret_cast<char *>(const_cast<char16_t *>(text.utf16()));
    size_t inLeft = size_t(text.size()) * sizeof(char16_t);
    char *out = bytes.data();
    size_t outLeft = size_t(bytes.size());
    while (inLeft > 0 && !cd.run(&in, &inLeft, &out, &outLeft)) {
        const auto *unit = reinterpret_cast<const char16_t *>(in);
        const size_t unitsLeft = inLeft / sizeof(char16_t);
        const int single = byteForUnmapped(unit[0]);
        size_t unitsUsed = 1;
        if (QChar::isHighSurrogate(unit[0]) && unitsLeft >= 2 && QChar::isLowSurrogate(unit[1]))
            unitsUsed = 2; // one character outside the BMP: one "?"
        *out++ = single >= 0 ? char(single) : '?';
        --outLeft;
        in += unitsUsed * sizeof(char16_t);
        inLeft -= unitsUsed * sizeof(char16_t);
    }
    bytes.truncate(out - bytes.data());
    return bytes;
}

bool RoundTripsCp932(QStringView text)
{
    return DecodeCp932(EncodeCp932(text)) == text;
}

QString FirstCharacterNotInCp932(QStringView text)
{
    if (RoundTripsCp932(text))
        return {};
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype length = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            length = 2;
        const QStringView character = text.mid(i, length);
        if (!RoundTripsCp932(character))
            return character.toString();
        i += length;
    }
    return {};
}

namespace {

// The JIS code points and the Windows ones that code page 932 reads back for the same bytes.
char16_t WindowsFormOf(char16_t unit)
{
    switch (unit) {
    case u'\u301C': // WAVE DASH
        return u'\uFF5E';
    case u'\u2016': // DOUBLE VERTICAL LINE
        return u'\u2225';
    case u'\u2212': // MINUS SIGN
        return u'\uFF0D';
    case u'\u00A2': // CENT SIGN
        return u'\uFFE0';
    case u'\u00A3': // POUND SIGN
        return u'\uFFE1';
    case u'\u00AC': // NOT SIGN
        return u'\uFFE2';
    case u'\u2014': // EM DASH
        return u'\u2015';
    default:
        return 0;
    }
}

} // namespace

QString ToCp932Forms(const QString &text)
{
    QString mapped = text; // shared until a character is replaced
    for (qsizetype i = 0; i < mapped.size(); ++i) {
        if (const char16_t windows = WindowsFormOf(mapped.at(i).unicode()))
            mapped[i] = QChar(windows);
    }
    return mapped;
}

QString FullWidthFormInCp932(QStringView character)
{
    const QList<uint> points = character.toUcs4();
    if (points.size() != 1)
        return {};
    const char32_t code = points.first();
    QString form;
    if (code == U'\u203E') {
        // The half-width overline of JIS X 0201 (where code page 932 has "~"); its full-width
        // form, JIS X 0208's overline, is ￣ in Windows' table.
        form = QStringLiteral("\uFFE3");
    } else if (QChar::decompositionTag(code) == QChar::Narrow) {
        form = QChar::decomposition(code);
    } else {
        // Unicode's full-width forms name the character they widen (￥ is the wide ¥).
        for (char32_t wide = 0xFF01; wide <= 0xFFEE; ++wide) {
            if (QChar::decompositionTag(wide) == QChar::Wide
                && QChar::decomposition(wide) == QStringView(character)) {
                form = QString::fromUcs4(&wide, 1);
                break;
            }
        }
    }
    return !form.isEmpty() && RoundTripsCp932(form) ? form : QString();
}
