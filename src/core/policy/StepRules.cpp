/*
 * Holds the rules for the steps of a ritual: the texts that explain each kind, how strongly it
 * proves the work was done, and whether a step is filled in well enough to use. `issue` is the
 * centre and relies on `checklistItems`, `forbiddenApps`, `shortcutNameAccepted` and `pageURL` for
 * the checks of single fields. The functions work only on their arguments and a constant set of
 * app ids, so they can be called in any order.
 */
#include "core/policy/StepRules.h"

#include <algorithm>

#include <QChar>
#include <QCoreApplication>

namespace StepRules {

namespace {

// Supplies `tr()` to the free functions, with "Step" as the translation context. The context
// differs from the class name, and the translations are found by the former.
class StepRulesTexts
{
    Q_DECLARE_TR_FUNCTIONS(Step)
};

// Covers tabs and the Unicode space separators, including the no-break space. Line breaks are not
// blanks here, unlike in `wordCount`, which splits on them.
bool isBlank(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

// Narrows the range from both ends and cuts once. For two spaces, "a" and a tab, `start` stops at
// 2 and `end` at 3, leaving "a".
QString trimmedOfBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start])) {
        ++start;
    }
    // The `end > start` test keeps a text of blanks only from being read before its beginning;
    // such a text comes out empty.
    while (end > start && isBlank(text[end - 1])) {
        --end;
    }
    return text.mid(start, end - start);
}

}  // namespace

QString detail(StepKind kind)
{
    // Without a default label, compilers that warn about unhandled enumerators point here when a
    // kind is added. The return after the switch serves values outside the enumeration.
    switch (kind) {
    case StepKind::write:
        return StepRulesTexts::tr("Écrire un texte d'une longueur minimale.");
    case StepKind::bullets:
        return StepRulesTexts::tr("Écrire quelques lignes courtes, une par case.");
    case StepKind::checklist:
        return StepRulesTexts::tr("Cocher toutes les cases d'une liste.");
    case StepKind::openApp:
        return StepRulesTexts::tr("Passer un temps donné dans une app.");
    case StepKind::openURL:
        return StepRulesTexts::tr("Passer un temps donné sur un site.");
    case StepKind::shortcut:
        return StepRulesTexts::tr("Lancer un Raccourci qui doit réussir.");
    case StepKind::signal:
        return StepRulesTexts::tr("Attendre qu'un outil confirme que c'est fait.");
    case StepKind::timer:
        return StepRulesTexts::tr("Respirer ou méditer le temps d'un minuteur.");
    }
    return {};
}

ProofStrength proof(StepKind kind)
{
    switch (kind) {
    case StepKind::write:
    case StepKind::bullets:
    case StepKind::signal:
        return ProofStrength::strong;
    case StepKind::checklist:
        return ProofStrength::weak;
    case StepKind::openApp:
    case StepKind::openURL:
    case StepKind::shortcut:
    case StepKind::timer:
        return ProofStrength::medium;
    }
    // A value outside the enumeration claims the least proof.
    return ProofStrength::weak;
}

QString proofReason(StepKind kind)
{
    switch (kind) {
    case StepKind::write:
    case StepKind::bullets:
        return StepRulesTexts::tr("Il faut vraiment écrire.");
    case StepKind::checklist:
        return StepRulesTexts::tr("Cocher ne prouve pas que c'est fait.");
    case StepKind::openApp:
    case StepKind::openURL:
        return StepRulesTexts::tr("Mesure le temps passé, pas ce que tu fais.");
    case StepKind::shortcut:
        return StepRulesTexts::tr("Le raccourci doit se terminer sans erreur.");
    case StepKind::signal:
        return StepRulesTexts::tr("C'est l'outil lui-même qui valide.");
    case StepKind::timer:
        return StepRulesTexts::tr("Le temps doit s'écouler jusqu'au bout, impossible d'avancer.");
    }
    return {};
}

// Counts the passages from space to non-space, so repeated, leading and trailing spaces add
// nothing: "un  deux " gives 2. Punctuation counts when it stands alone, so "un - deux" gives 3,
// while "l'eau" is one word.
int wordCount(QStringView text)
{
    // QChar::isSpace covers the line breaks U+000A to U+000D, U+0085, U+2028 and U+2029 as well as every
    // Unicode space.
    int words = 0;
    bool inWord = false;
    for (const QChar c : text) {
        if (c.isSpace()) {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            ++words;
        }
    }
    return words;
}

