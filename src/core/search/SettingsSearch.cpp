/*
 * Answers a settings query with plain substring tests over two constant tables, one with a row per
 * page and one with a row per settings section. The query is folded and split into words; each
 * row's keywords are joined with its title, folded the same way, and kept if they contain the
 * words in whatever order. Nothing is ranked or cached: hits come out in row order, and a call
 * leaves no state behind.
 */
#include "core/search/SettingsSearch.h"

#include <QChar>

namespace {

using SettingsSearch::Entry;

// The keywords keep their accents because matches() folds them on each search. A page without a
// row here cannot be found, whatever its title.
constexpr Entry pageTable[] = {
    {Page::today, "aujourd'hui accueil prochain matin today home next morning hoy heute oggi"},
    {Page::ritual, "zelmar étapes questions personnaliser ritual steps questions rituales schritte domande"},
    {Page::templates, "modèles exemple commencer templates examples modelle plantillas modelli"},
    {Page::schedule,
     "heure jours pause vacances réveil horaire schedule time days wake holiday zeit uhr horario orario"},
    {Page::emergency, "secours code sortie mot de passe emergency code exit notfall salida emergenza"},
    {Page::engagement, "engagement durée protection commitment verpflichtung compromiso impegno"},
    {Page::stats,
     "statistiques série calendrier statistics streak calendar statistik estadísticas statistiche"},
    {Page::connections,
     "connexion api lifeos icloud obsidian notes webhook claude message connection verbindung conexión "
     "connessione"},
    {Page::journal,
     "écrits sauvegarde récupération versions reprise export journal writing recovery backup versionen diario"},
    {Page::guide, "guide aide tutoriel démarrage installation comment help tutorial setup hilfe ayuda aiuto"},
    {Page::lockScreen,
     "écran verrouillé fond apparence photo lock screen wallpaper sperrbildschirm pantalla schermo"},
    {Page::general,
     "général langue apparence sauvegarde réglages general language settings allgemein idioma lingua"},
};

struct Topic
{
    // The anchors of the connection sections are the connections' stored identifiers.
    const char* anchor;
    // Goes into the result as written, whereas page titles come from the caller.
    const char* title;
    const char* keywords;
    Page page;
};

constexpr Topic topicTable[] = {
    {"lifeos", "LifeOS", "lifeos api tâche planning task priorité", Page::connections},
    {"icloud", "Dossier synchronisé", "dossier synchronisé icloud cloud drive", Page::connections},
    {"obsidian", "Obsidian", "obsidian coffre vault note quotidienne", Page::connections},
    {"notes", "Apple Notes", "apple notes autorisation permission", Page::connections},
    {"webhook", "Webhook", "webhook automatisation automation", Page::connections},
    {"partner", "iMessage", "imessage partenaire partner messages", Page::connections},
    {"claude", "Claude", "claude anthropic bilan api", Page::connections},
    {"language", "Langue", "langue language sprache idioma lingua", Page::general},
    {"settings-backup",
     "Sauvegarde",
     "sauvegarde backup sauvegarder copia sicherung salvataggio",
     Page::general},
};

// Folds first and splits afterwards, so the words already have the form that matches() compares
// with. Runs of spaces yield no empty words: "  Été  CODE " gives "ete" and "code".
QStringList queryWords(const QString& query)
{
    const QString folded = SettingsSearch::normalized(query);
    QStringList words;
    QString word;
    for (const QChar character : folded) {
        if (character.isSpace()) {
            if (!word.isEmpty()) {
                words.append(word);
                word.clear();
            }
        } else {
            word.append(character);
        }
    }
    // The last word may have no space after it to close it, so it is added here.
    if (!word.isEmpty()) {
        words.append(word);
    }
    return words;
}

// Expects `words` to be normalized already; only the haystack is folded here. A word may match
// inside a longer one, so "lang" finds "langue". An empty list passes the loop and returns true,
// which is how a blank query reaches every page in results().
bool matches(const QStringList& words, const QString& haystack)
{
    const QString folded = SettingsSearch::normalized(haystack);
    for (const QString& word : words) {
        if (!folded.contains(word)) {
            return false;
        }
    }
    return true;
}

// A page the caller gave no title yields an empty text and is then searched by its keywords alone.
QString titleFor(const SettingsSearch::Titles& titles, const QString& page)
{
    const auto found = titles.find(page);
    return found == titles.end() ? QString() : found->second;
}

}  // namespace

namespace SettingsSearch {

std::span<const Entry> entries()
{
    // The table has static storage, so the returned view stays valid for the whole run.
    return pageTable;
}

QString normalized(const QString& text)
{
    QString straight = text;
    // A typed "aujourd’hui" with a curly apostrophe must meet the straight one in the keywords.
    straight.replace(QChar(0x2019), QChar(u'\''));
    // Canonical decomposition splits "É" into "E" and a combining accent; dropping the marks folds accents
    // away.
    const QString decomposed = straight.normalized(QString::NormalizationForm_D);
    QString stripped;
    stripped.reserve(decomposed.size());
    for (const QChar character : decomposed) {
        if (character.category() != QChar::Mark_NonSpacing) {
            stripped.append(character);
        }
    }
    // By now "Écran" has become "Ecran"; it leaves as "ecran".
    return stripped.toCaseFolded();
}

QStringList results(const QString& query, const Titles& titles)
{
    const QStringList words = queryWords(query);
    QStringList pages;
    for (const Entry& entry : pageTable) {
        const QString page = Pages::id(entry.page);
        // The space keeps the last keyword and the title from running together, which could create
        // a match that neither contains.
        if (matches(words, QString::fromUtf8(entry.keywords) + u' ' + titleFor(titles, page))) {
            pages.append(page);
        }
    }
    return pages;
}

std::vector<Target> targets(const QString& query, const Titles& titles)
{
    const QStringList words = queryWords(query);
    std::vector<Target> found;
    // matches() accepts an empty word list, so without this test a blank query would list every
    // topic too.
    if (!words.isEmpty()) {
        for (const Topic& topic : topicTable) {
            const QString title = QString::fromUtf8(topic.title);
            if (matches(words, QString::fromUtf8(topic.keywords) + u' ' + title)) {
                const QString anchor = QString::fromUtf8(topic.anchor);
                // The prefix keeps topic identifiers apart from page identifiers, as in
                // "topic.notes".
                found.push_back({QStringLiteral("topic.") + anchor, Pages::id(topic.page), anchor, title});
            }
        }
    }
    for (const QString& page : results(query, titles)) {
        const auto title = titles.find(page);
        // A page missing from `titles` is still listed, under its identifier.
        found.push_back({page, page, std::nullopt, title == titles.end() ? page : title->second});
    }
    return found;
}

}  // namespace SettingsSearch
