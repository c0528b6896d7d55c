/*
 * Covers the rules for a single ritual step: the message shown when its settings are incomplete,
 * the cleaning of checklist lines and page addresses, the apps that may not serve as a step, the
 * texts and proof strength of each kind, and the word count. The expected messages are the exact
 * French sentences, so rewording one means changing it here too. The rules meet in the issue test,
 * where blank lines, forbidden apps and unusable addresses must each lead to a message, while the
 * other tests call the helpers directly.
 */
#include "core/policy/StepRules.h"

#include <gtest/gtest.h>

namespace {

// One step with the message it must produce.
struct IssueCase
{
    const char* what;
    Step step;
    // No value means that the step can be used as it is.
    std::optional<QString> issue;
};

std::vector<IssueCase> issueCases()
{
    // Starts from the default step of a kind and applies one change, so the row's result comes
    // from that change and the defaults. The row for a signal with neither app nor page changes
    // nothing, which makes the defaults themselves the case.
    const auto with = [](StepKind kind, auto change) {
        Step step = Step::make(kind);
        change(step);
        return step;
    };
    const QString noWords = QStringLiteral("Indique un nombre de mots.");
    const QString noLine = QStringLiteral("Ajoute au moins une case.");
    const QString noApp = QStringLiteral("Choisis une app.");
    const QString terminal =
        QStringLiteral("Un terminal ou un éditeur de scripts ne peut pas servir d'étape.");
    const QString noSite = QStringLiteral("Ajoute l'adresse du site.");
    const QString noShortcut = QStringLiteral("Choisis un raccourci.");
    const QString refusedShortcut = QStringLiteral(
        "Ce nom ne peut pas être lancé : ni « / », ni « .. », ni « - » au début, ni caractère de contrôle.");
    const QString noSignal = QStringLiteral("Choisis l'app ou la page où tu fais l'action.");
    const QString badDuration = QStringLiteral("Choisis une durée de 1 à 60 min.");
    // The rows sit on the edges of each rule. One word is enough for a text, but 0 and -5 are
    // refused; a timer may run 1 to 60 minutes, so 0 and 61 fail. The value 3000000000 is above
    // 2147483647, the largest signed 32-bit number, and must still be reported as a bad duration.
    // For a signal, an address without a host counts as no page at all and gets the same message
    // as an empty step.
    return {
        {"write, no words", with(StepKind::write, [](Step& s) { s.minWords = 0; }), noWords},
        {"write, negative words", with(StepKind::write, [](Step& s) { s.minWords = -5; }), noWords},
        {"write, one word", with(StepKind::write, [](Step& s) { s.minWords = 1; }), std::nullopt},
        {"write, 40 words", with(StepKind::write, [](Step& s) { s.minWords = 40; }), std::nullopt},
        {"write, 45 words", with(StepKind::write, [](Step& s) { s.minWords = 45; }), std::nullopt},
        {"checklist of blanks",
         with(StepKind::checklist,
              [](Step& s) {
                  // A tab followed by a no-break space is as blank as plain spaces, so none of the
                  // three lines counts and the message is the one for an emptied list.
                  s.items = {QStringLiteral("  "), QStringLiteral("\t\u00a0"), QString()};
              }),
         noLine},
        {"checklist of two",
         with(StepKind::checklist,
              [](Step& s) {
                  // One blank line among filled ones is no fault: two usable lines remain, and one
                  // would be enough.
                  s.items = {QStringLiteral(" Eau "), QString(), QStringLiteral("Sport")};
              }),
         std::nullopt},
        {"bullets, none", with(StepKind::bullets, [](Step& s) { s.items.clear(); }), noLine},
        {"app, none chosen", with(StepKind::openApp, [](Step& s) { s.bundleID.clear(); }), noApp},
        {"app, macOS terminal",
         with(StepKind::openApp, [](Step& s) { s.bundleID = QStringLiteral("com.apple.Terminal"); }),
         terminal},
        {"app, Linux terminal",
         with(StepKind::openApp, [](Step& s) { s.bundleID = QStringLiteral("org.gnome.Terminal"); }),
         terminal},
        {"app, code editor",
         with(StepKind::openApp, [](Step& s) { s.bundleID = QStringLiteral("code"); }),
         terminal},
        {"app, membership is case-sensitive",
         with(StepKind::openApp, [](Step& s) { s.bundleID = QStringLiteral("com.apple.terminal"); }),
         std::nullopt},
        {"app, allowed",
         with(StepKind::openApp,
              [](Step& s) {
                  s.bundleID = QStringLiteral("firefox");
                  s.minutes = 12;
              }),
         std::nullopt},
        {"site, none", with(StepKind::openURL, [](Step& s) { s.url.clear(); }), noSite},
        {"site, bare host",
         with(StepKind::openURL, [](Step& s) { s.url = QStringLiteral("exemple.fr"); }),
         std::nullopt},
        {"shortcut, none", with(StepKind::shortcut, [](Step& s) { s.shortcutName.clear(); }), noShortcut},
        {"shortcut, chosen",
         with(StepKind::shortcut, [](Step& s) { s.shortcutName = QStringLiteral("Journal du matin"); }),
         std::nullopt},
        {"shortcut, read as an option",
         with(StepKind::shortcut, [](Step& s) { s.shortcutName = QStringLiteral("-run"); }),
         refusedShortcut},
        {"shortcut, a path",
         with(StepKind::shortcut, [](Step& s) { s.shortcutName = QStringLiteral("../x"); }),
         refusedShortcut},
        {"signal, neither", with(StepKind::signal, [](Step&) {}), noSignal},
        {"signal, app",
         with(StepKind::signal, [](Step& s) { s.bundleID = QStringLiteral("org.gnome.Todo"); }),
         std::nullopt},
        {"signal, page",
         with(StepKind::signal, [](Step& s) { s.url = QStringLiteral("https://planner.example/today"); }),
         std::nullopt},
        {"signal, unusable page",
         with(StepKind::signal, [](Step& s) { s.url = QStringLiteral("https://"); }),
         noSignal},
        {"timer, 0 minutes", with(StepKind::timer, [](Step& s) { s.minutes = 0; }), badDuration},
        {"timer, 61 minutes", with(StepKind::timer, [](Step& s) { s.minutes = 61; }), badDuration},
        {"timer, 60 minutes", with(StepKind::timer, [](Step& s) { s.minutes = 60; }), std::nullopt},
        {"timer, 1 minute", with(StepKind::timer, [](Step& s) { s.minutes = 1; }), std::nullopt},
        {"timer, hand-edited beyond 32 bits",
         with(StepKind::timer, [](Step& s) { s.minutes = 3000000000; }),
         badDuration},
    };
}

TEST(StepRulesTest, IssueByKind)
{
    // The message is compared as an optional, so a missing message and a wrong one both fail.
    for (const IssueCase& c : issueCases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StepRules::issue(c.step), c.issue);
    }
}

