/*
 * Works out from the desktop's list, and from what the locks have met, whether a keyboard grab
 * will hold, and edits that list only after asking. refresh() turns the list into the honoured
 * flag, and grabRefused() makes its rule stricter for the rest of this object's life. lockEnded()
 * and askAgain() both put the question, one at a time, and pass the reply to answered(), which
 * saves it, edits the list if needed and refreshes. Until start() has read the list, the flag is
 * simply false.
 */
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
    refresh();
}

void KeyboardGrabConsent::refresh()
{
    // A list that cannot be read counts as not honoured. An empty list gives true at first and
    // false once a refusal was seen; one holding "Zelmar" gives true in both cases, and one
    // holding "!Zelmar" false in both.
    const std::optional<QStringList> rules = m_rules.read();
    // The lock windows announce their grab, which the desktop honours unless its list refuses Zelmar; once a
    // grab was seen refused, only the list itself lets it through.
    setHonoured(rules && !refuses(*rules, programName())
                && (!m_refusedSeen || allows(*rules, programName())));
}

void KeyboardGrabConsent::grabRefused()
{
    // Set before the refresh, which reads it; nothing sets it back.
    m_refusedSeen = true;
    refresh();
}

void KeyboardGrabConsent::lockEnded()
{
    if (!m_refusedSeen) {
        return;
    }
    // Settings that cannot be read cannot be written either; an answer once given is not asked again.
    const std::optional<QStringList> rules = m_rules.read();
    // After a refusal, honoured means that the list already lets Zelmar in, so there is nothing to
    // ask. A list that refuses Zelmar would outweigh an added entry. A saved "no" is a valid value
    // too, so either answer ends the automatic question.
    if (m_honoured || !rules || refuses(*rules, programName()) || m_preferences.value(answerKey()).isValid()
        || m_asking) {
        return;
    }
    // Set before the call, since the reply clears it: set afterwards, a reply given at once would
    // leave it true and block every later question.
    m_asking = true;
    m_dialogs.confirm(question(), this, [this](bool agreed) {
        m_asking = false;
        answered(agreed);
    });
}

void KeyboardGrabConsent::askAgain()
{
    // Only a question still open stops this one; the saved answer and the state of the list do not
    // count here.
    if (m_asking) {
        return;
    }
    m_asking = true;
    m_dialogs.confirm(question(), this, [this](bool agreed) {
        m_asking = false;
        answered(agreed);
    });
}

void KeyboardGrabConsent::answered(bool agreed)
{
    // Saved before the list is touched, so that a list that cannot be read or written does not
    // cost the answer.
    static_cast<void>(m_preferences.setValue(answerKey(), agreed));
    // Read again at the moment of writing: the list may have changed since the question.
    std::optional<QStringList> rules = m_rules.read();
    if (!rules) {
        return;
    }
    if (!agreed) {
        // A consent given before is taken back: the entry Zelmar added goes, the person's own stay.
        if (rules->removeAll(programName()) > 0 && !m_rules.write(*rules)) {
            // The list was not changed, so the flag keeps its last value.
            return;
        }
        refresh();
        return;
    }
    // Added only when the list says nothing of Zelmar: "Zel*" already lets it in, and "!Zel*"
    // would win over the new entry.
    if (!allows(*rules, programName()) && !refuses(*rules, programName())) {
        rules->append(programName());
        if (!m_rules.write(*rules)) {
            return;
        }
    }
    refresh();
}

bool KeyboardGrabConsent::refuses(const QStringList& rules, const QString& name)
{
    return std::any_of(rules.begin(), rules.end(), [&name](const QString& rule) {
        // The mark is cut off before matching, so "!Zel*" is tested as "Zel*".
        return rule.startsWith(u'!') && matches(rule.mid(1), name);
    });
}

bool KeyboardGrabConsent::matches(const QString& pattern, const QString& name)
{
    // The whole name must match, case included: "Zel*" matches "Zelmar", but "Zel" and "zelmar" do
    // not.
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern))
        .match(name)
        .hasMatch();
}

bool KeyboardGrabConsent::allows(const QStringList& rules, const QString& name)
{
    // Not the opposite of refuses(): for an empty list both are false.
    return !refuses(rules, name) && std::any_of(rules.begin(), rules.end(), [&name](const QString& rule) {
        return !rule.startsWith(u'!') && matches(rule, name);
    });
}

Dialogs::Confirmation KeyboardGrabConsent::question()
{
    Dialogs::Confirmation confirmation;
    confirmation.title = tr("Laisser Zelmar tenir le clavier ?");
    confirmation.message = tr(
        "Sur GNOME (Wayland), il arrive que le verrou du matin ne garde pas le clavier pour lui : une autre "
        "fenêtre peut le prendre. Zelmar peut s'ajouter à la liste des programmes que GNOME laisse tenir le clavier (le "
        "réglage « xwayland-grab-access-rules » de Mutter) ; rien d'autre n'est changé. Sans cette "
        "permission, le verrou couvre les écrans, mais une autre fenêtre peut passer devant et les "
        "raccourcis de GNOME restent actifs.");
    confirmation.confirm = tr("Permettre");
    confirmation.cancel = tr("Ne pas permettre");
    return confirmation;
}

void KeyboardGrabConsent::setHonoured(bool honoured)
{
    // The host is told at every reading, changed or not, whereas the signal marks changes only: a
    // first reading of false reaches the host but emits nothing.
    m_tellHost(honoured);
    if (honoured != m_honoured) {
        m_honoured = honoured;
        emit honouredChanged(honoured);
    }
}
