#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "core/Language.h"

namespace {

QTranslator& Translator()
{
    static QTranslator* translator = new QTranslator(QCoreApplication::instance());
    return *translator;
}

bool gInstalled = false;

}  // namespace

bool QtTranslations::Apply(uint8_t language)
{
    QTranslator& translator = Translator();
    if (gInstalled) {
        QCoreApplication::removeTranslator(&translator);
        gInstalled = false;
    }
    if (!IsItalian(language))
        return true;
    if (!translator.load("qtbase_it", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    gInstalled = QCoreApplication::installTranslator(&translator);
    return gInstalled;
}
