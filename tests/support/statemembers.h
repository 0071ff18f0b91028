// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every member a value edit may change, by name, so that a test can say
// which one changed and that no other did.

#include "state/editorstate.h"

#include <QMap>
#include <QString>

inline QMap<QString, int32_t> editableMembers(const SaveDocument& state)
{
    QMap<QString, int32_t> members{{QStringLiteral("money"), state.money},
                                   {QStringLiteral("sand"), state.sand}};
    for (int k = 1; k <= MostCharacters; ++k) {
        const charrec& c = state.chars[std::size_t(k)];
        const QString name = QStringLiteral("chars[%1].").arg(k);
        members[name + QStringLiteral("hp")] = c.hp;
        members[name + QStringLiteral("mp")] = c.mp;
        members[name + QStringLiteral("points")] = c.points;
        members[name + QStringLiteral("level")] = c.level;
        members[name + QStringLiteral("pos")] = c.pos;
        for (int j = 1; j <= 5; ++j)
            members[name + QStringLiteral("attr[%1]").arg(j)] = c.attr[std::size_t(j)];
    }
    for (int j = 1; j <= AffectionCount; ++j)
        members[QStringLiteral("favor[%1]").arg(j)] = state.favor[std::size_t(j)];
    return members;
}
