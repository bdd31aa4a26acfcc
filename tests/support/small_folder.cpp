/*
 * Mounts a size-limited tmpfs over a fresh temporary directory, so that a test can meet a full or
 * read-only disk. The constructor first moves the process into a private mount namespace and then
 * mounts; a failure of either step leaves its reason in m_why and m_ready false. The remaining
 * methods work on the mounted path, and the destructor detaches the mount and removes the
 * directory.
 */
#include "support/small_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sched.h>
#include <sys/mount.h>
#include <cerrno>
#include <cstring>

namespace carvela::test {

namespace {

// Once per process: a mount namespace of its own, so that mounts made here
// are seen by this process alone and end with it.
QString privateMounts() {
    // The static initialiser runs once, so later folders reuse the first outcome, an error
    // included.
    static const QString why = []() -> QString {
        if (::unshare(CLONE_NEWNS) != 0) {
            return QStringLiteral("no mount namespace: %1")
                .arg(QString::fromLocal8Bit(strerror(errno)));
        }
        // A new namespace copies the propagation of the old mounts: without this recursive change,
        // a mount made under a shared one would also appear outside.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            return QStringLiteral("mounts not private: %1")
                .arg(QString::fromLocal8Bit(strerror(errno)));
        }
        return {};
    }();
    return why;
}

}  // namespace

SmallFolder::SmallFolder(qint64 bytes) {
    m_why = privateMounts();
    if (!m_why.isEmpty()) {
        return;
    }
    QTemporaryDir base;
    // The directory has to outlive this local object, as it becomes the mount point; the
    // destructor removes it.
    base.setAutoRemove(false);
    m_path = base.path();
    const QByteArray options = QByteArrayLiteral("size=") + QByteArray::number(bytes);
    if (::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", 0, options.constData()) !=
        0) {
        // errno is read before rmdir, which could overwrite it.
        m_why =
            QStringLiteral("tmpfs not mounted: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        QDir().rmdir(m_path);
        return;
    }
    m_ready = true;
}

SmallFolder::~SmallFolder() {
    // MNT_DETACH unmounts even while a file in the folder is open; rmdir below needs the mount
    // gone first.
    if (m_ready) {
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }
    if (!m_path.isEmpty()) {
        QDir().rmdir(m_path);
    }
}

QString SmallFolder::filePath(const QString& name) const {
    return QDir(m_path).filePath(name);
}

bool SmallFolder::makeReadOnly() {
    // The kernel refuses the remount while a file there is open for writing; the result is then
    // false.
    return m_ready && ::mount(nullptr, QFile::encodeName(m_path).constData(), nullptr,
                              MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

void SmallFolder::fill() {
    // Unbuffered, so each block goes straight to the file system and the first short or failed
    // write ends the loop.
    QFile filler(filePath(QStringLiteral(".filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return;
    }
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
}

}  // namespace carvela::test
