#include "reading.h"

#include <QStringList>

#include <string_view>

namespace {

// The sheet's own texts.
const QString Maker = QStringLiteral("ヴェルモス");
const QString Title = QStringLiteral("鑑定書");
const QString NameCaption = QStringLiteral("お名前");
const QString SpellingCaption = QStringLiteral("ローマ字");
const QString GroupCaption = QStringLiteral("グループ");
const QString DateCaption = QStringLiteral("鑑定日");
const QString RulingCaption = QStringLiteral("鑑定数");
const QString ReportCaption = QStringLiteral("計算の内訳");
const QString SignatureCaption = QStringLiteral("鑑定者");
const QString OmissionNote = QStringLiteral("（%1ページを超える部分は省略しました）");

constexpr qsizetype MaxStemCharacters = 60;
constexpr qsizetype MaxStemBytes = 180;

bool IsBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

} // namespace

QString SheetMeaningText(const QString &stored)
{
    QString text = WithLineFeeds(stored);
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    qsizetype start = 0;
    while (start < end && text.at(start) == u'\n')
        ++start;
    return text.mid(start, end - start);
}

QString ShownName(const QString &name)
{
    qsizetype characters = 0;
    qsizetype end = 0;
    while (end < name.size() && characters < ReadingNameShownCharacters) {
        end += end + 1 < name.size() && name.at(end).isHighSurrogate()
                && name.at(end + 1).isLowSurrogate()
            ? 2
            : 1;
        ++characters;
    }
    if (end == name.size())
        return name;
    const qsizetype total = QStringView(name).toUcs4().size();
    return name.left(end) + QStringLiteral("…（全 %1 文字）").arg(total);
}

namespace {

// Characters that change the direction of the text around them: in a file name they can make
// "ANNA<RLO>fdp.exe" look like a PDF.
bool IsDirectionControl(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E)
        || (c >= 0x2066 && c <= 0x2069);
}

bool IsRefusedInFileName(char32_t c)
{
    // Compared as whole code points: a character beyond 16 bits is never one of these.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F)
        || std::u32string_view(U"/\\:*?\"<>|").find(c) != std::u32string_view::npos;
}

// The part of a stem that Windows takes for a device name: what comes before the first dot,
// without the blanks around it ("con.A", "CON .txt" and "con" all name the device CON).
qsizetype DeviceNameEnd(const QString &stem)
{
    const qsizetype dot = stem.indexOf(u'.');
    return dot < 0 ? stem.size() : dot;
}

bool IsWindowsDeviceName(const QString &stem)
{
    const QString base = stem.left(DeviceNameEnd(stem)).trimmed().toUpper();
    static const QStringList plain
        = { QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
              QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$") };
    if (plain.contains(base))
        return true;
    // COM0..COM9 and LPT0..LPT9, also with the superscript digits ¹ ² ³.
    return base.size() == 4 && (base.startsWith(u"COM") || base.startsWith(u"LPT"))
        && ((base.at(3) >= u'0' && base.at(3) <= u'9') || base.at(3) == u'\u00B9'
            || base.at(3) == u'\u00B2' || base.at(3) == u'\u00B3');
}

// Without dots and blanks at the end (Windows drops them) or dots and blanks at the start (a
// leading dot hides the file).
QString TrimmedStem(const QString &stem)
{
    auto trimmable = [](QChar c) { return c == u'.' || c.isSpace(); };
    qsizetype start = 0;
    qsizetype end = stem.size();
    while (start < end && trimmable(stem.at(start)))
        ++start;
    while (end > start && trimmable(stem.at(end - 1)))
        --end;
    return stem.mid(start, end - start);
}

// The first whole characters that fit both limits.
QString Shortened(const QString &stem)
{
    QString result;
    qsizetype characters = 0;
    qsizetype bytes = 0;
    for (const char32_t c : stem.toUcs4()) {
        const qsizetype size = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (characters + 1 > MaxStemCharacters || bytes + size > MaxStemBytes)
            break;
        result.append(QString::fromUcs4(&c, 1));
        ++characters;
        bytes += size;
    }
    return result;
}

} // namespace

