#include "chartchoices.h"

#include "state/groupdata.h"
#include "store/filesystem.h"
#include "store/lastchoice.h"

#include <QFile>
#include <QSettings>

namespace {

QString settingsPath(const QString &appDir)
{
    return WithTrailingSeparator(appDir) + LastChoiceFileName;
}

int readNumber(const QSettings &settings, const QString &key, int low, int high, int fallback)
{
    bool ok = false;
    const int number = settings.value(key).toInt(&ok);
    return ok && number >= low && number <= high ? number : fallback;
}

QString itemKey(ChartNumberKind kind)
{
    return QStringLiteral("chart/item_") + ChartKeyOf(kind);
}

} // namespace

ChartChoices ReadChartChoices(const QString &appDir)
{
    const QSettings settings(settingsPath(appDir), QSettings::IniFormat);
    ChartChoices choices;
    const auto group = [&](const char *key, int fallback) {
        return readNumber(settings, QLatin1String(key), 1, GroupCount, fallback);
    };
    choices.destinyGroup = group("chart/destiny_group", choices.destinyGroup);
    choices.soulGroup = group("chart/soul_group", choices.soulGroup);
    choices.personalityGroup = group("chart/personality_group", choices.personalityGroup);
    choices.dateGroup = group("chart/date_group", choices.dateGroup);
    for (const ChartNumberKind kind : AllChartNumberKinds) {
        choices.items[std::size_t(kind)]
            = readNumber(settings, itemKey(kind), 0, GroupData::ItemCount, 0);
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
    const QString path = settingsPath(appDir);
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(QStringLiteral("chart/destiny_group"), choices.destinyGroup);
        settings.setValue(QStringLiteral("chart/soul_group"), choices.soulGroup);
        settings.setValue(QStringLiteral("chart/personality_group"), choices.personalityGroup);
        settings.setValue(QStringLiteral("chart/date_group"), choices.dateGroup);
        for (const ChartNumberKind kind : AllChartNumberKinds)
            settings.setValue(itemKey(kind), choices.items[std::size_t(kind)]);
        settings.setValue(QStringLiteral("chart/life_path_method"),
            choices.methods.lifePath == LifePathMethod::Parts ? QStringLiteral("parts")
                                                              : QStringLiteral("digits"));
        settings.setValue(QStringLiteral("chart/name_method"),
            choices.methods.name == NameMethod::Parts ? QStringLiteral("parts")
                                                      : QStringLiteral("whole"));
        settings.sync();
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}
