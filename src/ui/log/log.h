// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// Where a feature of the window writes its lines: the window's message log.
class Log {
public:
    virtual void addmsg(const QString& text) = 0;
    // A command's lines, in order, at once.
    virtual void addmsgs(const QStringList& texts)
    {
        for (const QString& text : texts)
            addmsg(text);
    }

protected:
    ~Log() = default;
};
