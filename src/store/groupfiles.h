#pragma once

#include "state/messagesink.h"
#include "state/runstate.h"

#include <QString>

// The folder that holds the group folders, ending in the platform's separator: beside the
// executable for a portable copy, else the user's data location (see grouplocation.h).
QString GetAppDir();
// A folder path with one separator at its end: "/opt/x" -> "/opt/x/", "/" stays "/".
QString WithTrailingSeparator(const QString &folder);

// "ANS01".."ANS25" below appDir (no trailing separator).
QString GroupFolderPath(const QString &appDir, int group);
// File k (0..7) of a group: ".../ANSnn/ANSWERk.DAT".
QString GroupFilePath(const QString &appDir, int group, int fileIndex);

// Creates the 25 group folders below state.AppDir where missing, removes what killed saves left
// in them (our temporary files ".ANSWERk.DAT.XXXXXX", nothing else) and reads the 25 group
// names. Failures are passed over silently.
void PrepareGroupFolders(RunState &state);

// Field 7 of the group's ANSWER0.DAT, or the empty text.
QString ReadGroupName(const QString &appDir, int group);

// The whole file decoded from code page 932; the empty text on any failure, without a message.
QString ReadAllText(const QString &path);

// Replaces the file with the text in code page 932 followed by CR LF, atomically: on failure the
// old file stays as it was, no temporary file is left, and the sink shows
// "ファイル書込みエラー" CR LF "ERROR CODE = " and the failing call's error number. A symbolic
// link is written through (the file it points to is replaced, the link stays), and the
// temporary files that killed saves of the same group file left are removed first.
bool WriteAllText(const QString &text, const QString &path, MessageSink &sink);

// The write-error message for an error number.
QString WriteErrorMessage(int errorNumber);
