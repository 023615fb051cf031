#include "lastchoice.h"

#include "state/groupdata.h"
#include "state/runstate.h"
#include "store/bracketfields.h"
#include "store/groupfiles.h"
#include "store/grouprecords.h"

#include <QFile>
#include <QSettings>

namespace {

const QString GroupKey = QStringLiteral("last/group");
const QString ItemKey = QStringLiteral("last/item");
const QString SpellingStyleSetting = QStringLiteral("spelling/style");

int readNumber(const QSettings &settings, const QString &key, int highest)
{
    return ReadSettingsNumber(settings, key, 1, highest, 0);
}

void keep(const QString &appDir, const QString &key, const QVariant &value)
{
    KeepSettings(appDir, { { key, value } });
}

} // namespace

QString SettingsFilePath(const QString &appDir)
{
    return WithTrailingSeparator(appDir) + LastChoiceFileName;
}

int ReadSettingsNumber(
    const QSettings &settings, const QString &key, int low, int high, int fallback)
{
    bool ok = false;
    const int number = settings.value(key).toInt(&ok);
    return ok && number >= low && number <= high ? number : fallback;
}

void KeepSettings(const QString &appDir, const QList<std::pair<QString, QVariant>> &values)
{
    const QString path = SettingsFilePath(appDir);
    {
        QSettings settings(path, QSettings::IniFormat);
        for (const auto &[key, value] : values)
            settings.setValue(key, value);
        settings.sync();
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

bool GroupIsEmpty(const QString &appDir, int group)
{
    for (int k = 0; k < GroupFileCount; ++k) {
        const FieldBuffer fields = SplitBracketFields(
            ReadAllText(GroupFilePath(WithTrailingSeparator(appDir), group, k)));
        for (std::int64_t i = 0; i < fields.count(); ++i) {
            if (!fields.field(i).isEmpty())
                return false;
        }
    }
    return true;
}

LastChoice ReadLastChoice(const QString &appDir)
{
    const QSettings settings(SettingsFilePath(appDir), QSettings::IniFormat);
    LastChoice choice;
    choice.group = readNumber(settings, GroupKey, GroupCount);
    choice.item = readNumber(settings, ItemKey, GroupData::ItemCount);
    if (choice.group != 0 && GroupIsEmpty(appDir, choice.group))
        choice.group = 0;
    return choice;
}

void KeepLastGroup(const QString &appDir, int group)
{
    if (group >= 1 && group <= GroupCount)
        keep(appDir, GroupKey, group);
}

void KeepLastItem(const QString &appDir, int item)
{
    if (item >= 1 && item <= GroupData::ItemCount)
        keep(appDir, ItemKey, item);
}

QString ReadSpellingStyleKey(const QString &appDir)
{
    const QSettings settings(SettingsFilePath(appDir), QSettings::IniFormat);
    return settings.value(SpellingStyleSetting).toString();
}

void KeepSpellingStyleKey(const QString &appDir, const QString &key)
{
    keep(appDir, SpellingStyleSetting, key);
}
