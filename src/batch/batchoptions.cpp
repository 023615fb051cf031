#include "batchoptions.h"

#include "chart/chartdate.h"
#include "spelling/namespelling.h"

#include "state/groupdata.h"
#include "wording/datewords.h"

#include <QHash>
#include <QSet>

#include <functional>

namespace {

// Takes the value of an option and reports what was wrong with it, or an empty text.
using ValueSetter = std::function<QString(BatchOptions &, const QString &)>;

// A whole decimal number, without blanks or signs.
bool parseWhole(const QString &text, std::int64_t &number)
{
    if (text.isEmpty() || text.size() > 18)
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    number = text.toLongLong();
    return true;
}

QString parseInRange(const QString &option, const QString &text, int low, int high, int &target)
{
    std::int64_t number = 0;
    if (!parseWhole(text, number) || number < low || number > high) {
        return QStringLiteral("%1 must be a number from %2 to %3, not \"%4\"")
            .arg(option)
            .arg(low)
            .arg(high)
            .arg(text);
    }
    target = int(number);
    return {};
}

QString parseFormat(const QString &text, OutputFormat &format)
{
    static const QHash<QString, OutputFormat> formats = {
        { QStringLiteral("tsv"), OutputFormat::Tsv },
        { QStringLiteral("csv"), OutputFormat::Csv },
        { QStringLiteral("json"), OutputFormat::Json },
    };
    const auto it = formats.find(text);
    if (it == formats.end())
        return QStringLiteral("--format must be tsv, csv or json, not \"%1\"").arg(text);
    format = *it;
    return {};
}

QString parseInputEncoding(const QString &text, InputEncoding &encoding)
{
    static const QHash<QString, InputEncoding> encodings = {
        { QStringLiteral("utf-8"), InputEncoding::Utf8 },
        { QStringLiteral("cp932"), InputEncoding::Cp932 },
        { QStringLiteral("shift_jis"), InputEncoding::Cp932 },
    };
    const auto it = encodings.find(text.toLower());
    if (it == encodings.end())
        return QStringLiteral("--input-encoding must be utf-8 or cp932, not \"%1\"").arg(text);
    encoding = *it;
    return {};
}

// The texts of the name search that stand for a name or a part of one are no longer than a name.
QString nameTooLong(const QString &option, const QString &value)
{
    if (value.size() <= NameLengthLimit)
        return {};
    return QStringLiteral("%1 is longer than %2 characters").arg(option).arg(NameLengthLimit);
}

QString parseWant(const QString &text, std::set<std::int64_t> &want,
    const QString &option = QStringLiteral("--want"))
{
    for (const QString &part : text.split(u',')) {
        std::int64_t number = 0;
        if (!parseWhole(part, number)) {
            return QStringLiteral("%1 takes whole numbers separated by commas, not \"%2\"")
                .arg(option, text);
        }
        want.insert(number);
    }
    return {};
}

// --kana-length N or N-M (either side may be left out: 3-, -4).
QString parseKanaLength(const QString &text, BatchOptions &o)
{
    const QString problem = QStringLiteral("--kana-length takes a length or a range such as 3 or "
                                           "2-4, not \"%1\"")
                                .arg(text);
    const qsizetype dash = text.indexOf(u'-');
    const QString low = dash < 0 ? text : text.left(dash);
    const QString high = dash < 0 ? text : text.mid(dash + 1);
    std::int64_t a = 0;
    std::int64_t b = 0;
    if ((low.isEmpty() && high.isEmpty()) || (!low.isEmpty() && !parseWhole(low, a))
        || (!high.isEmpty() && !parseWhole(high, b)) || a > 99 || b > 99 || (b > 0 && a > b)
        || (dash < 0 && a == 0))
        return problem;
    o.minKana = int(a);
    o.maxKana = int(b);
    return {};
}

// The options that find names; any of them turns the run into a name search.
const QStringList &finderOptions()
{
    static const QStringList options { QStringLiteral("--family"), QStringLiteral("--want-destiny"),
        QStringLiteral("--want-soul"), QStringLiteral("--want-personality"),
        QStringLiteral("--want-life-path"), QStringLiteral("--want-maturity"),
        QStringLiteral("--birth"), QStringLiteral("--given-names"), QStringLiteral("--starts-with"),
        QStringLiteral("--kana-length"), QStringLiteral("--with-kanji") };
    return options;
}

QString parseLifePathMethod(const QString &text, LifePathMethod &method)
{
    if (text == u"digits")
        method = LifePathMethod::AllDigits;
    else if (text == u"parts")
        method = LifePathMethod::Parts;
    else
        return QStringLiteral("--life-path-method must be digits or parts, not \"%1\"").arg(text);
    return {};
}

QString parseNameMethod(const QString &text, NameMethod &method)
{
    if (text == u"whole")
        method = NameMethod::WholeName;
    else if (text == u"parts")
        method = NameMethod::Parts;
    else
        return QStringLiteral("--name-method must be whole or parts, not \"%1\"").arg(text);
    return {};
}

ValueSetter groupSetter(const QString &option, int BatchOptions::*target)
{
    return [option, target](BatchOptions &o, const QString &v) {
        return parseInRange(option, v, 1, GroupCount, o.*target);
    };
}

// The options that only a chart run takes.
const QStringList &chartOptions()
{
    static const QStringList options { QStringLiteral("--destiny-group"),
        QStringLiteral("--soul-group"), QStringLiteral("--personality-group"),
        QStringLiteral("--date-group"), QStringLiteral("--year"),
        QStringLiteral("--life-path-method"), QStringLiteral("--name-method") };
    return options;
}

const QHash<QString, ValueSetter> &valueOptions()
{
    static const QHash<QString, ValueSetter> options = {
        { QStringLiteral("--groups"),
            [](BatchOptions &o, const QString &v) {
                o.groupsFolder = v;
                return v.isEmpty() ? QStringLiteral("--groups needs a folder") : QString();
            } },
        { QStringLiteral("--group"),
            [](BatchOptions &o, const QString &v) {
                return parseInRange(QStringLiteral("--group"), v, 1, GroupCount, o.group);
            } },
        { QStringLiteral("--item"),
            [](BatchOptions &o, const QString &v) {
                if (v == u"all") {
                    o.item = BatchOptions::AllItems;
                    return QString();
                }
                std::int64_t number = 0;
                if (!parseWhole(v, number) || number < 1 || number > GroupData::ItemCount)
                    return QStringLiteral("--item must be a number from 1 to %1 or all, not \"%2\"")
                        .arg(GroupData::ItemCount)
                        .arg(v);
                o.item = int(number);
                return QString();
            } },
        { QStringLiteral("--reading"),
            [](BatchOptions &o, const QString &v) {
                o.readingFolder = v;
                return v.isEmpty() ? QStringLiteral("--reading needs a folder") : QString();
            } },
        { QStringLiteral("--format"),
            [](BatchOptions &o, const QString &v) { return parseFormat(v, o.format); } },
        { QStringLiteral("--input-encoding"),
            [](BatchOptions &o, const QString &v) {
                return parseInputEncoding(v, o.inputEncoding);
            } },
        { QStringLiteral("--want"),
            [](BatchOptions &o, const QString &v) { return parseWant(v, o.want); } },
        { QStringLiteral("--destiny-group"),
            groupSetter(QStringLiteral("--destiny-group"), &BatchOptions::destinyGroup) },
        { QStringLiteral("--soul-group"),
            groupSetter(QStringLiteral("--soul-group"), &BatchOptions::soulGroup) },
        { QStringLiteral("--personality-group"),
            groupSetter(QStringLiteral("--personality-group"), &BatchOptions::personalityGroup) },
        { QStringLiteral("--date-group"),
            groupSetter(QStringLiteral("--date-group"), &BatchOptions::dateGroup) },
        { QStringLiteral("--relation-group"),
            groupSetter(QStringLiteral("--relation-group"), &BatchOptions::relationGroup) },
        { QStringLiteral("--relation-item"),
            [](BatchOptions &o, const QString &v) {
                return parseInRange(
                    QStringLiteral("--relation-item"), v, 1, GroupData::ItemCount, o.relationItem);
            } },
        { QStringLiteral("--year"),
            [](BatchOptions &o, const QString &v) {
                return parseInRange(QStringLiteral("--year"), v, 1, 9999, o.year);
            } },
        { QStringLiteral("--life-path-method"),
            [](BatchOptions &o, const QString &v) {
                return parseLifePathMethod(v, o.methods.lifePath);
            } },
        { QStringLiteral("--name-method"),
            [](BatchOptions &o, const QString &v) { return parseNameMethod(v, o.methods.name); } },
        { QStringLiteral("--spelling"),
            [](BatchOptions &o, const QString &v) {
                o.spelling = SpellingStyleFromKey(v);
                return o.spelling ? QString()
                                  : QStringLiteral("--spelling must be passport, oh or long, not "
                                                   "\"%1\"")
                                        .arg(v);
            } },
        { QStringLiteral("--records-import"),
            [](BatchOptions &o, const QString &v) {
                o.recordsImport = v;
                return v.isEmpty() ? QStringLiteral("--records-import needs a file") : QString();
            } },
        { QStringLiteral("--on-duplicate"),
            [](BatchOptions &o, const QString &v) {
                o.addDuplicates = v == u"add";
                return v == u"add" || v == u"skip"
                    ? QString()
                    : QStringLiteral("--on-duplicate must be skip or add, not \"%1\"").arg(v);
            } },
        { QStringLiteral("--records-export"),
            [](BatchOptions &o, const QString &v) {
                o.recordsExport = v;
                return v.isEmpty() ? QStringLiteral("--records-export needs a file") : QString();
            } },
        { QStringLiteral("--records"),
            [](BatchOptions &o, const QString &v) {
                o.recordsFile = v;
                return v.isEmpty() ? QStringLiteral("--records needs a file") : QString();
            } },
        { QStringLiteral("--family"),
            [](BatchOptions &o, const QString &v) {
                o.family = v.trimmed();
                return nameTooLong(QStringLiteral("--family"), o.family);
            } },
        { QStringLiteral("--want-destiny"),
            [](BatchOptions &o, const QString &v) {
                return parseWant(v, o.wantNumbers[0], QStringLiteral("--want-destiny"));
            } },
        { QStringLiteral("--want-soul"),
            [](BatchOptions &o, const QString &v) {
                return parseWant(v, o.wantNumbers[1], QStringLiteral("--want-soul"));
            } },
        { QStringLiteral("--want-personality"),
            [](BatchOptions &o, const QString &v) {
                return parseWant(v, o.wantNumbers[2], QStringLiteral("--want-personality"));
            } },
        { QStringLiteral("--want-life-path"),
            [](BatchOptions &o, const QString &v) {
                return parseWant(v, o.wantNumbers[3], QStringLiteral("--want-life-path"));
            } },
        { QStringLiteral("--want-maturity"),
            [](BatchOptions &o, const QString &v) {
                return parseWant(v, o.wantNumbers[4], QStringLiteral("--want-maturity"));
            } },
        { QStringLiteral("--birth"),
            [](BatchOptions &o, const QString &v) {
                const ParsedDate date = ParseChartDate(v);
                if (!date.date) { // with the chart's reason, in Japanese
                    return QStringLiteral("--birth takes a date such as 1990-10-11, not \"%1\"%2")
                        .arg(v,
                            date.fault == DateFault::None
                                ? QString()
                                : QStringLiteral(": ") + DateProblemText(date));
                }
                o.birth = date.date;
                return QString();
            } },
        { QStringLiteral("--starts-with"),
            [](BatchOptions &o, const QString &v) {
                o.startsWith = v;
                return v.isEmpty() ? QStringLiteral("--starts-with needs kana")
                                   : nameTooLong(QStringLiteral("--starts-with"), v);
            } },
        { QStringLiteral("--kana-length"),
            [](BatchOptions &o, const QString &v) { return parseKanaLength(v, o); } },
        { QStringLiteral("--with-kanji"),
            [](BatchOptions &o, const QString &v) {
                o.withKanji = v;
                return v.isEmpty() ? QStringLiteral("--with-kanji needs a text")
                                   : nameTooLong(QStringLiteral("--with-kanji"), v);
            } },
    };
    return options;
}

// A chart run takes its groups per number and its lines from standard input.
QString checkChartCombination(const BatchOptions &o, const QSet<QString> &seen)
{
    // Its groups are per number, and it writes one record a line: --readings (a record per
    // reading) goes without it.
    for (const char *option : { "--group", "--default-values", "--item", "--want", "--readings" }) {
        if (seen.contains(QLatin1String(option)))
            return QStringLiteral("%1 goes without --chart").arg(QLatin1String(option));
    }
    if (!o.names.isEmpty())
        return QStringLiteral("--chart reads NAME<TAB>DATE lines from standard input, not "
                              "arguments");
    if (o.force && o.readingFolder.isEmpty())
        return QStringLiteral("--force goes with --reading DIR");
    if (o.forSpreadsheet && o.format == OutputFormat::Json)
        return QStringLiteral("--spreadsheet goes with --format csv or tsv");
    return {};
}

// Moving records in or out calculates nothing: the calculation's options do not go with it.
QString checkRecordsCombination(BatchOptions &o, const QSet<QString> &seen)
{
    const bool importing = !o.recordsImport.isEmpty();
    if (int(importing) + int(!o.recordsExport.isEmpty()) + int(o.recordsSalvage) > 1)
        return QStringLiteral(
            "give one of --records-import, --records-export and --records-salvage");
    if (o.recordsSalvage && seen.contains(QStringLiteral("--format")))
        return QStringLiteral("--format goes with --records-export, not --records-salvage");
    for (const char *option : { "--groups", "--group", "--default-values", "--item", "--reading",
             "--force", "--want", "--spreadsheet" }) {
        if (seen.contains(QLatin1String(option)))
            return QStringLiteral("%1 does not go with --records-import or --records-export")
                .arg(QLatin1String(option));
    }
    if (!o.names.isEmpty())
        return QStringLiteral("--records-import and --records-export take no names");
    if (importing && seen.contains(QStringLiteral("--format")))
        return QStringLiteral("--format goes with --records-export, not --records-import");
    if (!importing && seen.contains(QStringLiteral("--input-encoding")))
        return QStringLiteral("--input-encoding goes with --records-import, not --records-export");
    if (!seen.contains(QStringLiteral("--format")))
        o.format = OutputFormat::Csv;
    if (o.format == OutputFormat::Tsv)
        return QStringLiteral("--records-export writes csv or json, not tsv");
    return {};
}

// A name search counts whole names in three groups and writes their numbers: the options of a
// single calculation do not go with it.
QString checkFinderCombination(const BatchOptions &o, const QSet<QString> &seen)
{
    if (o.recordsMode())
        return QStringLiteral("the name search does not go with --records-import or "
                              "--records-export");
    for (const char *option :
        { "--group", "--default-values", "--item", "--reading", "--force", "--want", "--readings",
            "--records", "--chart", "--pair", "--year", "--name-method" }) {
        if (seen.contains(QLatin1String(option)))
            return QStringLiteral("%1 does not go with the name search (--family, --want-destiny, "
                                  "--given-names ...)")
                .arg(QLatin1String(option));
    }
    if (o.givenNames && !o.names.isEmpty())
        return QStringLiteral("--given-names takes no names");
    for (const char *option :
        { "--want-life-path", "--want-maturity", "--date-group", "--life-path-method" }) {
        if (seen.contains(QLatin1String(option)) && !o.birth)
            return QStringLiteral("%1 goes with --birth DATE").arg(QLatin1String(option));
    }
    if (o.givenNames && seen.contains(QStringLiteral("--input-encoding")))
        return QStringLiteral("--input-encoding is for names on standard input, not --given-names");
    for (const char *filter : { "--starts-with", "--kana-length", "--with-kanji" }) {
        if (seen.contains(QLatin1String(filter)) && !o.givenNames)
            return QStringLiteral("%1 goes with --given-names").arg(QLatin1String(filter));
    }
    if (o.forSpreadsheet && o.format == OutputFormat::Json)
        return QStringLiteral("--spreadsheet goes with --format csv or tsv");
    return {};
}

// A pair run charts two persons a line with the chart's groups and methods.
QString checkPairCombination(const BatchOptions &o, const QSet<QString> &seen)
{
    for (const char *option : { "--group", "--default-values", "--want", "--readings", "--records",
             "--records-import", "--records-export", "--chart", "--year" }) {
        if (seen.contains(QLatin1String(option)))
            return QStringLiteral("%1 does not go with --pair").arg(QLatin1String(option));
    }
    if (o.item == BatchOptions::AllItems)
        return QStringLiteral("--pair takes one item with --item (1 to %1), not all")
            .arg(GroupData::ItemCount);
    if (o.force && o.readingFolder.isEmpty())
        return QStringLiteral("--force goes with --reading DIR");
    if (seen.contains(QStringLiteral("--relation-item")) && o.relationGroup == 0)
        return QStringLiteral("--relation-item goes with --relation-group");
    if (!o.names.isEmpty())
        return QStringLiteral("--pair reads NAME1<TAB>DATE1<TAB>NAME2<TAB>DATE2 lines from "
                              "standard input, not arguments");
    if (o.forSpreadsheet && o.format == OutputFormat::Json)
        return QStringLiteral("--spreadsheet goes with --format csv or tsv");
    return {};
}

// The combinations that make no sense are refused rather than guessed at.
QString checkCombination(BatchOptions &o, const QSet<QString> &seen)
{
    if (o.cycles && !o.chart)
        return QStringLiteral("--cycles goes with --chart");
    if (seen.contains(QStringLiteral("--on-duplicate")) && o.recordsImport.isEmpty())
        return QStringLiteral("--on-duplicate goes with --records-import");
    for (const char *option : { "--relation-group", "--relation-item" }) {
        if (seen.contains(QLatin1String(option)) && !o.pair)
            return QStringLiteral("%1 goes with --pair").arg(QLatin1String(option));
    }
    for (const QString &option : finderOptions())
        o.finder = o.finder || seen.contains(option);
    if (o.finder)
        return checkFinderCombination(o, seen);
    if (o.pair)
        return checkPairCombination(o, seen);
    if (o.recordsMode()) {
        QStringList chartOnly = chartOptions();
        chartOnly.prepend(QStringLiteral("--chart"));
        for (const QString &option : chartOnly) {
            if (seen.contains(option))
                return QStringLiteral("%1 does not go with --records-import or --records-export")
                    .arg(option);
        }
        return checkRecordsCombination(o, seen);
    }
    if (seen.contains(QStringLiteral("--records")))
        return QStringLiteral("--records goes with --records-import or --records-export");
    if (o.chart)
        return checkChartCombination(o, seen);
    for (const QString &option : chartOptions()) {
        if (seen.contains(option))
            return QStringLiteral("%1 goes with --chart").arg(option);
    }
    const bool groups = seen.contains(QStringLiteral("--groups"));
    const bool group = seen.contains(QStringLiteral("--group"));
    if (o.defaultValues && (groups || group))
        return QStringLiteral("--default-values goes without --groups and --group");
    if (!o.defaultValues && !group)
        return QStringLiteral("give either --group N (with --groups DIR or the program's own "
                              "group folders), or --default-values");
    if (o.force && o.readingFolder.isEmpty())
        return QStringLiteral("--force goes with --reading DIR");
    if (o.allReadings && !o.spelling)
        return QStringLiteral("--readings goes with --spelling");
    if (o.forSpreadsheet && o.format == OutputFormat::Json)
        return QStringLiteral("--spreadsheet goes with --format csv or tsv");
    if (seen.contains(QStringLiteral("--input-encoding")) && !o.names.isEmpty())
        return QStringLiteral("--input-encoding is for names on standard input, not arguments");
    return {};
}

} // namespace

