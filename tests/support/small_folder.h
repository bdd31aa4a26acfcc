#pragma once

#include <QString>

namespace carvela::test {

// A folder on a file system of its own, for the faults of the user's disk: it
// holds `bytes` at most, and can be filled or made read-only. It is mounted in a mount namespace
// private to this process, so nothing of it outlives the test. Needs the right to mount (root, as
// in CI); where that is missing, ready() is false and says why.
class SmallFolder {
public:
    explicit SmallFolder(qint64 bytes = 64 * 1024);
    ~SmallFolder();
    SmallFolder(const SmallFolder&) = delete;
    SmallFolder& operator=(const SmallFolder&) = delete;

    bool ready() const { return m_ready; }
    const QString& why() const { return m_why; }
    QString path() const { return m_path; }
    QString filePath(const QString& name) const;
    // Fills what is left, so that the next write fails at once.
    void fill();
    // Mounts it again read-only: what is there stays readable.
    bool makeReadOnly();

private:
    QString m_path;
    QString m_why;
    bool m_ready = false;
};

}  // namespace carvela::test