QString WithLineFeeds(const QString &text)
{
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(u'\r', u'\n');
    return result;
}

QString ReadingDateText(QDate date)
{
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

Reading MakeReading(
    const ReadingResult &result, const GroupData &group, const QString &groupName, QDate date)
{
    Reading reading;
    reading.maker = Maker;
    reading.title = Title;
    reading.fields.push_back({ NameCaption, ShownName(WithLineFeeds(result.name).trimmed()) });
    if (!result.spelling.isEmpty() && result.spelling != result.name) {
        reading.fields.push_back(
            { SpellingCaption, ShownName(WithLineFeeds(result.spelling).trimmed()) });
    }
    if (!IsBlank(groupName))
        reading.fields.push_back({ GroupCaption, WithLineFeeds(groupName).trimmed() });
    reading.fields.push_back({ DateCaption, ReadingDateText(date) });
    reading.ruling = { RulingCaption, QString::number(result.ruling) };
    reading.reportCaption = ReportCaption;
    reading.signatureCaption = SignatureCaption;
    reading.omissionNote = OmissionNote;
    const Report &report = result.report;
    const std::array<std::int64_t, 6> numbers = { report.validCount, report.evenCount,
        report.oddCount, report.passSums[0], report.passSums[1], report.passSums[2] };
    for (std::size_t i = 0; i < numbers.size(); ++i)
        reading.report[i] = { ReportTitles()[i], QString::number(numbers[i]) };

    if (result.ruling < 1 || result.ruling > GroupData::MeaningCount)
        return reading;
    for (int item = 1; item <= GroupData::ItemCount; ++item) {
        const QString &name = group.itemName(item);
        const QString &meaning = group.meaning(item, int(result.ruling));
        if (IsBlank(name) || IsBlank(meaning))
            continue;
        reading.items.push_back({ item, WithLineFeeds(name).trimmed(), SheetMeaningText(meaning) });
    }
    return reading;
}

QString SafeFileStem(const QString &name)
{
    QString stem;
    bool replaced = false; // the last character written is a replacement
    for (const char32_t c : WithLineFeeds(name).trimmed().toUcs4()) {
        if (IsDirectionControl(c))
            continue;
        if (IsRefusedInFileName(c)) {
            if (!replaced)
                stem.append(u'_');
            replaced = true;
            continue;
        }
        stem.append(QString::fromUcs4(&c, 1));
        replaced = false;
    }
    stem = TrimmedStem(Shortened(TrimmedStem(stem)));
    if (stem.isEmpty())
        return Title;
    if (IsWindowsDeviceName(stem)) {
        // Right after the device name, so that no extension brings it back ("con.A" gives
        // "con_.A"), and cut again to the limits.
        stem.insert(DeviceNameEnd(stem), u'_');
        stem = TrimmedStem(Shortened(stem));
    }
    return stem;
}

QString ProposedSheetFileName(const QString &name, QDate date)
{
    return ProposedSheetFileName(name, date, Title);
}

QString ProposedSheetFileName(const QString &name, QDate date, const QString &title)
{
    const QString day = date.toString(QStringLiteral("yyyy-MM-dd"));
    if (IsBlank(name))
        return QStringLiteral("%1_%2.pdf").arg(title, day);
    return QStringLiteral("%1_%2_%3.pdf").arg(SafeFileStem(name), title, day);
}

QString SheetItemMeaningText(const GroupData &group, int item, const QString &stored)
{
    const QString meaning = SheetMeaningText(stored);
    if (meaning.trimmed().isEmpty())
        return {};
    const QString name = WithLineFeeds(group.itemName(item)).trimmed();
    return name.isEmpty() ? meaning : QStringLiteral("【") + name + QStringLiteral("】") + meaning;
}
