// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

// Installs Qt's own Chinese texts for its dialogs and standard buttons.
void installQtTranslations(QCoreApplication& app);
