// The reading sheet's content and its file name, from any name and any meaning (UTF-16 units,
// lone surrogates included). The input is cut at 0xFF bytes: the name, a meaning, and a byte that
// chooses the ruling number.
//
// The file name stem is never empty, at most 60 characters and 180 bytes in UTF-8, holds no
// character that a file system refuses or that turns the text around, neither begins nor ends with
// a dot or a blank, is no Windows device name (with or without an extension), and stays as it is
// when made safe again. The sheet shows at most ReadingNameShownCharacters of the name, and its
// texts have LF line breaks only.
#include "fuzzcheck.h"

#include "engine/reading.h"

#include <QStringList>

#include <string_view>

namespace {

bool IsForbidden(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F)
        || std::u32string_view(U"/\\:*?\"<>|").find(c) != std::u32string_view::npos || c == 0x061C
        || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E)
        || (c >= 0x2066 && c <= 0x2069);
}

bool IsDevice(const QString &stem)
{
    const qsizetype dot = stem.indexOf(u'.');
    const QString base = stem.left(dot < 0 ? stem.size() : dot).trimmed().toUpper();
    static const QStringList names = { "CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$" };
    if (names.contains(base))
        return true;
    // Windows reserves COM and LPT with the digits 0 to 9 and the superscripts ¹ ² ³ only: a
    // digit of another script (COM၁) names no device.
    return base.size() == 4 && (base.startsWith(u"COM") || base.startsWith(u"LPT"))
        && ((base.at(3) >= u'0' && base.at(3) <= u'9') || base.at(3) == u'\u00B9'
            || base.at(3) == u'\u00B2' || base.at(3) == u'\u00B3');
}

void CheckStem(const QString &name)
{
    const QString stem = SafeFileStem(name);
    FUZZ_CHECK(!stem.isEmpty());
    const QList<uint> characters = stem.toUcs4();
    FUZZ_CHECK(characters.size() <= 60);
    qsizetype bytes = 0;
    for (const uint c : characters) {
        FUZZ_CHECK(!IsForbidden(c));
        bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    }
    FUZZ_CHECK(bytes <= 180);
    for (const QChar end : { stem.front(), stem.back() })
        FUZZ_CHECK(end != u'.' && !end.isSpace());
    FUZZ_CHECK(!IsDevice(stem));
    FUZZ_CHECK(SafeFileStem(stem) == stem);
}

void CheckReading(const QString &name, const QString &meaning, std::int64_t ruling)
{
    GroupData group;
    for (int item = 1; item <= GroupData::ItemCount; ++item) {
        group.itemName(item) = item == 2 ? meaning : QStringLiteral("項目");
        for (int n = 1; n <= GroupData::MeaningCount; ++n)
            group.meaning(item, n) = meaning;
    }
    const Reading reading
        = MakeReading({ name, ruling, Report() }, group, meaning, QDate(2024, 5, 3));
    FUZZ_CHECK(!reading.fields.empty());
    const QString shown = reading.fields.front().text;
    const QString whole = WithLineFeeds(name).trimmed();
    if (whole.toUcs4().size() <= ReadingNameShownCharacters) {
        FUZZ_CHECK(shown == whole);
    } else {
        // The beginning of the name, whole characters, then "…" and its length.
        const QString beginning = shown.left(shown.lastIndexOf(u'…'));
        FUZZ_CHECK(beginning.size() < whole.size() && whole.startsWith(beginning));
        FUZZ_CHECK(beginning.toUcs4().size() == ReadingNameShownCharacters);
        FUZZ_CHECK(
            !beginning.back().isHighSurrogate() || !whole.at(beginning.size()).isLowSurrogate());
        FUZZ_CHECK(shown.endsWith(QStringLiteral("（全 %1 文字）").arg(whole.toUcs4().size())));
    }
    for (const ReadingField &field : reading.fields)
        FUZZ_CHECK(!field.text.contains(u'\r'));
    if (ruling < 1 || ruling > GroupData::MeaningCount)
        FUZZ_CHECK(reading.items.empty());
    for (const ReadingItem &item : reading.items) {
        FUZZ_CHECK(!item.name.trimmed().isEmpty() && !item.meaning.trimmed().isEmpty());
        FUZZ_CHECK(!item.meaning.contains(u'\r') && !item.name.contains(u'\r'));
        FUZZ_CHECK(!item.meaning.back().isSpace());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QList<QByteArrayView> pieces = fuzz::piecesOf(data, size);
    const auto text = [&](int i) {
        if (i >= pieces.size())
            return QString();
        return fuzz::utf16Of(reinterpret_cast<const std::uint8_t *>(pieces[i].data()),
            std::size_t(pieces[i].size()));
    };
    const QString name = text(0);
    CheckStem(name);
    const std::int64_t ruling
        = pieces.size() > 2 && !pieces[2].isEmpty() ? std::uint8_t(pieces[2][0]) : 3;
    CheckReading(name, text(1), ruling);
    return 0;
}