ParsedOptions ParseBatchOptions(const QStringList &arguments)
{
    BatchOptions options;
    QSet<QString> seen;
    bool namesOnly = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (namesOnly || !argument.startsWith(u'-') || argument == u"-") {
            options.names.append(argument);
            continue;
        }
        if (argument == u"--") {
            namesOnly = true;
            continue;
        }
        if (argument == u"--help" || argument == u"-h") {
            options.help = true;
            return options;
        }
        QString name = argument;
        QString value;
        bool hasValue = false;
        if (const qsizetype equals = argument.indexOf(u'=');
            equals > 0 && argument.startsWith(u"--")) {
            name = argument.left(equals);
            value = argument.mid(equals + 1);
            hasValue = true;
        }
        if (seen.contains(name))
            return QStringLiteral("%1 is given twice").arg(name);
        seen.insert(name);
        if (name == u"--default-values" && !hasValue) {
            options.defaultValues = true;
            continue;
        }
        if (name == u"--force" && !hasValue) {
            options.force = true;
            continue;
        }
        if (name == u"--chart" && !hasValue) {
            options.chart = true;
            continue;
        }
        if (name == u"--records-salvage" && !hasValue) {
            options.recordsSalvage = true;
            continue;
        }
        if (name == u"--cycles" && !hasValue) {
            options.cycles = true;
            continue;
        }
        if (name == u"--spreadsheet" && !hasValue) {
            options.forSpreadsheet = true;
            continue;
        }
        if (name == u"--readings" && !hasValue) {
            options.allReadings = true;
            continue;
        }
        if (name == u"--given-names" && !hasValue) {
            options.givenNames = true;
            continue;
        }
        if (name == u"--pair" && !hasValue) {
            options.pair = true;
            continue;
        }
        const auto setter = valueOptions().find(name);
        if (setter == valueOptions().end())
            return QStringLiteral("unknown option %1 (see --help)").arg(argument);
        if (!hasValue) {
            if (i + 1 >= arguments.size())
                return QStringLiteral("%1 needs a value (see --help)").arg(name);
            value = arguments[++i];
        }
        if (const QString problem = (*setter)(options, value); !problem.isEmpty())
            return problem;
    }
    if (const QString problem = checkCombination(options, seen); !problem.isEmpty())
        return problem;
    return options;
}

