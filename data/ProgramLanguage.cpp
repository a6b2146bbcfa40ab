/*
 * Sets Russian as the default locale before loading Qt's base translation from the system's
 * translation folder, so the locale stays Russian even when loading fails.
 */
#include "data/ProgramLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool installProgramLanguage()
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::location(QLibraryInfo::TranslationsPath))) {
        // A translator that loaded nothing is deleted at once rather than left to its parent, the
        // application object.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}