TEST(StepRulesTest, ChecklistItemsTrimSpacesButKeepLineBreaks)
{
    Step step = Step::make(StepKind::checklist);
    // Covers a tab, a space, an em space and a no-break space at the edges. Lines left empty are
    // dropped, so five entries become three, still in their order. "Lire\n" keeps its line break,
    // which QString::trimmed() would remove, so that function can't simply replace the trimming
    // rule.
    step.items = {QStringLiteral("\t Boire\u2003"),
                  QStringLiteral(" "),
                  QStringLiteral("Lire\n"),
                  QStringLiteral("\u00a0 "),
                  QStringLiteral("Méditer")};
    EXPECT_EQ(StepRules::checklistItems(step),
              (QStringList{QStringLiteral("Boire"), QStringLiteral("Lire\n"), QStringLiteral("Méditer")}));
}

TEST(StepRulesTest, ForbiddenAppsHoldEveryMacIdBesideLinuxOnes)
{
    const QSet<QString>& apps = StepRules::forbiddenApps();
    // The check goes one way: each id listed must be in the set, and further ids in the set don't
    // fail it. Matching is exact, which is why "com.apple.terminal" with a small t passes in the
    // issue table above.
    for (const char* id : {"com.apple.Terminal",
                           "com.googlecode.iterm2",
                           "dev.warp.Warp-Stable",
                           "com.mitchellh.ghostty",
                           "net.kovidgoyal.kitty",
                           "org.alacritty",
                           "io.alacritty",
                           "co.zeit.hyper",
                           "com.github.wez.wezterm",
                           "com.apple.ScriptEditor2",
                           "com.apple.Automator",
                           "com.apple.dt.Xcode",
                           "com.microsoft.VSCode",
                           "com.todesktop.230313mzl4w4u92",
                           "com.sublimetext.4",
                           "com.barebones.bbedit",
                           "org.gnome.Terminal",
                           "org.kde.konsole"}) {
        // The id is added to the message because the loop sets no trace, and EXPECT lets the
        // remaining ids be checked after a failure.
        EXPECT_TRUE(apps.contains(QString::fromLatin1(id))) << id;
    }
}

