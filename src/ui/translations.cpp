#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void installQtTranslations(QCoreApplication& app)
{
    // The base module's catalogue holds the dialog and button texts; the
    // plain "qt_" one is a near-empty stub where Qt is installed whole, but
    // the one merged catalogue where windeployqt put Qt beside the program.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), folder) ||
        translator->load(QStringLiteral("qt_zh_CN"), folder))
        app.installTranslator(translator);
    else
        delete translator;
}
