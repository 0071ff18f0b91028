// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into every test built for Windows. Those run under Wine, which
// passes no QT_ variable on from the shell, so the offscreen platform is
// chosen here, before main makes the application.

#include <QByteArray>
#include <QtGlobal>

namespace {

const bool offscreen = qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));

} // namespace
