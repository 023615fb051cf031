#pragma once

#include "state/groupdata.h"
#include "store/filesystem.h"

#include <QString>

// The group folders ANS01..ANS25 of a group location and the files in them. A folder argument
// is a group location ending in the platform's separator (see grouplocation.h).

// "ANS01".."ANS25" below the folder (no trailing separator).
QString GroupFolderPath(const QString &folder, int group);
// File k (0..7) of a group: ".../ANSnn/ANSWERk.DAT".
QString GroupFilePath(const QString &folder, int group, int fileIndex);
