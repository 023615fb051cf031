#pragma once

#include <QString>

// The lock that keeps a second copy of the program from running on the same group folders.
//
// It is an advisory lock of the kernel (flock) on the data folder itself and on the lock file
// beside the group folders. The kernel frees both when their process ends, however it ends, so a
// killed copy leaves no lock that counts: its lock file stays behind, and the next start simply
// locks it again, also one that another user left, also in a folder that is full or read-only,
// where the file could not be removed or made anew. Only a copy that is running holds the lock.
//
// The lock file is only ever opened when it is a regular file: a symbolic link, a folder, a FIFO
// or a device in its place is never followed or opened (that could hang or change something);
// the claim then says so and leaves the folder's lock to tell a running copy.
class SingleCopyLock {
public:
    enum class Claim {
        Held, // no other copy runs; this one holds the lock until it ends
        OtherCopyRuns, // another running copy holds it
        NotALockFile, // the folder's lock is held, but the lock file's path is not a regular file
        Unavailable, // neither lock could be had (no folder, no locks on its file system)
    };

    explicit SingleCopyLock(const QString &lockPath);
    // Frees the lock and removes the lock file when this copy holds it.
    ~SingleCopyLock();
    SingleCopyLock(const SingleCopyLock &) = delete;
    SingleCopyLock &operator=(const SingleCopyLock &) = delete;

    Claim claim();

private:
    void release();

    QString m_path;
    int m_folderFd = -1;
    int m_fileFd = -1;
};

// The message for a lock path that is not a regular file; it names the path.
QString NotALockFileMessage(const QString &lockPath);
