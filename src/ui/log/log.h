// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;

// Where a feature of the window writes its lines: the window's message log.
class Log {
public:
    virtual void addmsg(const QString& text) = 0;

protected:
    ~Log() = default;
};
