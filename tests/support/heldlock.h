// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Another program that holds a lock on a file until its standard input
// ends; it prints "locked" once the lock is held.

#include <QProcess>
#include <QStringList>

class HeldLock {
public:
    HeldLock(const QString& program, const QStringList& arguments)
    {
        m_locker.start(program, arguments);
    }
    ~HeldLock()
    {
        m_locker.closeWriteChannel();
        if (!m_locker.waitForFinished(10000)) {
            m_locker.kill();
            m_locker.waitForFinished();
        }
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    // True once the lock is held.
    bool held()
    {
        return m_locker.waitForStarted() && m_locker.waitForReadyRead(10000) &&
               m_locker.readAllStandardOutput().trimmed() == "locked";
    }

private:
    QProcess m_locker;
};

// util-linux flock holding an exclusive (-x) or shared (-s) lock on the file.
inline QStringList flockArguments(const QString& mode, const QString& path)
{
    return {mode, path, QStringLiteral("-c"), QStringLiteral("echo locked; read line")};
}
