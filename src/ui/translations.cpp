// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The program's English texts, built from translations/ into its resources.
const QString EnglishCatalogue = QStringLiteral(":/translations/qorvane-editor_en.qm");

// Loads `catalogue` from the first folder that holds it and installs it.
void install(QCoreApplication& app, const QString& catalogue, const QStringList& folders)
{
    auto* translator = new QTranslator(&app);
    for (const QString& folder : folders)
        if (translator->load(catalogue, folder)) {
            app.installTranslator(translator);
            return;
        }
    delete translator;
}

} // namespace

Language languageFor(const QStringList& uiLanguages)
{
    for (const QString& name : uiLanguages) {
        const QLocale::Language language = QLocale(name).language();
        if (language == QLocale::English)
            return Language::English;
        if (language == QLocale::Chinese)
            return Language::Chinese;
    }
    return Language::Chinese;
}

void installTranslations(QCoreApplication& app, Language language)
{
    if (language == Language::English) {
        // Qt's own texts are English already.
        install(app, EnglishCatalogue, {QString()});
        return;
    }
    // The base module's catalogue holds the dialog and button texts. A
    // program linked with a static Qt carries it among its resources; else
    // it is where Qt keeps its translations.
    install(app, QStringLiteral("qtbase_zh_CN"),
            {QStringLiteral(":/translations"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
}

void installQtTranslations(QCoreApplication& app)
{
    installTranslations(app, languageFor(QLocale::system().uiLanguages()));
}
