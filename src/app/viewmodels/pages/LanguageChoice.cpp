/*
 * Offers the languages to a picker and passes the choice to the main model's language setting,
 * which holds all the state. Changes come back from that setting as one `changed` signal, after
 * which a view reads `language` and `restartOffered` again. Choosing does not restart; `relaunch`
 * is a separate step.
 */
#include "app/viewmodels/pages/LanguageChoice.h"

#include <array>
#include <utility>

#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/policy/AppLanguage.h"

LanguageChoice::LanguageChoice(PageContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
    connect(&context.model.languageSetting(),
            &LanguageSetting::languageCodeChanged,
            this,
            &LanguageChoice::changed);
    // The restart flag has its own signal, so a view also learns when the restart offer changes.
    connect(&context.model.languageSetting(),
            &LanguageSetting::languageChangedChanged,
            this,
            &LanguageChoice::changed);
}

std::vector<LanguageChoice::Option> LanguageChoice::options()
{
    // Each language named in its own language, whatever the interface's.
    constexpr std::array<std::pair<const char*, const char*>, 5> names = {{
        {"fr", "Français"},
        {"en", "English"},
        {"es", "Español"},
        {"de", "Deutsch"},
        {"it", "Italiano"},
    }};
    std::vector<Option> offered{{QString::fromLatin1(AppLanguage::automatic), tr("Langue de l'ordinateur")}};
    for (const char* code : AppLanguage::codes) {
        // The code itself is the fallback name: a code absent from the table, say "pt", would be
        // listed as "pt".
        QString name = QString::fromLatin1(code);
        for (const auto& [named, text] : names) {
            if (name == QLatin1String(named)) {
                name = QString::fromUtf8(text);
            }
        }
        offered.push_back({QString::fromLatin1(code), name});
    }
    return offered;
}

const QString& LanguageChoice::language() const
{
    return m_context.model.languageSetting().language();
}

void LanguageChoice::choose(const QString& code)
{
    m_context.model.languageSetting().setLanguage(code);
}

bool LanguageChoice::restartOffered() const
{
    return m_context.model.languageSetting().languageChanged();
}

void LanguageChoice::relaunch()
{
    // Read when pressed: the window may set its restart after the pages are made.
    if (m_context.relaunch) {
        m_context.relaunch();
    }
}
