#pragma once

#include <QString>

// The files around the records database that the program writes (exports, backups, salvaged
// copies) and the ones it must never replace.

// What a file that is about to be written stands for.
enum class WriteTarget {
    Writable, // missing, or a regular file that holds no database
    LiveDatabase, // the records database itself, its log, its shared memory or its journal
    Database, // another SQLite database or log (an earlier backup, another program's data)
    NotAFile, // a folder, a device node, a pipe or a socket
};

// Looks at `target` (through a symbolic link) as a file that would be replaced, for the records
// database at `databasePath`.
WriteTarget CheckWriteTarget(const QString &target, const QString &databasePath);

// Why a target other than Writable is refused, in Japanese, saying what to do.
QString WriteTargetProblem(WriteTarget target);

// Whether the file begins as an SQLite database or an SQLite write-ahead log.
bool IsSqliteFile(const QString &path);

// Removes from the folder of `file` the temporaries that killed backups of `file` left
// (`file`.tmp-XXXXXX and its journal, log and shared memory); with `anyDatabase`, those of every
// "*.sqlite" file in that folder but `file` itself and its log. A temporary that a running
// program still writes (SQLite holds a lock on it) stays. Failures are passed over.
void RemoveBackupLeftovers(const QString &file, bool anyDatabase = false);

// Gives the database and its log and shared memory mode 0600 when the user owns them and others
// may read them (a file copied in with a wider mode).
void MakeDatabasePrivate(const QString &databasePath);
