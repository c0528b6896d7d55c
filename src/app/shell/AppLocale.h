#pragma once

#include <QLocale>
#include <QStringList>
#include <QVariant>

class Preferences;

/// The locale every formatter and plural choice of the process follows.
namespace AppLocale {

/// The language the user picked (the stored preferred-languages entry) when it is one the application is
/// translated into, else the first offered language among the system's, else French.
QLocale choose(const QVariant& storedLanguages, const QStringList& systemLanguages);

/// Makes `choose` of the preferences and the system's languages the default locale of the process. Call it
/// before any window or formatter is made: a change of language applies at the next launch.
void apply(const Preferences& preferences);

}  // namespace AppLocale
