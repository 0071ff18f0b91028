// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/files/savedrop.h"

#include "savefile/qtpaths.h"

#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <utility>

SaveDrop::SaveDrop(QWidget* window, std::function<bool()> mayOpen,
                   std::function<void(const QString& path)> open)
    : QObject(window)
    , m_mayOpen(std::move(mayOpen))
    , m_open(std::move(open))
{
    window->setAcceptDrops(true);
    // A line edit would take the file's address as text; as on Windows, a
    // drop on one reaches the window instead.
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        edit->setAcceptDrops(false);
    window->installEventFilter(this);
}

QString SaveDrop::droppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return {};
    const QString path = fileaccess::localFileOf(urls.first());
    if (path.isEmpty() || fileaccess::isFolder(fileaccess::toPath(path)))
        return {};
    return QDir::toNativeSeparators(path);
}

bool SaveDrop::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (m_mayOpen() && !droppedFile(drag->mimeData()).isEmpty())
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = droppedFile(drop->mimeData());
        if (!m_mayOpen() || path.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // After the drop has ended: the source program waits for it, and the
        // open may show a box.
        QTimer::singleShot(0, this, [this, path] {
            if (m_mayOpen())
                m_open(path);
        });
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
