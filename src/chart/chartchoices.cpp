#include "chartchoices.h"

#include "state/groupdata.h"
#include "store/lastchoice.h"

#include <QSettings>

namespace {

QString itemKey(ChartNumberKind kind)
{
    return QStringLiteral("chart/item_") + ChartKeyOf(kind);
}

} // namespace

ChartChoices ReadChartChoices(const QString &appDir)
{
    const QSettings settings(SettingsFilePath(appDir), QSettings::IniFormat);
    ChartChoices choices;
    const auto group = [&](const char *key, int fallback) {
        return ReadSettingsNumber(settings, QLatin1String(key), 1, GroupCount, fallback);
    };
    choices.destinyGroup = group("chart/destiny_group", choices.destinyGroup);
    choices.soulGroup = group("chart/soul_group", choices.soulGroup);
    choices.personalityGroup = group("chart/personality_group", choices.personalityGroup);
    choices.dateGroup = group("chart/date_group", choices.dateGroup);
    for (const ChartNumberKind kind : AllChartNumberKinds) {
        choices.items[std::size_t(kind)]
            = ReadSettingsNumber(settings, itemKey(kind), 0, GroupData::ItemCount, 0);
    }
    const QString lifePath = settings.value(QStringLiteral("chart/life_path_method")).toString();
    choices.methods.lifePath
        = lifePath == u"parts" ? LifePathMethod::Parts : LifePathMethod::AllDigits;
    const QString name = settings.value(QStringLiteral("chart/name_method")).toString();
    choices.methods.name = name == u"parts" ? NameMethod::Parts : NameMethod::WholeName;
    return choices;
}

void KeepChartChoices(const QString &appDir, const ChartChoices &choices)
{
    QList<std::pair<QString, QVariant>> values {
        { QStringLiteral("chart/destiny_group"), choices.destinyGroup },
        { QStringLiteral("chart/soul_group"), choices.soulGroup },
        { QStringLiteral("chart/personality_group"), choices.personalityGroup },
        { QStringLiteral("chart/date_group"), choices.dateGroup },
        { QStringLiteral("chart/life_path_method"),
            choices.methods.lifePath == LifePathMethod::Parts ? QStringLiteral("parts")
                                                              : QStringLiteral("digits") },
        { QStringLiteral("chart/name_method"),
            choices.methods.name == NameMethod::Parts ? QStringLiteral("parts")
                                                      : QStringLiteral("whole") },
    };
    for (const ChartNumberKind kind : AllChartNumberKinds)
        values.append({ itemKey(kind), choices.items[std::size_t(kind)] });
    KeepSettings(appDir, values);
}
