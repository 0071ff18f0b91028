// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A text of the program kept in its source language, with the context its
// translation is filed under. It is translated each time it is read, so a
// text defined before the program chose its language still shows in that
// language. lupdate finds the text by the QT_TRANSLATE_NOOP around it:
//   inline constexpr Translatable Close{"texts", QT_TRANSLATE_NOOP("texts", "关闭")};

#include <QCoreApplication>
#include <QString>
#include <utility>

struct Translatable {
    const char* context;
    const char* source;

    QString toString() const { return QCoreApplication::translate(context, source); }
    operator QString() const { return toString(); }
    template <typename... Args> QString arg(Args&&... args) const
    {
        return toString().arg(std::forward<Args>(args)...);
    }
};
