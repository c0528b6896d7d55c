#pragma once

#include <array>
#include <optional>

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariantMap>

/// Which language the texts use: the languages the application is translated into, the user's choice kept in
/// the user defaults, and the locale dates and texts are formatted with.
namespace AppLanguage {

/// The user-defaults entry that holds the chosen language, a list of one identifier (an INI preferences file
/// gives a one-item list back as a lone text).
inline constexpr const char* languagesKey = "AppleLanguages";
/// The value of `chosen` when the application follows the system.
inline constexpr const char* automatic = "auto";

/// The languages offered, in the picker's order: those the application has texts for, French (the sources'
/// language) and the translations shipped with it. A language without a translation would show French.
inline constexpr std::array<const char*, 2> codes = {"fr", "en"};

/// True for one of `codes`.
bool isOffered(QStringView code);

/// The language code of an identifier: its part before the first "-" or "_", lower-cased ("fr-CA" and
/// "fr_FR" both give "fr").
QString normalized(QStringView identifier);

/// The language picked in the user defaults: one of `codes` when the entry holds exactly one identifier of
/// an offered language, as a list of one text or as a lone text, otherwise "auto".
QString chosen(const std::optional<QVariantMap>& defaults);

/// The translation the application shows for the user's preferred languages (most preferred first): the
/// first whose language is offered, as its code; nothing when none is.
std::optional<QString> preferredLocalization(const QStringList& preferredLanguages);

/// The locale for formatting dates and texts: the override when one is set (the screenshot mode sets "fr"),
/// else the preferred translation, else French.
QLocale appLocale(const std::optional<QString>& localeOverride, const QStringList& preferredLanguages);

}  // namespace AppLanguage
