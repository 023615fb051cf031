#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A file that a user names as a source of names (the name dictionary, a list of candidates) read
// whole, with bounds: only a regular file is read (a FIFO or a device under the name is refused
// at once instead of waited for), and only up to a size. Nothing and the reason in English, to
// follow the file's name, otherwise ("is not a regular file", "is larger than 10000000 bytes",
// "cannot be opened: " and the system's error).
std::optional<QByteArray> ReadRegularFile(const QString &path, qint64 limit, QString &reason);
