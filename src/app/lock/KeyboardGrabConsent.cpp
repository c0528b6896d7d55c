#include "app/lock/KeyboardGrabConsent.h"

#include <algorithm>

#include <QRegularExpression>

#include "platform/KeyboardGrabRules.h"
#include "platform/Preferences.h"

KeyboardGrabConsent::KeyboardGrabConsent(KeyboardGrabRules& rules,
                                         Preferences& preferences,
                                         Dialogs& dialogs,
                                         std::function<void(bool honoured)> tellHost,
                                         QObject* parent)
    : QObject(parent)
    , m_rules(rules)
    , m_preferences(preferences)
    , m_dialogs(dialogs)
    , m_tellHost(std::move(tellHost))
{}

void KeyboardGrabConsent::start()
{
    const std::optional<QStringList> rules = m_rules.read();
    const std::optional<bool> grabs = m_rules.grabsAllowed();
    setHonoured(rules && allows(*rules, programName()) && grabs.value_or(false));
    // Settings that cannot be read cannot be written either; an answer once given is not asked again.
    if (m_honoured || !rules || !grabs || m_preferences.value(answerKey()).isValid()) {
        return;
    }
    m_dialogs.confirm(question(), this, [this](bool agreed) { answered(agreed); });
}

void KeyboardGrabConsent::answered(bool agreed)
{
    static_cast<void>(m_preferences.setValue(answerKey(), agreed));
    if (!agreed) {
        return;
    }
    // Read again at the moment of writing: the list may have changed since the question.
    std::optional<QStringList> rules = m_rules.read();
    if (!rules) {
        return;
    }
    if (!allows(*rules, programName())) {
        rules->append(programName());
        if (!m_rules.write(*rules)) {
            return;
        }
        rules = m_rules.read();
    }
    // Grabs are let through only for a list that lets Zelmar's through (a refusal the person wrote stands).
    if (!rules || !allows(*rules, programName())
        || (!m_rules.grabsAllowed().value_or(false) && !m_rules.allowGrabs())) {
        return;
    }
    setHonoured(m_rules.grabsAllowed().value_or(false));
}

bool KeyboardGrabConsent::allows(const QStringList& rules, const QString& name)
{
    const auto matches = [&name](const QString& pattern) {
        return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern))
            .match(name)
            .hasMatch();
    };
    const bool refused = std::any_of(rules.begin(), rules.end(), [&matches](const QString& rule) {
        return rule.startsWith(u'!') && matches(rule.mid(1));
    });
    return !refused && std::any_of(rules.begin(), rules.end(), [&matches](const QString& rule) {
        return !rule.startsWith(u'!') && matches(rule);
    });
}

Dialogs::Confirmation KeyboardGrabConsent::question()
{
    Dialogs::Confirmation confirmation;
    confirmation.title = tr("Laisser Zelmar tenir le clavier ?");
    confirmation.message =
        tr("Sur GNOME (Wayland), le verrou du matin ne garde le clavier pour lui que si GNOME le permet à "
           "Zelmar. Zelmar peut s'ajouter à la liste des programmes que GNOME laisse tenir le clavier (le "
           "réglage « xwayland-grab-access-rules » de Mutter) et laisser passer ces prises du clavier (le "
           "réglage « xwayland-allow-grabs »). Sans cette permission, le verrou couvre les écrans, mais une "
           "autre fenêtre peut passer devant et les raccourcis de GNOME restent actifs.");
    confirmation.confirm = tr("Permettre");
    confirmation.cancel = tr("Ne pas permettre");
    return confirmation;
}

void KeyboardGrabConsent::setHonoured(bool honoured)
{
    m_tellHost(honoured);
    if (honoured != m_honoured) {
        m_honoured = honoured;
        emit honouredChanged(honoured);
    }
}
