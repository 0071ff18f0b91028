// SPDX-License-Identifier: GPL-3.0-or-later
#include "shownreport.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace shownreport {
namespace {

std::chrono::steady_clock::time_point g_started;

void discard(QtMsgType, const QMessageLogContext&, const QString&) {}

// The peak resident size as the system keeps it; -1 where it keeps none
// under /proc.
long long peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

[[noreturn]] void report()
{
    const auto interval = std::chrono::steady_clock::now() - g_started;
    const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(interval).count();
    std::printf("shown %lld %lld\n", ns, peakKiB());
    std::fflush(stdout);
    // Nothing after the dialog's show belongs to the interval.
    std::_Exit(0);
}

// Watches every object: the dialog is made inside Qt's own call.
class FirstDialog final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && qobject_cast<QFileDialog*>(watched)) {
            m_seen = true;
            // After the whole paint that this event begins.
            QTimer::singleShot(0, [] { report(); });
        }
        return false;
    }

private:
    bool m_seen = false;
};

} // namespace

void startClock()
{
    qInstallMessageHandler(discard);
    g_started = std::chrono::steady_clock::now();
}

void reportFirstDialog()
{
    qApp->installEventFilter(new FirstDialog);
}

void fail(const char* what)
{
    std::printf("failed %s\n", what);
    std::fflush(stdout);
    std::_Exit(1);
}

} // namespace shownreport
