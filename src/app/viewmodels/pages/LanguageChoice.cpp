#include "app/viewmodels/pages/LanguageChoice.h"

#include "app/viewmodels/MainModel.h"
#include "app/viewmodels/pages/PageContext.h"
#include "core/policy/AppLanguage.h"

LanguageChoice::LanguageChoice(PageContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
    connect(&context.model, &MainModel::languageCodeChanged, this, &LanguageChoice::changed);
    connect(&context.model, &MainModel::languageChangedChanged, this, &LanguageChoice::changed);
}

std::vector<LanguageChoice::Option> LanguageChoice::options()
{
    return {
        {QString::fromLatin1(AppLanguage::automatic), tr("Langue de l'ordinateur")},
        {QStringLiteral("fr"), QStringLiteral("Français")},
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("es"), QStringLiteral("Español")},
        {QStringLiteral("de"), QStringLiteral("Deutsch")},
        {QStringLiteral("it"), QStringLiteral("Italiano")},
    };
}

const QString& LanguageChoice::language() const
{
    return m_context.model.language();
}

void LanguageChoice::choose(const QString& code)
{
    m_context.model.setLanguage(code);
}

bool LanguageChoice::restartOffered() const
{
    return m_context.model.languageChanged();
}

void LanguageChoice::relaunch()
{
    // Read when pressed: the window may set its restart after the pages are made.
    if (m_context.relaunch) {
        m_context.relaunch();
    }
}
