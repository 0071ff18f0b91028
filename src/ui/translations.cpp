// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void installQtTranslations(QCoreApplication& app)
{
    // The base module's catalogue holds the dialog and button texts. A
    // program linked with a static Qt carries it among its resources; else
    // it is where Qt keeps its translations.
    const QString catalogue = QStringLiteral("qtbase_zh_CN");
    auto* translator = new QTranslator(&app);
    if (translator->load(catalogue, QStringLiteral(":/translations")) ||
        translator->load(catalogue, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
    else
        delete translator;
}
