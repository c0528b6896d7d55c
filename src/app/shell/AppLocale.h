#pragma once

#include <QLocale>
#include <QStringList>
#include <QVariant>

class Preferences;

/// The locale every formatter and plural choice of the process follows, and the translation of its texts.
namespace AppLocale {

/// The language the user picked (the stored preferred-languages entry) when it is one the application is
/// translated into, else the first offered language among the system's, else French.
QLocale choose(const QVariant& storedLanguages, const QStringList& systemLanguages);

/// Installs the translation of the locale's language from the program's resources in place of the one
/// installed before, with Qt's own texts in that language (the system's Qt translations). True when the texts
/// now show in that language: French, the language of the sources, needs no translation of the program's
/// own; false for a language without a translation file, for which nothing is installed.
bool installTranslation(const QLocale& locale);

/// Makes `choose` of the preferences and the system's languages the default locale of the process and
/// installs its translation; a language without a translation falls back to French, texts and formats alike,
/// so that no French sentence carries another language's dates. Call it before any window or formatter is
/// made: a change of language applies at the next launch.
void apply(const Preferences& preferences);

}  // namespace AppLocale
