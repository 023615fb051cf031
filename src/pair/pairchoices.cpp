#include "pairchoices.h"

#include "state/groupdata.h"
#include "store/lastchoice.h"

#include <QSettings>

namespace {

const QString PairItemKey = QStringLiteral("pair/pair_item");
const QString RelationGroupKey = QStringLiteral("pair/relation_group");
const QString RelationItemKey = QStringLiteral("pair/relation_item");

} // namespace

PairChoices ReadPairChoices(const QString &appDir)
{
    const QSettings settings(SettingsFilePath(appDir), QSettings::IniFormat);
    PairChoices choices;
    choices.pairItem = ReadSettingsNumber(settings, PairItemKey, 0, GroupData::ItemCount, 0);
    choices.relationGroup = ReadSettingsNumber(settings, RelationGroupKey, 0, GroupCount, 0);
    choices.relationItem
        = ReadSettingsNumber(settings, RelationItemKey, 0, GroupData::ItemCount, 0);
    return choices;
}

void KeepPairChoices(const QString &appDir, const PairChoices &choices)
{
    KeepSettings(appDir,
        { { PairItemKey, choices.pairItem }, { RelationGroupKey, choices.relationGroup },
            { RelationItemKey, choices.relationItem } });
}