// Nothing means the step can be used; otherwise the result is a translated sentence for the user.
// Only the first problem found is reported, so a second one may appear once the first is solved.
std::optional<QString> issue(const Step& step)
{
    switch (step.kind) {
    case StepKind::write:
        if (step.minWords > 0) {
            return std::nullopt;
        }
        return StepRulesTexts::tr("Indique un nombre de mots.");
    case StepKind::bullets:
    case StepKind::checklist:
        // Counts the boxes left after trimming, so a list holding only blank lines is reported as
        // empty.
        if (!checklistItems(step).isEmpty()) {
            return std::nullopt;
        }
        return StepRulesTexts::tr("Ajoute au moins une case.");
    case StepKind::openApp:
        if (step.bundleID.isEmpty()) {
            return StepRulesTexts::tr("Choisis une app.");
        }
        if (forbiddenApps().contains(step.bundleID)) {
            return StepRulesTexts::tr("Un terminal ou un éditeur de scripts ne peut pas servir d'étape.");
        }
        return std::nullopt;
    case StepKind::openURL:
        if (pageURL(step.url)) {
            return std::nullopt;
        }
        return StepRulesTexts::tr("Ajoute l'adresse du site.");
    case StepKind::shortcut:
        if (step.shortcutName.isEmpty()) {
            return StepRulesTexts::tr("Choisis un raccourci.");
        }
        if (!shortcutNameAccepted(step.shortcutName)) {
            return StepRulesTexts::tr(
                "Ce nom ne peut pas être lancé : ni « / », ni « .. », ni « - » au début, ni caractère de contrôle.");
        }
        return std::nullopt;
    case StepKind::signal:
        // Either an app or a valid page is enough, and the address is looked at only when no app
        // is set.
        if (!step.bundleID.isEmpty() || pageURL(step.url)) {
            return std::nullopt;
        }
        return StepRulesTexts::tr("Choisis l'app ou la page où tu fais l'action.");
    case StepKind::timer:
        // Both bounds are included: 1 and 60 pass, 0 and 61 do not.
        if (step.minutes >= 1 && step.minutes <= 60) {
            return std::nullopt;
        }
        return StepRulesTexts::tr("Choisis une durée de 1 à 60 min.");
    }
    return std::nullopt;
}

// Two dots in a row are refused wherever they stand, single ones are not: "v1.2" passes, "v1..2"
// fails. `issue` tests for an empty name beforehand to give it a message of its own.
bool shortcutNameAccepted(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('-')) || name.contains(QLatin1Char('/'))
        || name.contains(QStringLiteral(".."))) {
        return false;
    }
    // The control category includes tabs and line breaks, so a name spanning two lines is refused.
    return std::none_of(
        name.cbegin(), name.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// Keeps the order and any duplicates, and drops empty boxes. Positions in the result can therefore
// differ from those in `step.items`: "a", "", "b" gives "b" index 1 instead of 2.
QStringList checklistItems(const Step& step)
{
    QStringList lines;
    for (const QString& item : step.items) {
        QString line = trimmedOfBlanks(item);
        if (!line.isEmpty()) {
            lines.append(std::move(line));
        }
    }
    return lines;
}

const QSet<QString>& forbiddenApps()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. Lookups need the exact id, case included, which is why one app can appear under
    // several ids.
    static const QSet<QString> apps = {
        // Terminals.
        QStringLiteral("com.apple.Terminal"),
        QStringLiteral("org.gnome.Terminal"),
        QStringLiteral("org.gnome.Console"),
        QStringLiteral("org.kde.konsole"),
        QStringLiteral("xfce4-terminal"),
        QStringLiteral("mate-terminal"),
        QStringLiteral("lxterminal"),
        QStringLiteral("qterminal"),
        QStringLiteral("debian-xterm"),
        QStringLiteral("debian-uxterm"),
        QStringLiteral("com.googlecode.iterm2"),
        QStringLiteral("com.gexperts.Tilix"),
        QStringLiteral("terminator"),
        QStringLiteral("dev.warp.Warp-Stable"),
        QStringLiteral("dev.warp.Warp"),
        QStringLiteral("com.mitchellh.ghostty"),
        QStringLiteral("net.kovidgoyal.kitty"),
        QStringLiteral("kitty"),
        QStringLiteral("org.alacritty"),
        QStringLiteral("io.alacritty"),
        QStringLiteral("Alacritty"),
        QStringLiteral("co.zeit.hyper"),
        QStringLiteral("hyper"),
        QStringLiteral("com.github.wez.wezterm"),
        QStringLiteral("org.wezfurlong.wezterm"),
        // Script editors.
        QStringLiteral("com.apple.ScriptEditor2"),
        QStringLiteral("com.apple.Automator"),
        // Code editors.
        QStringLiteral("com.apple.dt.Xcode"),
        QStringLiteral("org.gnome.Builder"),
        QStringLiteral("com.microsoft.VSCode"),
        QStringLiteral("code"),
        QStringLiteral("code-oss"),
        QStringLiteral("codium"),
        QStringLiteral("com.visualstudio.code"),
        QStringLiteral("com.todesktop.230313mzl4w4u92"),
        QStringLiteral("cursor"),
        QStringLiteral("com.sublimetext.4"),
        QStringLiteral("sublime_text"),
        QStringLiteral("com.barebones.bbedit"),
    };
    return apps;
}

std::optional<QUrl> pageURL(const QString& typed)
{
    QString text = typed.trimmed();
    // Spaces around the address are already gone, so this refuses those inside it.
    if (text.isEmpty() || std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); })) {
        return std::nullopt;
    }
    // QUrl would read a bare host name as a relative path and leave the host empty, so the check
    // below would refuse it without this prefix. A scheme the user typed is kept.
    if (!text.contains(QStringLiteral("://"))) {
        text.prepend(QStringLiteral("https://"));
    }
    // Strict mode rejects malformed input, where QUrl's default tolerant mode would try to correct
    // it.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        return std::nullopt;
    }
    return url;
}

}  // namespace StepRules
