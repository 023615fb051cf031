#pragma once

#include "state/messagesink.h"

#include <QByteArray>
#include <QString>

// The file system as the store uses it: whole files read and replaced atomically, and the
// temporary files that killed saves leave behind. Knows nothing of groups beyond the names of
// the files whose leftovers it recognises (".ANSWERk.DAT.XXXXXX").

// A folder path with one separator at its end: "/opt/x" -> "/opt/x/", "/" stays "/".
QString WithTrailingSeparator(const QString &folder);

// The whole file decoded from code page 932; the empty text on any failure, without a message.
QString ReadAllText(const QString &path);

// Replaces the file with the text in code page 932 followed by CR LF, atomically: on failure the
// old file stays as it was, no temporary file is left, and the sink shows WriteErrorMessage with
// the failing call's error number and the path. A symbolic link is written through (the file it
// points to is replaced, the link stays), and the temporary files that killed saves of the same
// group file left are removed first.
bool WriteAllText(const QString &text, const QString &path, MessageSink &sink);

// The write-error message: "ファイル書込みエラー" CR LF "ERROR CODE = " and the error number in
// decimal, as people and scripts know it, then CR LF, the file's path, CR LF and the cause in
// plain Japanese (WriteErrorCause).
QString WriteErrorMessage(int errorNumber, const QString &path);

// What an error number that a save can meet means, in plain Japanese; an unexpected one is
// named by the system's own text.
QString WriteErrorCause(int errorNumber);

// Writes all the bytes to an open file descriptor, again after an interruption; false with errno
// set when a write fails.
bool WriteAllBytes(int fd, const QByteArray &bytes);

// Removes from a folder what killed saves left in it (our temporary files
// ".ANSWERk.DAT.XXXXXX", regular files only, nothing else). Failures are passed over.
void RemoveLeftovers(const QString &folder);