QString BatchHelpText()
{
    return QStringLiteral(
        R"(Usage: velmoth-batch ([--groups DIR] --group N | --default-values) [OPTIONS] [NAME ...]

Calculates many names at once, as the Calculate command of the program does, without pauses.
The names are the arguments, or else standard input, one name per line (UTF-8, or code page
932 with --input-encoding cp932; one carriage return at the end of a line is dropped, so Windows
line ends work; a UTF-8 byte order mark at the very start is skipped). Every name is one record,
an empty line too.

Options:
  --groups DIR        The folder that holds the group folders ANS01..ANS25. It is only
                      read, never written. Without it, the program's own group folders:
                      ~/.local/share/velmoth ($XDG_DATA_HOME/velmoth) for the installed
                      program, the folder of velmoth-batch for a portable copy (one with
                      the file velmoth-portable.txt beside it).
  --group N           The group to calculate with, 1 to 25, loaded as choosing it in the
                      group chooser loads it: letter values, special numbers and meanings.
                        velmoth-batch --group 3 ANNA FUN
                        velmoth-batch --groups ~/velmoth --group 3 ANNA FUN
                      The package's starter groups 1 to 4 need no set-up:
                        velmoth-batch --groups /usr/share/velmoth/starter --group 4 ANNA
  --default-values    Calculate with the default letter values and no special numbers,
                      instead of --groups and --group.
                        velmoth-batch --default-values ANNA
  --item I            Add the column "meaning": the meaning text of item I (1 to 7) for
                      the ruling number; empty for 0 or for 100 and more.
                        velmoth-batch --groups ~/velmoth --group 3 --item 2 ANNA
  --item all          Add the meanings of all seven items: in tsv and csv seven columns,
                      each named after its item (an item without a name: "item1" and so
                      on); in json the key "meanings", an array of seven objects with the
                      item's "number", "name" and "meaning".
                        velmoth-batch --groups ~/velmoth --group 3 --item all < clients.txt
  --reading DIR       Write a reading sheet for each name with a ruling number of 1 or more
                      into the folder DIR (made when missing), as the program prints it: a
                      PDF, A4, the fonts embedded. The file is named as the program's sheet
                      window proposes: the name made safe for any file system (no path
                      separators, control characters or leading dot, at most 60
                      characters), "_鑑定書_" and the day, unique within the run
                      ("ANNA_鑑定書_2026-12-14.pdf", "ANNA_鑑定書_2026-12-14 (2).pdf"). Adds
                      the column "sheet": the file's path (empty, or null in json, for a
                      name without a sheet).
                        velmoth-batch --groups ~/velmoth --group 3 --reading sheets < clients.txt
  --force             With --reading: replace a file of the same name. Without it an
                      existing file is never replaced: the run stops there with an error
                      (the sheets written before it stay).
  --format F          tsv (the default), csv or json; for --records-export csv (the
                      default) or json.
                        velmoth-batch --default-values --format json < names.txt
  --spreadsheet       With tsv or csv: for spreadsheet programs. The output begins with a
                      UTF-8 byte order mark, so that they read the Japanese text as UTF-8
                      (without one they take the system's own code page), every record
                      ends in CR LF, and a text that begins with =, +, -, @, a tab or a
                      carriage return gets a leading apostrophe, so that they show it as
                      text instead of running it as a formula (numbers never get one).
                        velmoth-batch --group 3 --format csv --spreadsheet < names.txt > names.csv
  --input-encoding E  How standard input (or the file of --records-import) is encoded:
                      utf-8 (the default) or cp932, the Shift_JIS of Windows (also written
                      shift_jis), in which a spreadsheet program on a Japanese system saves
                      a list as text. A line of names that is not text in that encoding
                      stops the run with an error; a line of --records-import is refused.
                        velmoth-batch --group 3 --input-encoding cp932 < clients-sjis.txt
  --want LIST         Print only the names whose ruling number is in LIST, whole numbers
                      separated by commas: a name search.
                        velmoth-batch --default-values --want 3,11,22 < names.txt
  --chart             Chart each person instead: standard input holds one person a line,
                      NAME, a tab, and the birth DATE (1990-10-11, 1990/10/11,
                      1990年10月11日, or in the Japanese calendar 平成2年5月15日, H2.5.15,
                      平成元年1月8日 with the eras 令和 R, 平成 H, 昭和 S, 大正 T). A line
                      without a tab has no date: its date numbers are empty. A date that
                      does not exist is one line on standard error with its line number,
                      and that person is left out; the other lines go on. The name
                      counts as written, in Latin letters, unless --spelling spells it
                      first (a name in kana or kanji gives no name numbers without it).
                        velmoth-batch --chart --year 2026 < clients.txt
                        velmoth-batch --chart --spelling passport < clients.txt
  --destiny-group N   With --chart: the group of 運命数 (destiny), 欠落数 (missing) and
                      最多数 (most), 1 to 25; 1 unless given.
  --soul-group N      With --chart: the group of ソウル数 (soul); 2 unless given.
  --personality-group N
                      With --chart: the group of パーソナリティ数 (personality); 3 unless
                      given.
  --date-group N      With --chart: the group of the numbers of the date, 誕生数 (life
                      path), 誕生日数 (birthday), 実現数 (maturity) and 個人年数 (personal
                      year); 1 unless given. Every group gives its letter values and
                      special numbers; the starter groups 1 to 3 need no set-up.
  --year Y            With --chart: the year of 個人年数; this year unless given.
  --life-path-method M
                      With --chart: digits (the default: the passes over all eight digits
                      of the date) or parts (the value of the values of year, month and
                      day added).
  --name-method M     With --chart: whole (the default: the ruling number of the whole
                      name) or parts (the value of the sum of the ruling numbers of the
                      name's parts, parted by blanks), for destiny, soul and personality.
  --cycles            With --chart: the life's timeline too, the fields pinnacles,
                      pinnacle_ends, challenges, birth_grid, karmic, personal_months (of
                      the year of --year), essence and transits (at the age reached in
                      that year), after most (see below). With --reading DIR the sheets
                      are forecast sheets (年運鑑定書) of that year.
                        velmoth-batch --chart --cycles --year 2026 < clients.txt
  --spelling S        Spell each name in Latin letters before it counts, as the program's
                      Calculate command does, and add the column "spelling": what counted.
                      Kana (also half-width), full-width letters and digits and Latin
                      letters with marks (Ō, é) are spelled in the style S: passport (the
                      passport's rules: SATO, ONO, YUKO, JUMPEI, HATTORI), oh (a long O
                      written OH: SATOH, OHNO) or long (long vowels as typed: SATOU, OONO,
                      YUUKO). Kanji are read with the likeliest reading of the name
                      dictionary of the package mecab-ipadic. A name with kanji that the
                      dictionary does not know is counted as it is (the kanji count as
                      blanks, so a name of kanji alone gets ruling 0), and standard error
                      gets a line with its input line (or argument) number. Romaji counts
                      as it is. With --chart and --pair every name of a line is spelled so,
                      and the field spelling follows name (spelling1 and spelling2 follow
                      name1 and name2).
                        velmoth-batch --group 4 --spelling passport さとう やまだ
  --readings          With --spelling: a record for every reading the dictionary offers
                      for a name with kanji (up to 8, the likeliest first), each with its
                      own spelling. Not with --chart and --pair, which write one record a
                      line.
                        velmoth-batch --group 4 --spelling oh --readings 河野 < names.txt
  --family NAME       Find names instead of calculating each name on its own: each name
                      is a candidate for the given name, put after the family name NAME
                      (any script: kana, kanji and full-width letters are spelled as with
                      --spelling, in its style, passport unless given), and the whole
                      name's destiny, soul and personality numbers are counted, each in
                      its own group (as --destiny-group, --soul-group and
                      --personality-group say; 1, 2 and 3 unless given). The candidates
                      are the names (arguments, or standard input, where blanks, commas
                      and 、 separate them as well as line ends) or the given names of
                      the name dictionary (--given-names). A candidate written in kanji
                      gives a record for each of its readings. Fields: name, reading (in
                      katakana; empty for a candidate in Latin letters), spelling (the
                      whole name that counted), destiny, soul, personality, and with
                      --birth life_path and maturity. Any of the options below to
                      --with-kanji starts such a search; --family may be left out (the
                      given name alone then counts).
                        velmoth-batch --family 山田 --want-destiny 3,11 はなこ 美咲
  --want-destiny LIST
                      Keep only the names whose destiny number is in LIST (whole numbers
                      separated by commas); all of the --want- options given must hold.
  --want-soul LIST    The same for the soul number.
  --want-personality LIST
                      The same for the personality number.
                        velmoth-batch --family やまだ --given-names --want-destiny 3,11 \
                          --want-soul 1,5 --want-personality 2,4,6
  --birth DATE        With a name search: the birth date (1990-10-11, 平成2年10月11日, as
                      --chart reads dates), which adds the life path number (誕生数, the
                      same for every name) and the maturity number (実現数: life path and
                      destiny) in the group of --date-group (1 unless given), the life
                      path by --life-path-method.
  --want-life-path LIST
                      With --birth: keep only the names when the life path number is in
                      LIST (it is the same for every name: all or none).
  --want-maturity LIST
                      With --birth: keep only the names whose maturity number is in LIST.
                        velmoth-batch --family 山田 --given-names --birth 2024-04-01 \
                          --want-destiny 3,11 --want-maturity 1,8
  --given-names       The candidates are the given names of the name dictionary of the
                      package mecab-ipadic (about 19,000 readings of names in kanji and
                      kana); no names may be given. Without the package the run ends with
                      a message saying how to install it.
  --starts-with KANA  With --given-names: only readings that begin with KANA (hiragana,
                      katakana or half-width katakana).
  --kana-length N     With --given-names: only readings of N kana (a small kana and ー
                      count as one each); a range 2-4, 3- or -4 bounds it.
                        velmoth-batch --family 山田 --given-names --kana-length 3 \
                          --want-destiny 3,11
  --with-kanji TEXT   With --given-names: only names whose written form holds TEXT.
  --pair              Two persons per line of standard input, NAME1<TAB>DATE1<TAB>NAME2
                      <TAB>DATE2, charted as --chart charts them (its groups and methods),
                      with their pair number (相性数): the passes over the sixteen digits of
                      both dates together (YYYYMMDD of the first, then of the second) with
                      the date group's special numbers. The names count as written unless
                      --spelling spells them. Fields: name1, spelling1 with --spelling,
                      birth1, then life_path1, birthday1, destiny1, soul1, personality1,
                      maturity1, the same for the second person, pair, and for each of
                      those six numbers its relation (life_path_relation, ...): equal,
                      both_odd, both_even or odd_even; empty where a number is missing
                      (null in json). A line that cannot be read is reported on standard error and skipped
                      (exit status 1). With --item I the field pair_meaning follows: item
                      I's meaning of the pair number in the date group; with --reading DIR
                      the field sheet, a compatibility sheet (相性鑑定書) per line, named
                      after both names ("山田花子と鈴木一郎_相性鑑定書_2026-12-14.pdf").
                        printf '山田花子\t1990-10-11\t鈴木一郎\t1985-05-03\n' |
                          velmoth-batch --pair --groups ~/velmoth --spelling passport
  --relation-group N  With --pair: the fields life_path_relation_meaning and so on, the
                      meaning of each relation from group N, whose meanings of an item are
                      kept under these numbers: 1 equal, 2 both odd, 3 both even, 4 odd and
                      even, for every compared number; 11..14 for the life path alone,
                      21..24 birthday, 31..34 destiny, 41..44 soul, 51..54 personality,
                      61..64 maturity, which go before the general ones.
  --relation-item I   With --relation-group: look in item I only (1 to 7); without it, in
                      the first item with a meaning.
                        velmoth-batch --pair --item 2 --relation-group 5 < couples.txt
  --records-import FILE
                      Add the persons of a CSV file to the client records instead of
                      calculating: the columns name, reading (kana, may be empty) and birth
                      date (as --chart reads it: 1980-05-03, 1980/5/3, 19800503,
                      1980年5月3日, 昭和55年5月3日, S55.5.3; may be empty); UTF-8 with or
                      without a byte order mark, or code page 932 with --input-encoding
                      cp932 (a UTF-8 file is then refused). A first line of column titles
                      (name, 名前, 氏名) is skipped. A field never goes on over a line end: a
                      quote left open is refused on its line. Each line that cannot be
                      taken is reported on standard error with its number and why
                      ("FILE:12: the birth date 2023-02-30 does not exist"); the others are
                      added, all in one transaction, read a line at a time (a line at most
                      100,000 bytes). A person the records hold already (the same birth
                      date, or none in both, and the same name or the same reading) is
                      skipped, also one that came before in the same file, so that an import
                      of the same file again adds nobody; --on-duplicate add adds them all
                      the same. The summary on standard output says
                      "added N persons, refused M lines, skipped K already in the records".
                        velmoth-batch --records-import clients.csv
  --on-duplicate skip|add
                      What --records-import does with a person the records hold already:
                      skip (the default) or add.
  --records-export FILE
                      Write every person of the client records with their readings to FILE
                      (mode 0600, written to a temporary file and renamed, so whole or
                      not at all; "-" writes standard output): csv, UTF-8 with a byte
                      order mark, one
                      line per reading, or json with --format json, the readings as they
                      were shown and the notes too.
                        velmoth-batch --records-export clients.csv
                        velmoth-batch --records-export clients.json --format json
                      The records database is only read. FILE is never the database, its
                      -wal or -shm file, another SQLite database or anything but a
                      regular file: such a FILE is refused with status 2.
  --records-salvage   Copy every person, reading and note that can still be read from a
                      damaged records database into a new database beside it
                      (velmoth-salvaged-DATE-TIME.sqlite, mode 0600, never over a file
                      that is there) and print how many of each were copied. The damaged
                      file is only read. Exit status 0 when the copy was written, 2 when not.
                        velmoth-batch --records-salvage --records velmoth.sqlite
  --records DB        The records database for --records-import, --records-export and
                      --records-salvage.
                      Without it, velmoth.sqlite in the program's data folder (where its
                      group folders are). Both may run while the program runs: each waits
                      up to five seconds for the other's change to end.
  --                  Everything after it is a name, also when it begins with "-".
  -h, --help          Print this help and end.
An option that takes a value may also be written --option=VALUE.

Fields, in this order: name, spelling with --spelling, translation, ruling, valid, even,
odd, pass1, pass2, pass3, then meaning with --item I, the seven items (meanings in json) with --item all, and sheet
with --reading. "translation" is the digit text the letters became, "ruling" the
ruling number (0: no result), "valid", "even" and "odd" the counts of the report and
"pass1".."pass3" its pass sums. For a ruling number of 0 the counts and pass sums are empty
(null in JSON).

With --chart the fields are name, spelling with --spelling, date (YYYY-MM-DD), life_path,
birthday, destiny, soul, personality, maturity, personal_year, missing and most, then sheet
with --reading. A number that cannot be had (no date, a name without the letters it
counts) is empty (null in JSON); missing and most are numbers joined by blanks (arrays in
JSON). --reading DIR writes a chart sheet per person ("ANNA_数秘チャート_2026-12-14.pdf"),
which shows under the name the spelling that counted when it differs.

With --cycles these fields follow most: pinnacles (ピナクル数 1 to 4), pinnacle_ends (the
last age of the first three periods, which the challenges share), challenges (チャレンジ数 1 to
4), birth_grid (how often each of 1 to 9 appears in the date's eight digits), karmic (the core
numbers whose working holds 13, 14, 16 or 19, as KEY:N, such as birthday:13), personal_months
(個人月数 1 to 12 of the year), essence (エッセンス) and transits (トランジット: a letter per
part of the name) at the age reached in the year. Lists are joined by blanks (arrays in JSON);
without a date, or without letters for essence and transits, they are empty (null in JSON).

Formats:
  tsv   One header line, then one line per name, fields separated by tabs. Inside a field a
        backslash, tab, carriage return and line feed are written \\, \t, \r and \n.
  csv   RFC 4180: a header record, records ending in CR LF, a field that holds a comma, a
        double quote, CR or LF is put in double quotes, its double quotes doubled.
  json  One array of objects, one object per line, with the field names above as keys.

Limits: a name may be at most 10,000,000 bytes long (one line of input), and its
translation at most 10,000,000 characters (a name of 100,000 letters whose value texts
are 100 digits long, say). A longer one ends the run after the names before it, with
status 2 and a message: the limits keep the memory a run needs below about 200 MB. The
name search reads at most 10,000,000 bytes of standard input, and takes --family,
--starts-with, --with-kanji and each candidate up to 100 characters; a longer one is
refused with status 2 before the search.

Exit status of --records-import: 0 when every line was added (or skipped as a person the
records hold already), 1 when some lines were refused (the others were added or skipped), 2
when nothing was added (every line refused, a file that
cannot be read or is UTF-8 read as cp932, records that cannot be opened or written, with a
message naming the file) or when the summary cannot be written on standard output.

Exit status: 0 when done; 1 when done but some lines of --chart had a date that does not
exist; 2 with a one-line message on standard error for an unknown or
wrong option, a missing folder, input that cannot be read or is not UTF-8 (or not code
page 932 with --input-encoding cp932), a name or a
translation beyond the limits, output that cannot be written, a sheet folder that cannot
be made or written into, a sheet whose file exists (without --force) or cannot be written,
or too little memory.
)");
}
