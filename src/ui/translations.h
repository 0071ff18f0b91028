// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QCoreApplication;

// The languages the program's texts come in: the source texts are Simplified
// Chinese, the texts of every system without a translation of its own.
enum class Language { Chinese, English };

// The language of the first of `uiLanguages` (the system's, in its order of
// preference) that is English or Chinese; Chinese when there is none. The C
// locale is no language.
Language languageFor(const QStringList& uiLanguages);

// Installs the translation of the program's texts and of Qt's own (its
// dialogs and standard buttons) for `language`.
void installTranslations(QCoreApplication& app, Language language);

// Installs them in the system's language; nothing of it is kept between runs.
void installQtTranslations(QCoreApplication& app);
