// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QList>

// The redo keys: the platform's, and Ctrl+Y where they lack it (X11 gives
// Ctrl+Shift+Z alone).
inline QList<QKeySequence>
redoKeys(QList<QKeySequence> platform = QKeySequence::keyBindings(QKeySequence::Redo))
{
    const QKeySequence ctrlY(Qt::CTRL | Qt::Key_Y);
    if (!platform.contains(ctrlY))
        platform.append(ctrlY);
    return platform;
}