TEST(StepRulesTest, PageUrlAcceptsOnlyAddressesWithAHost)
{
    // Pairs the text as typed with the address it must become.
    struct Case
    {
        const char* typed;
        const char* expected;  // nullptr: no address
    };

    const Case cases[] = {
        {"exemple.fr/chemin", "https://exemple.fr/chemin"},
        {"  \n exemple.fr \t", "https://exemple.fr"},
        {"http://exemple.fr/a?b=1", "http://exemple.fr/a?b=1"},
        {"ftp://fichiers.exemple.org", "ftp://fichiers.exemple.org"},
        {"localhost:3000", "https://localhost:3000"},
        {"https://", nullptr},
        {"", nullptr},
        {"   ", nullptr},
        {"exemple .fr", nullptr},
        {"exemple.fr/a\tb", nullptr},
        {"javascript:alert(1)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The texts are decoded as UTF-8, so accented rows can be added to the table.
        const std::optional<QUrl> url = StepRules::pageURL(QString::fromUtf8(c.typed));
        if (c.expected == nullptr) {
            EXPECT_FALSE(url.has_value());
        } else {
            // ASSERT rather than EXPECT, because the next line reads through the optional and must
            // not run when it is empty.
            ASSERT_TRUE(url.has_value());
            EXPECT_EQ(url->toString().toStdString(), c.expected);
        }
    }
}

TEST(StepRulesTest, EveryKindHasItsDetailAndProof)
{
    // Ties a step kind to its description, its proof strength and the reason given for that
    // strength.
    struct Case
    {
        StepKind kind;
        const char* detail;
        ProofStrength proof;
        const char* reason;
    };

    const Case cases[] = {
        {StepKind::write,
         "Écrire un texte d'une longueur minimale.",
         ProofStrength::strong,
         "Il faut vraiment écrire."},
        {StepKind::bullets,
         "Écrire quelques lignes courtes, une par case.",
         ProofStrength::strong,
         "Il faut vraiment écrire."},
        {StepKind::checklist,
         "Cocher toutes les cases d'une liste.",
         ProofStrength::weak,
         "Cocher ne prouve pas que c'est fait."},
        {StepKind::openApp,
         "Passer un temps donné dans une app.",
         ProofStrength::medium,
         "Mesure le temps passé, pas ce que tu fais."},
        {StepKind::openURL,
         "Passer un temps donné sur un site.",
         ProofStrength::medium,
         "Mesure le temps passé, pas ce que tu fais."},
        {StepKind::shortcut,
         "Lancer un Raccourci qui doit réussir.",
         ProofStrength::medium,
         "Le raccourci doit se terminer sans erreur."},
        {StepKind::signal,
         "Attendre qu'un outil confirme que c'est fait.",
         ProofStrength::strong,
         "C'est l'outil lui-même qui valide."},
        {StepKind::timer,
         "Respirer ou méditer le temps d'un minuteur.",
         ProofStrength::medium,
         "Le temps doit s'écouler jusqu'au bout, impossible d'avancer."},
    };
    // The table must have as many rows as there are kinds, so a kind added to StepKinds::all
    // without its texts fails here instead of going untested.
    ASSERT_EQ(std::size(cases), StepKinds::all.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(StepKinds::id(c.kind).toStdString());
        EXPECT_EQ(StepRules::detail(c.kind), QString::fromUtf8(c.detail));
        EXPECT_EQ(StepRules::proof(c.kind), c.proof);
        EXPECT_EQ(StepRules::proofReason(c.kind), QString::fromUtf8(c.reason));
    }
}

// Words are runs of characters between white space, whatever the characters are. The fourth row
// separates eight words with a no-break space, line and paragraph separators, a next-line
// character, a carriage return, a form feed and a vertical tab. In the fifth row the apostrophe
// doesn't split "l'aube," and the dash standing alone counts, which gives 4. Japanese text without
// spaces is a single word, so a minimum length in words means little there.
TEST(StepRulesTest, WordCountSplitsAtEveryKindOfWhiteSpace)
{
    struct Case
    {
        const char* text;
        int words;
    };

    const Case cases[] = {
        {"", 0},
        {" \n\t ", 0},
        {"  un   deux\ntrois  ", 3},
        {"un\u00a0deux\u2028trois\u2029quatre\u0085cinq\rsix\fsept\vhuit", 8},
        {"l'aube, déjà — ici", 4},
        {"\u65e5\u672c\u8a9e", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Leading, trailing and repeated white space must not produce empty words: the third row
        // has all of these and still counts 3.
        EXPECT_EQ(StepRules::wordCount(QString::fromUtf8(c.text)), c.words);
    }
}

}  // namespace
