#include "newfilemode.h"

#include <sys/stat.h>

mode_t NewDataFileMode(const QByteArray &dataFolder)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode_t mode = 0666 & ~mask;
    struct stat info = {};
    if (::stat(dataFolder.constData(), &info) == 0 && S_ISDIR(info.st_mode))
        mode &= info.st_mode & 0666;
    return mode;
}
