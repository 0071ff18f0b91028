// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QMimeData;
class QWidget;

// A save dropped on the window opens as a chosen one does. Only one local
// file is taken; several files, a folder or a remote address are refused
// while they are dragged, so the pointer shows it before the drop.
class SaveDrop final : public QObject {
public:
    // Takes the drops on `window`. `mayOpen` tells whether the open command
    // may run now; `open` runs it with the dropped file's full path.
    SaveDrop(QWidget* window, std::function<bool()> mayOpen,
             std::function<void(const QString& path)> open);

    // The one local file that is not a folder the drag carries, in the
    // platform's own separators; an empty text for anything else.
    static QString droppedFile(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool()> m_mayOpen;
    std::function<void(const QString&)> m_open;
};
