#include "groupfiles.h"

QString GroupFolderPath(const QString &folder, int group)
{
    return folder + QStringLiteral("ANS%1").arg(group, 2, 10, QLatin1Char('0'));
}

QString GroupFilePath(const QString &folder, int group, int fileIndex)
{
    return GroupFolderPath(folder, group) + QStringLiteral("/ANSWER%1.DAT").arg(fileIndex);
}
