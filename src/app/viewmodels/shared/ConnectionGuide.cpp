/*
 * Supplies the fixed guide text of each connection and remembers which single card is open. The
 * texts are rebuilt on each call to texts and depend only on the kind, so they hold no user data
 * and no connection state. toggle is the one method that changes state; it stores the new choice
 * first and then emits changed, so a listener that calls open sees the result.
 */
#include "app/viewmodels/shared/ConnectionGuide.h"

// Each case fills Texts by position: purpose, steps, privacy, test. Three of these fields are
// single strings, so swapping two of them would still compile and put a text under the wrong
// heading. Because tr runs on each call, a page must call again to pick up another language.
ConnectionGuide::Texts ConnectionGuide::texts(ConnectionKind kind)
{
    switch (kind) {
    // The second step names the two tests that ConnectionEvidence::tests offers for this kind,
    // first the backup and then the check of the latest copy. A change to those buttons calls for
    // a change here.
    case ConnectionKind::icloud:
        return {
            tr("Garder une copie de tes réglages, écrits et statistiques dans ton dossier synchronisé."),
            {tr("Choisis un dossier synchronisé, puis active la copie ci-dessous."),
             tr("Crée une sauvegarde maintenant, puis vérifie la dernière copie."),
             tr("Pour retrouver des données, ouvre les copies disponibles et relis l’aperçu avant de "
                "restaurer.")},
            tr("La copie contient les réglages filtrés, le journal et les statistiques ; les secrets sont "
               "exclus. Désactive la copie pour arrêter les prochaines sauvegardes. Les copies déjà créées "
               "restent dans ton dossier."),
            tr("Le test crée une vraie copie dans ton dossier. Il vérifie sa lecture sur cet ordinateur, pas "
               "sur un autre appareil.")};
    case ConnectionKind::obsidian:
        return {
            tr("Retrouver les réponses de ton zelmar dans ta note quotidienne Obsidian."),
            {tr("Choisis le dossier où Obsidian conserve tes notes quotidiennes."),
             tr("Active l’ajout à la note du jour, puis teste l’accès au dossier."),
             tr("Après un zelmar, vérifie le bloc ajouté à la note de cette date.")},
            tr("Les réponses du zelmar terminé sont ajoutées au dossier choisi. Désactive l’ajout à la note "
               "du jour pour arrêter les prochaines écritures. Les notes existantes sont conservées."),
            tr("Le test écrit, relit puis retire un petit fichier fictif dans ce dossier. Il ne modifie "
               "aucune note existante.")};
    // Stopping means clearing the address, not turning off a switch:
    // ConnectionEvidence::configured looks only at the address for this kind.
    case ConnectionKind::webhook:
        return {
            tr("Envoyer un zelmar terminé à une automatisation que tu contrôles."),
            {tr("Colle l’adresse HTTPS de ton automatisation dans Webhook."),
             tr("Configure son accès avec la clé API de Zelmar, conservée dans le trousseau."),
             tr("Envoie un exemple fictif et vérifie sa réception dans ton automatisation.")},
            tr("Le résultat du zelmar est envoyé à l’adresse configurée avec la clé API de Zelmar. Efface "
               "cette adresse pour arrêter les prochains envois. Les données déjà reçues restent chez le "
               "destinataire."),
            tr("Le test transmet uniquement l’exemple fictif affiché dans Données envoyées, à l’adresse "
               "choisie.")};
    // The choices named in the second step, Planning, Tâches or Les deux, correspond to the
    // entries of ConnectionSettings::lifeOSTargets and need to follow them if they change.
    case ConnectionKind::lifeos:
        return {
            tr("Retrouver ton intention et tes priorités dans LifeOS, sans remplacer son planning existant."),
            {tr("Crée une clé Lecture et écriture dans les réglages API de LifeOS."),
             tr("Dans les réglages LifeOS ci-dessous, colle cette clé, choisis Planning, Tâches ou Les "
                "deux, puis active la connexion."),
             tr("Vérifie la clé. Après un zelmar, relis les reçus et ouvre le jour concerné dans LifeOS "
                "avant de renvoyer une demande en attente.")},
            tr("L’intention et les priorités sélectionnées vont au compte LifeOS configuré. Désactive l’envoi "
               "des priorités pour suspendre la connexion ; les demandes en attente et les données déjà "
               "reçues sont conservées."),
            tr("Vérifier la clé effectue une lecture, sans créer de tâche. L’aperçu LifeOS lit les tâches et "
               "créneaux de ton compte, sans les modifier.")};
    // ConnectionEvidence::tests offers nothing for this kind, so the last text states the limit of
    // a handoff instead of describing a test. The partner case ends with the same sentence, and
    // rewording one calls for rewording the other.
    case ConnectionKind::notes:
        return {
            tr("Créer une note Apple Notes avec les réponses du zelmar."),
            {tr("Active la création de note dans la section Apple Notes."),
             tr("Ouvre Notes, puis vérifie l’autorisation du système avant ton premier zelmar."),
             tr("Vérifie la note dans Notes ; sa synchronisation avec un autre appareil dépend de ton "
                "compte.")},
            tr("Tes réponses sont remises à Apple Notes. Désactive la création de note pour arrêter les "
               "prochaines transmissions. Les notes déjà créées et leur synchronisation restent gérées par "
               "Apple Notes."),
            tr("La remise à l’app ne garantit pas la réception sur un autre appareil ou par une personne.")};
    case ConnectionKind::partner:
        return {
            tr("Prévenir une personne choisie lorsque tu utilises un passage de secours."),
            {tr("Choisis une personne qui accepte de recevoir ces messages et renseigne son numéro ou son "
                "adresse iMessage."),
             tr("Ouvre Messages, connecte ton compte, puis vérifie l’autorisation du système."),
             tr("Un passage de secours déclenchera un vrai message. Aucun message personnel n’est envoyé "
                "par les tests de configuration.")},
            tr("Un message de passage de secours est remis à Messages pour la personne choisie. Désactive la "
               "notification du partenaire pour arrêter les prochains messages. Cela ne rappelle pas les "
               "messages déjà envoyés."),
            tr("La remise à l’app ne garantit pas la réception sur un autre appareil ou par une personne.")};
    // Removing the key is the way to stop, in line with ConnectionEvidence::configured, which
    // checks only the key for this kind. The steps promise seven days of text, so this string
    // depends on the period the review covers.
    case ConnectionKind::claude:
        return {
            tr("Demander un bilan facultatif de tes écrits récents, sur ton compte Anthropic."),
            {tr("Ajoute ta clé Anthropic, puis vérifie la clé et les modèles disponibles."),
             tr("Choisis un modèle de ton compte ; chaque génération est facturée par Anthropic."),
             tr("Prépare le bilan, relis le texte des sept derniers jours et confirme uniquement si tu veux "
                "l’envoyer.")},
            tr("Le texte du bilan est envoyé à Anthropic seulement après confirmation. Retire la clé "
               "Anthropic pour empêcher de nouveaux bilans sur cet ordinateur ; cela ne révoque pas la clé "
               "sur ton compte Anthropic."),
            tr("Vérifier les modèles ne génère aucun bilan. Aucun écrit n’est envoyé avant ta "
               "confirmation.")};
    }
    // Reached only by a value outside the enumerators; all four texts are then empty.
    return {};
}

// Every call changes the state, so the signal needs no check for an unchanged value.
void ConnectionGuide::toggle(ConnectionKind kind)
{
    // An empty optional never equals a kind, so a first call opens the card. With LifeOS open,
    // toggling LifeOS gives nullopt, while toggling Notes replaces LifeOS directly, which keeps at
    // most one card open. The explicit optional gives both branches a common type.
    m_open = m_open == kind ? std::nullopt : std::optional<ConnectionKind>(kind);
    emit changed();
}
