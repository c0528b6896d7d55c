#pragma once

#include <concepts>
#include <utility>

#include <QString>

/// The choice between a singular and a plural wording, by the rule of the language the texts are shown in.
namespace Plural {

/// The language code of the application's texts: that of the default locale (which the application sets from
/// the user's language choice) when it is one of the shipped languages, else "fr".
QString language();

/// French takes the singular for 0, 1 and -1; the other languages only for 1 and -1.
bool isSingular(qint64 count, QStringView language);

/// The singular or the plural text for `count` in `language()`. Each text may be given as a callable, so that
/// only the chosen one is produced.
template <typename Singular, typename Plural>
QString pick(qint64 count, Singular&& singular, Plural&& plural)
{
    const auto produce = [](auto&& text) -> QString {
        if constexpr (std::invocable<decltype(text)>) {
            return QString(std::forward<decltype(text)>(text)());
        } else {
            return QString(std::forward<decltype(text)>(text));
        }
    };
    return isSingular(count, language()) ? produce(std::forward<Singular>(singular))
                                         : produce(std::forward<Plural>(plural));
}

}  // namespace Plural
