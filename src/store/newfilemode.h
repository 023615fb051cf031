#pragma once

#include <QByteArray>

#include <sys/types.h>

// The permissions of a data file that the program makes (a group file, the single-copy lock):
// read and write for those who may read and write the data folder that holds it, within the
// umask. A data folder that the program made for its user alone (0700) gives files for that user
// alone (0600); a portable folder that a group of users shares gives files they all may write.
mode_t NewDataFileMode(const QByteArray &dataFolder);
