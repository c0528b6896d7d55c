<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>ActivationController</name>
    <message>
        <source>Désactiver ne consomme pas de passage de secours.</source>
        <translation>Turning off does not use an emergency pass.</translation>
    </message>
    <message>
        <source>Code incorrect.</source>
        <translation>Wrong code.</translation>
    </message>
    <message>
        <source>Reverrouiller maintenant ?</source>
        <translation>Lock again now?</translation>
    </message>
    <message>
        <source>L&apos;ordinateur se verrouille tout de suite et tu refais ton zelmar pour le débloquer.</source>
        <translation>The computer locks right away and you do your zelmar again to unlock it.</translation>
    </message>
    <message>
        <source>Reverrouiller</source>
        <translation>Lock again</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ActivationReview</name>
    <message>
        <source>Aucun jour choisi</source>
        <translation>No day chosen</translation>
    </message>
    <message>
        <source>À l’heure prévue, même si tu utilises l’ordinateur.</source>
        <translation>At the planned time, even while you are using the computer.</translation>
    </message>
    <message>
        <source>Au premier réveil de l’ordinateur à partir de cette heure, ou après le délai d’inactivité prévu.</source>
        <translation>At the computer’s first wake from this time on, or after the planned idle delay.</translation>
    </message>
    <message>
        <source>Ce zelmar sera dû dès le prochain réveil de l’ordinateur.</source>
        <translation>This zelmar will be due from the computer’s next wake.</translation>
    </message>
    <message>
        <source>L’ordinateur se verrouille à %1.</source>
        <translation>The computer locks at %1.</translation>
    </message>
    <message>
        <source>Premier matin prévu : %1</source>
        <translation>First planned morning: %1</translation>
    </message>
    <message>
        <source>Engagé : ton matin est déjà tenu par l’engagement, rien n’est à activer.</source>
        <translation>Committed: your morning is already held by the commitment, nothing to turn on.</translation>
    </message>
</context>
<context>
    <name>ActivationReviewSheet</name>
    <message>
        <source>Avant d’activer ton matin</source>
        <translation>Before you turn on your morning</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Relis ce qui va se passer. Rien n’est activé avant ta confirmation.</source>
        <translation>Read what will happen. Nothing is turned on before you confirm.</translation>
    </message>
    <message>
        <source>Heure</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Jours</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>Choisir mon code</source>
        <translation>Choose my code</translation>
    </message>
    <message>
        <source>Faire l’essai avant d’activer</source>
        <translation>Do the trial before turning on</translation>
    </message>
    <message>
        <source>L’activation attend un essai réussi, un code de secours, au moins un jour et des étapes complètes.</source>
        <translation>Turning on needs a successful trial, an emergency code, at least one day and complete steps.</translation>
    </message>
    <message>
        <source>L’engagement reste facultatif et se choisit séparément.</source>
        <translation>The commitment stays optional and is chosen separately.</translation>
    </message>
    <message>
        <source>Revoir mes réglages</source>
        <translation>Review my settings</translation>
    </message>
    <message>
        <source>Confirmer et activer</source>
        <translation>Confirm and turn on</translation>
    </message>
</context>
<context>
    <name>AddressHandler</name>
    <message>
        <source>Mon zelmar</source>
        <translation>My zelmar</translation>
    </message>
</context>
<context>
    <name>AdjustmentExperimentView</name>
    <message>
        <source>Ton ajustement, avant et après</source>
        <translation>Your adjustment, before and after</translation>
    </message>
    <message>
        <source>La comparaison se complète au fil des matins, à partir du lendemain du changement.</source>
        <translation>The comparison fills in morning after morning, from the day after the change.</translation>
    </message>
    <message>
        <source>Cette étape ou son horaire a changé depuis l’ajustement. Les chiffres ne représentent plus un seul changement.</source>
        <translation>This step or its schedule has changed since the adjustment. The numbers no longer stand for a single change.</translation>
    </message>
</context>
<context>
    <name>AdjustmentPreviewSheet</name>
    <message>
        <source>Avant de modifier ton zelmar</source>
        <translation>Before you change your zelmar</translation>
    </message>
    <message>
        <source>Actuellement</source>
        <translation>Currently</translation>
    </message>
    <message>
        <source>Pour les prochains matins</source>
        <translation>For the next mornings</translation>
    </message>
    <message>
        <source>Le changement concerne uniquement cette étape. Tes réponses et tes autres réglages sont conservés.</source>
        <translation>The change only affects this step. Your answers and your other settings are kept.</translation>
    </message>
    <message>
        <source>Une comparaison commence demain sur sept jours complets. Un nouvel ajustement remplace la comparaison précédente. Aucun réglage ne changera automatiquement à la fin.</source>
        <translation>A comparison starts tomorrow over seven full days. A new adjustment replaces the previous comparison. No setting will change by itself at the end.</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Appliquer ce changement</source>
        <translation>Apply this change</translation>
    </message>
</context>
<context>
    <name>AppleScripts</name>
    <message>
        <source>Zelmar du %1</source>
        <translation>Zelmar of %1</translation>
    </message>
    <message>
        <source>Zelmar : je viens d&apos;utiliser un passage de secours au lieu de faire mon zelmar du matin (%1 restant ce mois). Tu peux me le rappeler 🙂</source>
        <translation>Zelmar: I just used an emergency pass instead of doing my morning zelmar (%1 left this month). Feel free to remind me 🙂</translation>
    </message>
    <message>
        <source>Zelmar : je viens d&apos;utiliser un passage de secours au lieu de faire mon zelmar du matin (%1 restants ce mois). Tu peux me le rappeler 🙂</source>
        <translation>Zelmar: I just used an emergency pass instead of doing my morning zelmar (%1 left this month). Feel free to remind me 🙂</translation>
    </message>
</context>
<context>
    <name>ApplicationPicker</name>
    <message>
        <source>Choisir une app</source>
        <translation>Choose an app</translation>
    </message>
    <message>
        <source>Rechercher une app</source>
        <translation>Search for an app</translation>
    </message>
    <message>
        <source>Applications installées</source>
        <translation>Installed applications</translation>
    </message>
    <message>
        <source>Aucune app ne correspond.</source>
        <translation>No app matches.</translation>
    </message>
</context>
<context>
    <name>BlockDifficulty</name>
    <message>
        <source>Souple</source>
        <translation>Flexible</translation>
    </message>
    <message>
        <source>Stricte</source>
        <translation>Strict</translation>
    </message>
    <message>
        <source>Sans issue</source>
        <translation>No way out</translation>
    </message>
    <message>
        <source>Pause de 15 min tout de suite, 5 par semaine.</source>
        <translation>A 15-min pause right away, 5 per week.</translation>
    </message>
    <message>
        <source>Pause de 15 min après 60 s d&apos;attente et une raison écrite, 5 par semaine.</source>
        <translation>A 15-min pause after a 60 s wait and a written reason, 5 per week.</translation>
    </message>
    <message>
        <source>Aucune pause : seul le code de secours ouvre l&apos;ordinateur.</source>
        <translation>No pause: only the emergency code opens the computer.</translation>
    </message>
</context>
<context>
    <name>BlockEditError</name>
    <message>
        <source>Le début et la fin doivent être différents.</source>
        <translation>The start and the end must be different.</translation>
    </message>
    <message>
        <source>Blocage en cours : tu peux seulement le prolonger ou le rendre plus strict.</source>
        <translation>Block in progress: you can only extend it or make it stricter.</translation>
    </message>
</context>
<context>
    <name>Blocks</name>
    <message>
        <source>Blocage de nuit</source>
        <translation>Night block</translation>
    </message>
</context>
<context>
    <name>Brand</name>
    <message>
        <source>Système</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Aube</source>
        <translation>Dawn</translation>
    </message>
    <message>
        <source>Soleil</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>Forêt</source>
        <translation>Forest</translation>
    </message>
    <message>
        <source>Océan</source>
        <translation>Ocean</translation>
    </message>
    <message>
        <source>Lavande</source>
        <translation>Lavender</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Pink</translation>
    </message>
    <message>
        <source>Graphite</source>
        <translation>Graphite</translation>
    </message>
</context>
<context>
    <name>BreathingCircle</name>
    <message>
        <source>Inspire</source>
        <translation>Breathe in</translation>
    </message>
    <message>
        <source>Expire</source>
        <translation>Breathe out</translation>
    </message>
</context>
<context>
    <name>BreathingTimer</name>
    <message>
        <source>%1 min à suivre le cercle : inspire quand il grandit, expire quand il se vide. L&apos;étape se valide à la fin du temps.</source>
        <translation>%1 min following the circle: breathe in as it grows, breathe out as it empties. The step is validated when the time is up.</translation>
    </message>
    <message>
        <source>%1 min de calme. L&apos;étape se valide à la fin du temps.</source>
        <translation>%1 min of calm. The step is validated when the time is up.</translation>
    </message>
    <message>
        <source>Simuler cette étape</source>
        <translation>Simulate this step</translation>
    </message>
    <message>
        <source>Commencer</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>L&apos;étape se valide d&apos;elle-même à la fin du temps.</source>
        <translation>The step validates itself when the time is up.</translation>
    </message>
</context>
<context>
    <name>BulletsBody</name>
    <message>
        <source>Ligne %1 : %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>Valider  Ctrl+↩</source>
        <translation>Validate  Ctrl+↩</translation>
    </message>
</context>
<context>
    <name>ChecklistBody</name>
    <message>
        <source>Flèches haut/bas et Espace : cocher. Entrée : valider.</source>
        <translation>Up/down arrows and Space: tick. Enter: validate.</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Validate</translation>
    </message>
</context>
<context>
    <name>ClassicConnectionsPage</name>
    <message>
        <source>Connecter Zelmar, étape par étape</source>
        <translation>Connect Zelmar, step by step</translation>
    </message>
    <message>
        <source>État des connexions</source>
        <translation>Connections status</translation>
    </message>
    <message>
        <source>Chaque étape garde son propre résultat. Vérifier une clé ou une autorisation ne remplace pas la preuve d’un envoi.</source>
        <translation>Each step keeps its own result. Checking a key or an authorisation does not replace the proof of a send.</translation>
    </message>
    <message>
        <source>Copier mes données dans le dossier synchronisé</source>
        <translation>Copy my data into the synced folder</translation>
    </message>
    <message>
        <source>Retrouver une sauvegarde du dossier synchronisé</source>
        <translation>Find a backup in the synced folder</translation>
    </message>
    <message>
        <source>Relire LifeOS sans rien modifier</source>
        <translation>Review LifeOS without changing anything</translation>
    </message>
    <message>
        <source>Ajouter chaque zelmar à ma note du jour</source>
        <translation>Add each zelmar to my daily note</translation>
    </message>
    <message>
        <source>Choisir…</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>Dossier des notes du jour</source>
        <translation>Daily notes folder</translation>
    </message>
    <message>
        <source>Créer une note pour chaque zelmar</source>
        <translation>Create a note for each zelmar</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Clé</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Exiger la clé pour le signal « fait »</source>
        <translation>Require the key for the “done” signal</translation>
    </message>
    <message>
        <source>Générer une nouvelle clé</source>
        <translation>Generate a new key</translation>
    </message>
    <message>
        <source>Envoyer mes priorités à LifeOS</source>
        <translation>Send my priorities to LifeOS</translation>
    </message>
    <message>
        <source>Clé API LifeOS</source>
        <translation>LifeOS API key</translation>
    </message>
    <message>
        <source>Où arrivent mes priorités</source>
        <translation>Where my priorities arrive</translation>
    </message>
    <message>
        <source>Prévenir quelqu&apos;un quand j&apos;utilise un passage de secours</source>
        <translation>Let someone know when I use an emergency pass</translation>
    </message>
    <message>
        <source>Prénom</source>
        <translation>First name</translation>
    </message>
    <message>
        <source>+33 6 … ou e-mail</source>
        <translation>+33 6 … or e-mail</translation>
    </message>
    <message>
        <source>Clé Anthropic</source>
        <translation>Anthropic key</translation>
    </message>
    <message>
        <source>Vérifier la clé et les modèles</source>
        <translation>Check the key and the models</translation>
    </message>
    <message>
        <source>Modèle du bilan</source>
        <translation>Review model</translation>
    </message>
    <message>
        <source>Vérifie ta clé, puis choisis un modèle accessible sur ton compte avant de préparer le bilan.</source>
        <translation>Check your key, then choose a model available on your account before preparing the review.</translation>
    </message>
    <message>
        <source>Bilan en cours</source>
        <translation>Review in progress</translation>
    </message>
    <message>
        <source>Faire le bilan de la semaine</source>
        <translation>Review the week</translation>
    </message>
    <message>
        <source>Données envoyées</source>
        <translation>Data sent</translation>
    </message>
    <message>
        <source>Ex. Camille</source>
        <translation>E.g. Camille</translation>
    </message>
    <message>
        <source>Commence par une seule connexion. Les réglages correspondants sont plus bas dans cette page. Chaque test précise ce qu’il vérifie et les données qu’il utilise.</source>
        <translation>Start with a single connection. The matching settings are further down this page. Each test says what it checks and the data it uses.</translation>
    </message>
    <message>
        <source>Une clé acceptée confirme l’accès au service. Un envoi et sa réception se vérifient séparément dans l’état des connexions.</source>
        <translation>An accepted key confirms access to the service. A send and its delivery are checked separately in the connections status.</translation>
    </message>
</context>
<context>
    <name>ClassicEmergencyPage</name>
    <message>
        <source>Passages par mois</source>
        <translation>Passes per month</translation>
    </message>
    <message>
        <source>Utilisés ce mois</source>
        <translation>Used this month</translation>
    </message>
    <message>
        <source>Choisis de %1 à %2 passages par mois. Les passages déjà utilisés restent comptés ; le quota est figé pendant un engagement.</source>
        <translation>Choose from %1 to %2 passes per month. Passes already used still count; the quota is frozen during a commitment.</translation>
    </message>
    <message>
        <source>Demander le mot de passe de l&apos;ordinateur en premier</source>
        <translation>Ask for the computer’s password first</translation>
    </message>
    <message>
        <source>Avant les étapes, le verrou demande ton mot de passe de session. En cas de vol ou de prêt, l&apos;ordinateur reste fermé même si quelqu&apos;un connaît ton zelmar. Le mot de passe est vérifié par le système, jamais enregistré.</source>
        <translation>Before the steps, the lock asks for your session password. If the computer is stolen or lent, it stays closed even to someone who knows your zelmar. The password is checked by the system, never stored.</translation>
    </message>
    <message>
        <source>Requis</source>
        <translation>Required</translation>
    </message>
    <message>
        <source>Code actuel</source>
        <translation>Current code</translation>
    </message>
    <message>
        <source>6 caractères minimum</source>
        <translation>At least 6 characters</translation>
    </message>
    <message>
        <source>Le même code</source>
        <translation>The same code</translation>
    </message>
    <message>
        <source>Confirmer</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>ClassicEngagementPage</name>
    <message>
        <source>Zelmar ne peut pas être désactivé, quitté ni supprimé, et les horaires sont figés. Seul le code de secours, dans la limite du quota signé, permet de passer un matin.</source>
        <translation>Zelmar cannot be turned off, quit or removed, and the schedules are frozen. Only the emergency code, within the signed quota, lets you skip a morning.</translation>
    </message>
    <message>
        <source>Ce que tu acceptes</source>
        <translation>What you accept</translation>
    </message>
    <message>
        <source>Ton engagement, concrètement</source>
        <translation>Your commitment, in practice</translation>
    </message>
    <message>
        <source>Tu pourras toujours rendre ton zelmar plus exigeant, jamais plus léger. Éteindre l&apos;ordinateur reste possible ; au rallumage, le zelmar t&apos;attend. Mettre Zelmar à jour demandera ton mot de passe administrateur.</source>
        <translation>You can always make your zelmar more demanding, never lighter. Turning the computer off stays possible; when it starts again, the zelmar is waiting for you. Updating Zelmar will ask for your administrator password.</translation>
    </message>
    <message>
        <source>Durée</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Écris « J&apos;accepte »</source>
        <translation>Type “I accept”</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Signature</translation>
    </message>
    <message>
        <source>M&apos;engager</source>
        <translation>Commit</translation>
    </message>
    <message>
        <source>Le système va te demander ton mot de passe administrateur : c&apos;est lui qui verrouille les fichiers. Commence court (24 heures ou 1 semaine).</source>
        <translation>The system will ask for your administrator password: it is what locks the files. Start short (24 hours or 1 week).</translation>
    </message>
</context>
<context>
    <name>ClassicFolderEditor</name>
    <message>
        <source>Mes zelmars</source>
        <translation>My zelmars</translation>
    </message>
    <message>
        <source>Matin</source>
        <translation>Morning</translation>
    </message>
    <message>
        <source>Nom du zelmar</source>
        <translation>Zelmar name</translation>
    </message>
    <message>
        <source>Zelmar activé</source>
        <translation>Zelmar turned on</translation>
    </message>
    <message>
        <source>Couleur</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Icône</source>
        <translation>Icon</translation>
    </message>
    <message>
        <source>Quand</source>
        <translation>When</translation>
    </message>
    <message>
        <source>Heure du zelmar</source>
        <translation>Zelmar time</translation>
    </message>
    <message>
        <source>Plus de réglages dans Horaires</source>
        <translation>More settings in Schedule</translation>
    </message>
    <message>
        <source>De</source>
        <translation>From</translation>
    </message>
    <message>
        <source>à</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Jours où la plage commence</source>
        <translation>Days the range starts on</translation>
    </message>
    <message>
        <source>Blocage</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>Difficulté</source>
        <translation>Difficulty</translation>
    </message>
    <message>
        <source>Prévenir avant le blocage</source>
        <translation>Warn before the block</translation>
    </message>
    <message>
        <source>Garder les horaires actuels</source>
        <translation>Keep the current schedule</translation>
    </message>
    <message>
        <source>Pendant la plage, l&apos;ordinateur reste bloqué : aucune étape ne le débloque. Pendant le blocage, on peut seulement le prolonger ou le rendre plus strict ; en dehors, les changements s&apos;appliquent le lendemain, pour ne pas céder sur un coup de tête. Le zelmar du matin attend la fin du blocage.</source>
        <translation>During the range, the computer stays blocked: no step unblocks it. During the block, you can only extend it or make it stricter; outside it, changes apply the next day, so as not to give in on a whim. The morning zelmar waits for the end of the block.</translation>
    </message>
    <message>
        <source>Essayer l&apos;écran de nuit (2 min)</source>
        <translation>Try the night screen (2 min)</translation>
    </message>
    <message>
        <source>Le vrai écran de blocage, pendant 2 minutes. Rien n&apos;est enregistré et aucune pause n&apos;est comptée.</source>
        <translation>The real block screen, for 2 minutes. Nothing is saved and no pause is counted.</translation>
    </message>
    <message>
        <source>Supprimer ce zelmar</source>
        <translation>Delete this zelmar</translation>
    </message>
</context>
<context>
    <name>ClassicFolderList</name>
    <message>
        <source>Mes zelmars</source>
        <translation>My zelmars</translation>
    </message>
    <message>
        <source>Chaque zelmar a ses étapes et sa plage horaire. Quand la plage commence, l&apos;ordinateur se verrouille jusqu&apos;à ce que ses étapes soient faites, puis reste libre jusqu&apos;à la fin de la plage.</source>
        <translation>Each zelmar has its steps and its time range. When the range starts, the computer locks until its steps are done, then stays free until the end of the range.</translation>
    </message>
    <message>
        <source>Nouveau zelmar</source>
        <translation>New zelmar</translation>
    </message>
    <message>
        <source>Deux zelmars ne peuvent pas se chevaucher. Les passages de secours sont communs à tous les zelmars. Leur quota se règle dans Code de secours.</source>
        <translation>Two zelmars cannot overlap. Emergency passes are shared by all the zelmars. Their quota is set in Emergency code.</translation>
    </message>
</context>
<context>
    <name>ClassicFolderRow</name>
    <message>
        <source>Ouvre ce zelmar</source>
        <translation>Open this zelmar</translation>
    </message>
    <message>
        <source>Chevauche « %1 »</source>
        <translation>Overlaps “%1”</translation>
    </message>
    <message>
        <source>Zelmar activé</source>
        <translation>Zelmar turned on</translation>
    </message>
    <message>
        <source>Activer ou désactiver ce zelmar</source>
        <translation>Turn this zelmar on or off</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Monter</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>Descendre</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>ClassicGeneralPage</name>
    <message>
        <source>Retrouver une sauvegarde du dossier synchronisé</source>
        <translation>Find a backup in the synced folder</translation>
    </message>
    <message>
        <source>Diagnostic</source>
        <translation>Diagnostics</translation>
    </message>
    <message>
        <source>Préparer un diagnostic…</source>
        <translation>Prepare a diagnostic…</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Anomalies</source>
        <translation>Anomalies</translation>
    </message>
    <message>
        <source>Zelmar note l&apos;heure de l&apos;ordinateur reculée de plus de 10 minutes, et un lancement plus de 10 minutes après l&apos;ouverture de session alors que le zelmar était dû. Chaque anomalie compte comme un passage de secours (un au plus par jour), sans jamais verrouiller l&apos;ordinateur.</source>
        <translation>Zelmar notes when the computer’s clock is set back by more than 10 minutes, and a start more than 10 minutes after login while the zelmar was due. Each anomaly counts as an emergency pass (at most one a day), without ever locking the computer.</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Mode avancé</source>
        <translation>Advanced mode</translation>
    </message>
    <message>
        <source>Effacer la reprise du matin précédent</source>
        <translation>Erase the previous morning’s resume copy</translation>
    </message>
    <message>
        <source>Efface la copie de reprise. Les écrits du journal sont conservés.</source>
        <translation>Erases the resume copy. The journal’s writings are kept.</translation>
    </message>
    <message>
        <source>Un bug, une idée ?</source>
        <translation>A bug, an idea?</translation>
    </message>
    <message>
        <source>Faire un retour…</source>
        <translation>Send feedback…</translation>
    </message>
    <message>
        <source>Ouvre le formulaire du site, avec la version de l&apos;app déjà remplie. Quelm lit tout.</source>
        <translation>Opens the website’s form, with the app version already filled in. Quelm reads everything.</translation>
    </message>
    <message>
        <source>Langue</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>L&apos;app et le verrou du matin passent dans cette langue au redémarrage de Zelmar.</source>
        <translation>The app and the morning lock switch to this language when Zelmar restarts.</translation>
    </message>
    <message>
        <source>Présence</source>
        <translation>Presence</translation>
    </message>
    <message>
        <source>Icône dans la zone de notification</source>
        <translation>Icon in the notification area</translation>
    </message>
    <message>
        <source>Rappel</source>
        <translation>Reminder</translation>
    </message>
    <message>
        <source>Me rappeler mon zelmar la veille</source>
        <translation>Remind me of my zelmar the evening before</translation>
    </message>
    <message>
        <source>Heure du rappel</source>
        <translation>Reminder time</translation>
    </message>
    <message>
        <source>Sauvegarde</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>Copier mes données dans le dossier synchronisé</source>
        <translation>Copy my data into the synced folder</translation>
    </message>
    <message>
        <source>Mesurer mon temps d&apos;écran</source>
        <translation>Measure my screen time</translation>
    </message>
    <message>
        <source>Zelmar note quelle app est au premier plan, toutes les 5 secondes, uniquement quand tu es actif. Les données restent sur cet ordinateur.</source>
        <translation>Zelmar notes which app is in front, every 5 seconds, only while you are active. The data stays on this computer.</translation>
    </message>
    <message>
        <source>Apparence</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>Style de l&apos;app</source>
        <translation>App style</translation>
    </message>
    <message>
        <source>Apparence de l&apos;app</source>
        <translation>App appearance</translation>
    </message>
    <message>
        <source>Fond et disposition…</source>
        <translation>Background and layout…</translation>
    </message>
    <message>
        <source>Écran verrouillé</source>
        <translation>Lock screen</translation>
    </message>
    <message>
        <source>Pour te dire bonjour le matin</source>
        <translation>To say good morning to you</translation>
    </message>
    <message>
        <source>Ton prénom</source>
        <translation>Your first name</translation>
    </message>
    <message>
        <source>Couleur d&apos;accent</source>
        <translation>Accent colour</translation>
    </message>
    <message>
        <source>Tout en noir et blanc</source>
        <translation>Everything in black and white</translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation>Monochrome</translation>
    </message>
    <message>
        <source>Toutes les étapes dans la couleur d&apos;accent</source>
        <translation>Every step in the accent colour</translation>
    </message>
    <message>
        <source>Masquer les ✕ des jours manqués</source>
        <translation>Hide the ✕ of missed days</translation>
    </message>
    <message>
        <source>Jours manqués</source>
        <translation>Missed days</translation>
    </message>
    <message>
        <source>Clavier pendant le verrou</source>
        <translation>Keyboard during the lock</translation>
    </message>
    <message>
        <source>Laisser Zelmar tenir le clavier…</source>
        <translation>Let Zelmar hold the keyboard…</translation>
    </message>
    <message>
        <source>Zelmar peut s&apos;ajouter à la liste des programmes que GNOME laisse tenir le clavier, ou s&apos;en retirer.</source>
        <translation>Zelmar can add itself to the list of programs GNOME lets hold the keyboard, or take itself off it.</translation>
    </message>
</context>
<context>
    <name>ClassicJournalPage</name>
    <message>
        <source>Le journal ne peut pas être lu sur cet ordinateur. Les fichiers et la dernière lecture disponible sont conservés. Réessaie avant d’exporter ; un journal illisible n’est pas un journal vide.</source>
        <translation>The journal cannot be read on this computer. The files and the last available reading are kept. Try again before exporting; an unreadable journal is not an empty journal.</translation>
    </message>
    <message>
        <source>Réessayer la lecture du journal</source>
        <translation>Try reading the journal again</translation>
    </message>
    <message>
        <source>Mes écrits</source>
        <translation>My writings</translation>
    </message>
    <message>
        <source>Lecture</source>
        <translation>Reading</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Export</translation>
    </message>
</context>
<context>
    <name>ClassicSchedulePage</name>
    <message>
        <source>Heure du zelmar</source>
        <translation>Zelmar time</translation>
    </message>
    <message>
        <source>Verrouiller au prochain réveil de l&apos;ordinateur</source>
        <translation>Lock at the computer’s next wake</translation>
    </message>
    <message>
        <source>Verrouiller immédiatement, même en pleine utilisation</source>
        <translation>Lock right away, even in the middle of work</translation>
    </message>
    <message>
        <source>À cette heure</source>
        <translation>At this time</translation>
    </message>
    <message>
        <source>Jours</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>Autres zelmars</source>
        <translation>Other zelmars</translation>
    </message>
    <message>
        <source>Chaque zelmar a sa plage horaire, ses jours et ses étapes, dans Mes zelmars.</source>
        <translation>Each zelmar has its time range, its days and its steps, in My zelmars.</translation>
    </message>
    <message>
        <source>Pauses (vacances, maladie)</source>
        <translation>Pauses (vacation, illness)</translation>
    </message>
    <message>
        <source>Du</source>
        <translation>From</translation>
    </message>
    <message>
        <source>Au</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Planifier la pause</source>
        <translation>Plan the pause</translation>
    </message>
    <message>
        <source>Mode vacances automatique</source>
        <translation>Automatic vacation mode</translation>
    </message>
    <message>
        <source>Mode vacances hors de ma zone</source>
        <translation>Vacation mode outside my zone</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>Hors de la zone, pas de verrou le matin. Sans position fiable (localisation coupée, ordinateur hors ligne), le zelmar s&apos;applique. En engagement, une nouvelle zone compte après 48 heures.</source>
        <translation>Outside the zone, no lock in the morning. Without a reliable position (location off, computer offline), the zelmar applies. During a commitment, a new zone counts after 48 hours.</translation>
    </message>
    <message>
        <source>Verrouiller après %1 min d&apos;inactivité</source>
        <translation>Lock after %1 min of inactivity</translation>
    </message>
    <message>
        <source>Si l&apos;ordinateur reste allumé toute la nuit, le zelmar s&apos;affiche dès qu&apos;il est inactif depuis ce délai.</source>
        <translation>If the computer stays on all night, the zelmar shows as soon as it has been idle for this delay.</translation>
    </message>
    <message>
        <source>À l&apos;heure exacte, l&apos;écran se verrouille où que tu en sois. Pense à enregistrer ton travail avant.</source>
        <translation>At the exact time, the screen locks wherever you are. Remember to save your work beforehand.</translation>
    </message>
    <message>
        <source>Le zelmar s&apos;affiche au premier réveil ou déverrouillage de l&apos;ordinateur après cette heure.</source>
        <translation>The zelmar shows at the computer’s first wake or unlock after this time.</translation>
    </message>
</context>
<context>
    <name>ClassicStatsPage</name>
    <message>
        <source>Tes statistiques apparaîtront après ton premier zelmar.</source>
        <translation>Your statistics will show after your first zelmar.</translation>
    </message>
    <message>
        <source>Voir mon zelmar</source>
        <translation>See my zelmar</translation>
    </message>
    <message>
        <source>Zelmar</source>
        <translation>Zelmar</translation>
    </message>
    <message>
        <source>Nuits</source>
        <translation>Nights</translation>
    </message>
    <message>
        <source>Une estimation : les heures de blocage, moins les pauses et les nuits ouvertes avec le code de secours. Les pauses se remettent à 5 chaque lundi.</source>
        <translation>An estimate: the blocked hours, less the pauses and the nights opened with the emergency code. Pauses reset to 5 every Monday.</translation>
    </message>
    <message>
        <source>Par zelmar</source>
        <translation>Per zelmar</translation>
    </message>
    <message>
        <source>14 derniers jours, et part des jours prévus où le zelmar a été fait sur 30 jours. La série reste celle du matin.</source>
        <translation>Last 14 days, and the share of planned days on which the zelmar was done over 30 days. The streak stays the morning one.</translation>
    </message>
    <message>
        <source>Paliers</source>
        <translation>Milestones</translation>
    </message>
    <message>
        <source>12 dernières semaines</source>
        <translation>Last 12 weeks</translation>
    </message>
    <message>
        <source>Par étape</source>
        <translation>Per step</translation>
    </message>
    <message>
        <source>Les 14 derniers jours et la série en cours. Clique sur une étape pour voir son année.</source>
        <translation>The last 14 days and the current streak. Click a step to see its year.</translation>
    </message>
    <message>
        <source>Temps d&apos;écran</source>
        <translation>Screen time</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Pas encore de mesure aujourd&apos;hui.</source>
        <translation>No measurement yet today.</translation>
    </message>
    <message>
        <source>Temps passé loin de l&apos;ordinateur pendant tes blocages, ces 7 derniers jours.</source>
        <translation>Time spent away from the computer during your blocks, these last 7 days.</translation>
    </message>
    <message>
        <source>Pauses de nuit cette semaine</source>
        <translation>Night pauses this week</translation>
    </message>
    <message>
        <source>%1, série %2</source>
        <translation>%1, streak %2</translation>
    </message>
</context>
<context>
    <name>ClassicStepList</name>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Étapes</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>Aperçu</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Ta raison</source>
        <translation>Your reason</translation>
    </message>
    <message>
        <source>Pourquoi je fais ce zelmar chaque matin ?</source>
        <translation>Why do I do this zelmar every morning?</translation>
    </message>
    <message>
        <source>Ce zelmar n&apos;a encore aucune étape.</source>
        <translation>This zelmar has no steps yet.</translation>
    </message>
    <message>
        <source>Choisir un modèle</source>
        <translation>Choose a template</translation>
    </message>
    <message>
        <source>Ajouter une étape</source>
        <translation>Add a step</translation>
    </message>
    <message>
        <source>Partir d&apos;un modèle…</source>
        <translation>Start from a template…</translation>
    </message>
    <message>
        <source>Pour qu&apos;une app ou un site valide une étape « Attendre le signal », il lui suffit d&apos;ouvrir le lien zelmar://done.</source>
        <translation>For an app or a website to complete a “Wait for the signal” step, it only has to open the link zelmar://done.</translation>
    </message>
</context>
<context>
    <name>ClassicStepRows</name>
    <message>
        <source>Nom</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Au moins </source>
        <translation>At least </translation>
    </message>
    <message>
        <source> mots</source>
        <translation> words</translation>
    </message>
    <message>
        <source>Mots minimum</source>
        <translation>Minimum words</translation>
    </message>
    <message>
        <source>App</source>
        <translation>App</translation>
    </message>
    <message>
        <source>Rester </source>
        <translation>Stay </translation>
    </message>
    <message>
        <source>Ouvrir automatiquement</source>
        <translation>Open automatically</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Lancer automatiquement</source>
        <translation>Run automatically</translation>
    </message>
    <message>
        <source>App autorisée</source>
        <translation>Allowed app</translation>
    </message>
    <message>
        <source>Page à ouvrir</source>
        <translation>Page to open</translation>
    </message>
    <message>
        <source>facultatif</source>
        <translation>optional</translation>
    </message>
    <message>
        <source>Quelle est la seule chose à faire avant midi ?</source>
        <translation>What is the one thing to do before noon?</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Une question par ligne</source>
        <translation>One question per line</translation>
    </message>
    <message>
        <source>Alterner les questions chaque jour</source>
        <translation>Rotate the questions every day</translation>
    </message>
    <message>
        <source>Essayer trois questions de réflexion</source>
        <translation>Try three reflection questions</translation>
    </message>
    <message>
        <source>Ajouter une case</source>
        <translation>Add a box</translation>
    </message>
    <message>
        <source>Case %1</source>
        <translation>Box %1</translation>
    </message>
    <message>
        <source>10 minutes de sport</source>
        <translation>10 minutes of exercise</translation>
    </message>
    <message>
        <source>Supprimer la case %1</source>
        <translation>Delete box %1</translation>
    </message>
    <message>
        <source>Choisir…</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>Choisir une app</source>
        <translation>Choose an app</translation>
    </message>
    <message>
        <source>Adresse ouverte</source>
        <translation>Address opened</translation>
    </message>
    <message>
        <source>S&apos;ouvrira : %1</source>
        <translation>Will open: %1</translation>
    </message>
    <message>
        <source>Navigateur</source>
        <translation>Browser</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Nom exact</source>
        <translation>Exact name</translation>
    </message>
    <message>
        <source>Raccourci</source>
        <translation>Shortcut</translation>
    </message>
    <message>
        <source>Durée : </source>
        <translation>Duration: </translation>
    </message>
    <message>
        <source>Guide de respiration</source>
        <translation>Breathing guide</translation>
    </message>
    <message>
        <source>Démarrer automatiquement</source>
        <translation>Start automatically</translation>
    </message>
    <message>
        <source>Un cercle grandit 4 s (inspire) puis se vide 6 s (expire).</source>
        <translation>A circle grows for 4 s (breathe in) then empties for 6 s (breathe out).</translation>
    </message>
    <message>
        <source>Un simple compte à rebours.</source>
        <translation>A simple countdown.</translation>
    </message>
    <message>
        <source>Jusqu’à 14 questions. La même question reste affichée pendant tout le matin ; le minimum de mots ne change pas. Laisse vide pour garder ta question habituelle.</source>
        <translation>Up to 14 questions. The same question stays shown for the whole morning; the minimum number of words does not change. Leave empty to keep your usual question.</translation>
    </message>
</context>
<context>
    <name>ClassicStepSection</name>
    <message>
        <source>Changer l&apos;icône</source>
        <translation>Change the icon</translation>
    </message>
    <message>
        <source>Désactivée</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Étape activée</source>
        <translation>Step turned on</translation>
    </message>
    <message>
        <source>Activer ou désactiver cette étape</source>
        <translation>Turn this step on or off</translation>
    </message>
    <message>
        <source>Monter</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>Descendre</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>Dupliquer</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Actions de l&apos;étape</source>
        <translation>Step actions</translation>
    </message>
    <message>
        <source>Couleur</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Choisir…</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>Choisir l&apos;icône</source>
        <translation>Choose the icon</translation>
    </message>
    <message>
        <source>Icône</source>
        <translation>Icon</translation>
    </message>
</context>
<context>
    <name>ClassicTemplateCard</name>
    <message>
        <source>Aperçu</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Utiliser</source>
        <translation>Use</translation>
    </message>
</context>
<context>
    <name>ClassicTemplatesPage</name>
    <message>
        <source>Choisis un point de départ, puis adapte-le dans Mes zelmars.</source>
        <translation>Pick a starting point, then adapt it in My zelmars.</translation>
    </message>
</context>
<context>
    <name>ClassicTodayPage</name>
    <message>
        <source>Ton premier matin est fait</source>
        <translation>Your first morning is done</translation>
    </message>
    <message>
        <source>Retrouve tes écrits et choisis si ton zelmar te convient pour demain.</source>
        <translation>Find your writings and decide whether your zelmar suits you for tomorrow.</translation>
    </message>
    <message>
        <source>Relire mes écrits</source>
        <translation>Read my writings</translation>
    </message>
    <message>
        <source>Ajuster mon zelmar</source>
        <translation>Adjust my zelmar</translation>
    </message>
    <message>
        <source>Masquer ce conseil</source>
        <translation>Hide this tip</translation>
    </message>
    <message>
        <source>Voir les réglages adaptés</source>
        <translation>See the suggested settings</translation>
    </message>
    <message>
        <source>Zelmars du jour</source>
        <translation>Today’s zelmars</translation>
    </message>
    <message>
        <source>Ta semaine</source>
        <translation>Your week</translation>
    </message>
    <message>
        <source>Hier a été raté : ne rate pas deux fois de suite.</source>
        <translation>Yesterday was missed: don’t miss twice in a row.</translation>
    </message>
    <message>
        <source>Préparer mon matin à 7:00</source>
        <translation>Prepare my morning at 7:00</translation>
    </message>
    <message>
        <source>Vérifie le récapitulatif avant de confirmer l’heure et l’activation.</source>
        <translation>Check the summary before confirming the time and turning on.</translation>
    </message>
    <message>
        <source>Pour commencer</source>
        <translation>To start</translation>
    </message>
    <message>
        <source>Essayer le verrou</source>
        <translation>Try the lock</translation>
    </message>
    <message>
        <source>Choisir mon code</source>
        <translation>Choose my code</translation>
    </message>
</context>
<context>
    <name>CloudRecoveryModel</name>
    <message>
        <source>Un dossier synchronisé est déjà en place ; il est gardé tel quel.</source>
        <translation>A synced folder is already set; it is kept as it is.</translation>
    </message>
    <message>
        <source>Le dossier synchronisé n’a pas pu être changé.</source>
        <translation>The synced folder could not be changed.</translation>
    </message>
    <message>
        <source>Dossier synchronisé choisi : %1</source>
        <translation>Synced folder chosen: %1</translation>
    </message>
    <message>
        <source>Une restauration interrompue attend sa récupération. Les copies privées sont conservées ; aucun nouveau réglage n’est enregistré.</source>
        <translation>An interrupted restore is waiting to be recovered. The private copies are kept; no new setting is saved.</translation>
    </message>
    <message>
        <source>Un enregistrement local reste à réessayer. Garde Zelmar ouvert.</source>
        <translation>A local save still needs a retry. Keep Zelmar open.</translation>
    </message>
    <message>
        <source>Journal lisible sur cet ordinateur. Cela ne confirme pas une copie dans le dossier synchronisé.</source>
        <translation>Journal readable on this computer. This does not confirm a copy in the synced folder.</translation>
    </message>
    <message>
        <source>Journal illisible sur cet ordinateur : conserve les fichiers et demande de l’aide.</source>
        <translation>Journal unreadable on this computer: keep the files and ask for help.</translation>
    </message>
    <message>
        <source>Aucun journal enregistré pour le moment.</source>
        <translation>No journal saved yet.</translation>
    </message>
    <message>
        <source>Aucune copie vérifiée sur cet ordinateur.</source>
        <translation>No verified copy on this computer.</translation>
    </message>
    <message>
        <source>Copie vérifiée sur cet ordinateur ; sa présence sur un autre appareil reste à vérifier.</source>
        <translation>Copy verified on this computer; its presence on another device remains to be checked.</translation>
    </message>
    <message>
        <source>Dernière copie à réessayer. Une copie plus ancienne peut rester disponible : consulte les copies avant de restaurer.</source>
        <translation>Latest copy to retry. An older copy may still be available: look at the copies before restoring.</translation>
    </message>
    <message>
        <source>Aucune copie vérifiée disponible. Une copie illisible n’est jamais proposée à la restauration.</source>
        <translation>No verified copy available. An unreadable copy is never offered for restoring.</translation>
    </message>
    <message>
        <source>Les copies du dossier synchronisé ne sont pas accessibles sur cet ordinateur.</source>
        <translation>The copies in the synced folder cannot be reached from this computer.</translation>
    </message>
    <message>
        <source>Cette copie n’est plus disponible ou ne peut pas être vérifiée.</source>
        <translation>This copy is no longer available or cannot be verified.</translation>
    </message>
    <message>
        <source>Restauration terminée. Les données présentes ont été conservées ; un retour arrière est disponible tant qu’elles ne changent pas.</source>
        <translation>Restore finished. The existing data was kept; going back is possible as long as it does not change.</translation>
    </message>
    <message>
        <source>Heure</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Jours actifs</source>
        <translation>Active days</translation>
    </message>
    <message>
        <source>Programmes</source>
        <translation>Programs</translation>
    </message>
    <message>
        <source>Retour arrière en cours…</source>
        <translation>Going back…</translation>
    </message>
    <message>
        <source>Les données précédant la restauration sont retrouvées.</source>
        <translation>The data from before the restore is back.</translation>
    </message>
    <message>
        <source>Retour arrière impossible : des données ont changé ou le dossier n’est pas accessible.</source>
        <translation>Cannot go back: some data has changed or the folder cannot be reached.</translation>
    </message>
    <message>
        <source>Étapes</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>Dernière lecture locale : %1</source>
        <translation>Last local read: %1</translation>
    </message>
    <message>
        <source>Le journal de cet ordinateur n’est pas un texte lisible : il a été laissé tel quel, sans les entrées de la copie.</source>
        <translation>The journal on this computer is not readable text: it was left as it was, without the copy’s entries.</translation>
    </message>
    <message>
        <source>Le registre des codes de secours de cet ordinateur n’est pas un texte lisible : il a été laissé tel quel, sans les lignes de la copie.</source>
        <translation>The emergency code log on this computer is not readable text: it was left as it was, without the copy’s lines.</translation>
    </message>
</context>
<context>
    <name>CloudRecoverySection</name>
    <message>
        <source>Choisir le dossier synchronisé…</source>
        <translation>Choose the synced folder…</translation>
    </message>
    <message>
        <source>Choisis ton dossier synchronisé.</source>
        <translation>Choose your synced folder.</translation>
    </message>
    <message>
        <source>État de récupération</source>
        <translation>Recovery status</translation>
    </message>
    <message>
        <source>Où en sont tes écrits ?</source>
        <translation>Where are your writings?</translation>
    </message>
    <message>
        <source>Une saisie interrompue est disponible sur cet ordinateur.</source>
        <translation>An interrupted entry is available on this computer.</translation>
    </message>
    <message>
        <source>Voir mes écrits conservés</source>
        <translation>See my kept writings</translation>
    </message>
    <message>
        <source>Actualiser l’état</source>
        <translation>Refresh the status</translation>
    </message>
    <message>
        <source>Réessayer la récupération</source>
        <translation>Retry the recovery</translation>
    </message>
    <message>
        <source>Réessayer l’enregistrement local</source>
        <translation>Retry the local save</translation>
    </message>
    <message>
        <source>Les 14 copies vérifiées les plus récentes sont conservées. Les plus anciennes vont dans la corbeille ; la copie sélectionnée et les copies non vérifiables sont conservées.</source>
        <translation>The 14 most recent verified copies are kept. Older ones go to the trash; the selected copy and copies that cannot be verified are kept.</translation>
    </message>
    <message>
        <source>Voir les copies disponibles</source>
        <translation>See the available copies</translation>
    </message>
    <message>
        <source>Lecture des copies…</source>
        <translation>Reading the copies…</translation>
    </message>
    <message>
        <source>Annuler la dernière restauration</source>
        <translation>Undo the last restore</translation>
    </message>
    <message>
        <source>Aucun dossier synchronisé n’est choisi.</source>
        <translation>No synced folder is chosen.</translation>
    </message>
    <message>
        <source>Dossier synchronisé : %1</source>
        <translation>Synced folder: %1</translation>
    </message>
</context>
<context>
    <name>CloudRestoreSheet</name>
    <message>
        <source>Les étapes, horaires et apparence seront restaurés. Les écrits datés et historiques manquants seront ajoutés sans remplacer ceux de cet ordinateur. Les durées par app gardent la valeur la plus élevée, sans additionner deux fois la même journée.</source>
        <translation>Steps, schedules and appearance will be restored. Missing dated writings and history will be added without replacing those of this computer. Per-app durations keep the highest value, without counting the same day twice.</translation>
    </message>
    <message>
        <source>Tes clés, ton code, tes connexions et les envois LifeOS restent ceux de cet ordinateur. Les programmes importés restent en pause. Une copie privée précède toute modification.</source>
        <translation>Your keys, your code, your connections and the LifeOS sends stay those of this computer. Imported programs stay paused. A private copy comes before any change.</translation>
    </message>
    <message>
        <source>Mets d’abord Zelmar en pause pour restaurer une copie.</source>
        <translation>First pause Zelmar to restore a copy.</translation>
    </message>
    <message>
        <source>Restauration refusée. Vérifie qu’aucun zelmar ou engagement n’est actif, puis rouvre l’aperçu si les données ont changé.</source>
        <translation>Restore refused. Check that no zelmar or commitment is active, then reopen the preview if the data has changed.</translation>
    </message>
    <message>
        <source>Restauration en cours…</source>
        <translation>Restoring…</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Sauvegarder puis restaurer</source>
        <translation>Back up, then restore</translation>
    </message>
    <message>
        <source>Avant de retrouver cette copie</source>
        <translation>Before getting this copy back</translation>
    </message>
    <message>
        <source>Entrées du journal dans la copie</source>
        <translation>Journal entries in the copy</translation>
    </message>
</context>
<context>
    <name>CodeBackoff</name>
    <message>
        <source>Patiente quelques secondes avant de réessayer.</source>
        <translation>Wait a few seconds before trying again.</translation>
    </message>
</context>
<context>
    <name>CommandShortcutRunner</name>
    <message>
        <source>nom de raccourci refusé</source>
        <translation>shortcut name refused</translation>
    </message>
    <message>
        <source>programme « shortcuts » introuvable</source>
        <translation>program “shortcuts” not found</translation>
    </message>
</context>
<context>
    <name>CommitmentActions</name>
    <message>
        <source>Définis d’abord ton code de secours.</source>
        <translation>First set your emergency code.</translation>
    </message>
    <message>
        <source>Termine d’abord un essai de ton zelmar dans le Guide.</source>
        <translation>First finish a trial of your zelmar in the Guide.</translation>
    </message>
    <message>
        <source>Ajoute une étape et choisis au moins un jour dans Horaires.</source>
        <translation>Add a step and choose at least one day in Schedule.</translation>
    </message>
    <message>
        <source>La protection d’engagement n’est pas installée sur cet ordinateur : installe-la une fois (ton mot de passe administrateur est demandé), puis reviens ici.
Dans le dossier de Zelmar : make install-protection</source>
        <translation>The commitment protection is not installed on this computer: install it once (your administrator password is asked for), then come back here.
In Zelmar&apos;s folder: make install-protection</translation>
    </message>
    <message>
        <source>Les fichiers n&apos;ont pas pu être verrouillés.</source>
        <translation>The files could not be locked.</translation>
    </message>
    <message>
        <source>Vérification de la date réelle…</source>
        <translation>Checking the real date…</translation>
    </message>
    <message>
        <source>Connexion nécessaire : Zelmar vérifie la date réelle avant de lever les protections.</source>
        <translation>Connection needed: Zelmar checks the real date before lifting the protections.</translation>
    </message>
    <message>
        <source>L&apos;engagement court encore jusqu&apos;au %1 selon l&apos;heure réelle.</source>
        <translation>The commitment still runs until %1 according to the real time.</translation>
    </message>
    <message>
        <source>Protections levées.</source>
        <translation>Protections lifted.</translation>
    </message>
</context>
<context>
    <name>CommitmentConditions</name>
    <message>
        <source>Avant de t&apos;engager</source>
        <translation>Before you commit</translation>
    </message>
    <message>
        <source>Choisir le code</source>
        <translation>Choose the code</translation>
    </message>
    <message>
        <source>Ouvrir le Guide</source>
        <translation>Open the Guide</translation>
    </message>
</context>
<context>
    <name>CommitmentEndedSection</name>
    <message>
        <source>Lever les protections</source>
        <translation>Lift the protections</translation>
    </message>
    <message>
        <source>Rend l&apos;app à nouveau supprimable. Demande ton mot de passe administrateur.</source>
        <translation>Makes the app removable again. Asks for your administrator password.</translation>
    </message>
</context>
<context>
    <name>ComposerCards</name>
    <message>
        <source>Ton rythme</source>
        <translation>Your rhythm</translation>
    </message>
    <message>
        <source>Choisir l’heure et les jours</source>
        <translation>Choose the time and the days</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Changement prévu pour demain</source>
        <translation>Change planned for tomorrow</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ajouter une étape</source>
        <translation>Add a step</translation>
    </message>
</context>
<context>
    <name>ComposerModel</name>
    <message>
        <source>Ce zelmar n’est plus disponible.</source>
        <translation>This zelmar is no longer available.</translation>
    </message>
    <message>
        <source>Désactivée : passée sur le verrou</source>
        <translation>Turned off: skipped on the lock</translation>
    </message>
    <message>
        <source> · environ </source>
        <translation> · about </translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>« %1 » supprimée</source>
        <translation>“%1” deleted</translation>
    </message>
    <message>
        <source>Ces horaires n’ont pas pu être appliqués.</source>
        <translation>This schedule could not be applied.</translation>
    </message>
    <message>
        <source>Étape %1 · %2</source>
        <translation>Step %1 · %2</translation>
    </message>
    <message>
        <source> Environ </source>
        <translation> About </translation>
    </message>
    <message>
        <source> min.</source>
        <translation> min.</translation>
    </message>
    <message>
        <source>Aucune étape</source>
        <translation>No steps</translation>
    </message>
    <message>
        <source>1 étape · environ %1 min</source>
        <translation>1 step · about %1 min</translation>
    </message>
    <message>
        <source>%1 étapes · environ %2 min</source>
        <translation>%1 steps · about %2 min</translation>
    </message>
    <message>
        <source>Ce que tu fais chaque matin avant de pouvoir utiliser ton ordinateur. Tout s&apos;enregistre au fur et à mesure.</source>
        <translation>What you do every morning before you can use your computer. Everything is saved as you go.</translation>
    </message>
    <message>
        <source>Ce que tu fais au début de la plage avant de retrouver ton ordinateur. Tout s&apos;enregistre au fur et à mesure.</source>
        <translation>What you do at the start of the time slot before getting your computer back. Everything is saved as you go.</translation>
    </message>
    <message>
        <source>1 étape incomplète : le matin, elle serait passée. Complète-la ci-dessous.</source>
        <translation>1 incomplete step: in the morning, it would be skipped. Complete it below.</translation>
    </message>
    <message>
        <source>%1 étapes incomplètes : le matin, elles seraient passées. Complète-les ci-dessous.</source>
        <translation>%1 incomplete steps: in the morning, they would be skipped. Complete them below.</translation>
    </message>
</context>
<context>
    <name>ComposerSheet</name>
    <message>
        <source>Horaires du zelmar</source>
        <translation>Zelmar schedule</translation>
    </message>
    <message>
        <source>Ajouter une étape</source>
        <translation>Add a step</translation>
    </message>
    <message>
        <source>Quel geste pour toi ?</source>
        <translation>Which gesture for you?</translation>
    </message>
    <message>
        <source>Choisis une étape. Tu pourras ensuite l’adapter.</source>
        <translation>Choose a step. You can adapt it afterwards.</translation>
    </message>
    <message>
        <source>AJOUTER</source>
        <translation>ADD</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ComposerStepCard</name>
    <message>
        <source>Glisser pour déplacer cette étape</source>
        <translation>Drag to move this step</translation>
    </message>
    <message>
        <source>Déplacer cette étape</source>
        <translation>Move this step</translation>
    </message>
    <message>
        <source>Modifier cette étape</source>
        <translation>Edit this step</translation>
    </message>
    <message>
        <source>Étape activée</source>
        <translation>Step turned on</translation>
    </message>
    <message>
        <source>Activer ou désactiver cette étape</source>
        <translation>Turn this step on or off</translation>
    </message>
    <message>
        <source>Supprimer cette étape</source>
        <translation>Delete this step</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Dupliquer</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Désactiver</source>
        <translation>Turn off</translation>
    </message>
    <message>
        <source>Activer</source>
        <translation>Turn on</translation>
    </message>
    <message>
        <source>Monter</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>Descendre</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>Config</name>
    <message>
        <source>Matin</source>
        <translation>Morning</translation>
    </message>
    <message>
        <source>Zelmar du matin</source>
        <translation>Morning zelmar</translation>
    </message>
    <message>
        <source>Ton zelmar</source>
        <translation>Your zelmar</translation>
    </message>
</context>
<context>
    <name>ConnectionEvidence</name>
    <message>
        <source>Le trousseau n’est pas accessible. Les anciennes clés n’ont pas été effacées.</source>
        <translation>The keyring cannot be reached. The old keys were not erased.</translation>
    </message>
    <message>
        <source>Le dossier synchronisé n&apos;est pas disponible sur cet ordinateur.</source>
        <translation>The synced folder is not available on this computer.</translation>
    </message>
    <message>
        <source>Copie locale</source>
        <translation>Local copy</translation>
    </message>
    <message>
        <source>Vérifiée</source>
        <translation>Checked</translation>
    </message>
    <message>
        <source>Conservation des copies</source>
        <translation>Keeping the copies</translation>
    </message>
    <message>
        <source>Accès au dossier</source>
        <translation>Folder access</translation>
    </message>
    <message>
        <source>Vérifié</source>
        <translation>Checked</translation>
    </message>
    <message>
        <source>Écriture locale</source>
        <translation>Local write</translation>
    </message>
    <message>
        <source>Confirmée</source>
        <translation>Confirmed</translation>
    </message>
    <message>
        <source>Réponse du service</source>
        <translation>Service answer</translation>
    </message>
    <message>
        <source>Acceptée</source>
        <translation>Accepted</translation>
    </message>
    <message>
        <source>Accès au service</source>
        <translation>Service access</translation>
    </message>
    <message>
        <source>Autorisé</source>
        <translation>Authorised</translation>
    </message>
    <message>
        <source>Lecture du jour</source>
        <translation>Reading the day</translation>
    </message>
    <message>
        <source>Complète</source>
        <translation>Complete</translation>
    </message>
    <message>
        <source>Envoi</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Confirmé par LifeOS</source>
        <translation>Confirmed by LifeOS</translation>
    </message>
    <message>
        <source>Autorisation du système</source>
        <translation>System authorisation</translation>
    </message>
    <message>
        <source>Autorisée</source>
        <translation>Authorised</translation>
    </message>
    <message>
        <source>Transmission à l’app</source>
        <translation>Handover to the app</translation>
    </message>
    <message>
        <source>Acceptée par l’app</source>
        <translation>Accepted by the app</translation>
    </message>
    <message>
        <source>Bilan</source>
        <translation>Review</translation>
    </message>
    <message>
        <source>Reçu</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>Non vérifié</source>
        <translation>Not checked</translation>
    </message>
    <message>
        <source>Échec</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>La disponibilité sur un autre appareil n’est pas vérifiée.</source>
        <translation>Availability on another device is not checked.</translation>
    </message>
    <message>
        <source>Une réponse du service ne confirme pas le traitement chez le destinataire.</source>
        <translation>An answer from the service does not confirm that the recipient handled it.</translation>
    </message>
    <message>
        <source>L’autorisation ne prouve aucun envoi. La réception sur un autre appareil ou par une personne reste à vérifier.</source>
        <translation>The authorisation proves no send. Delivery on another device or to a person remains to be checked.</translation>
    </message>
    <message>
        <source>Lecture LifeOS</source>
        <translation>LifeOS reading</translation>
    </message>
    <message>
        <source>Sauvegarde locale</source>
        <translation>Local backup</translation>
    </message>
    <message>
        <source>Vérification de copie</source>
        <translation>Copy check</translation>
    </message>
    <message>
        <source>Vérification de la clé</source>
        <translation>Key check</translation>
    </message>
    <message>
        <source>Test du dossier</source>
        <translation>Folder test</translation>
    </message>
    <message>
        <source>Bilan envoyé</source>
        <translation>Review sent</translation>
    </message>
    <message>
        <source>Ouvre Notes ou Messages sur cet ordinateur, puis réessaie le contrôle. Aucun contenu n’a été envoyé.</source>
        <translation>Open Notes or Messages on this computer, then run the check again. No content was sent.</translation>
    </message>
    <message>
        <source>Le système attend ton accord. Réessaie le contrôle et traite la fenêtre directement sur cet ordinateur.</source>
        <translation>The system is waiting for your consent. Run the check again and handle the window directly on this computer.</translation>
    </message>
    <message>
        <source>Le contrôle n’a pas pu aboutir. Vérifie que l’app est installée et ouverte, puis réessaie.</source>
        <translation>The check could not finish. Check that the app is installed and open, then try again.</translation>
    </message>
    <message>
        <source>Aperçu partiel : la limite de lecture a été atteinte. Ouvre LifeOS pour consulter le jour complet.</source>
        <translation>Partial preview: the reading limit was reached. Open LifeOS to see the whole day.</translation>
    </message>
    <message>
        <source>Cette connexion n’est pas configurée.</source>
        <translation>This connection is not set up.</translation>
    </message>
    <message>
        <source>Pas de réponse réseau. Tu peux réessayer.</source>
        <translation>No network answer. You can try again.</translation>
    </message>
    <message>
        <source>Accès refusé par le système. Autorise Zelmar à piloter l’app choisie dans les paramètres du bureau, puis réessaie.</source>
        <translation>Access refused by the system. Allow Zelmar to drive the chosen app in the desktop settings, then try again.</translation>
    </message>
    <message>
        <source>Le service limite temporairement les demandes.</source>
        <translation>The service is temporarily limiting requests.</translation>
    </message>
    <message>
        <source>Le service est momentanément indisponible.</source>
        <translation>The service is temporarily unavailable.</translation>
    </message>
    <message>
        <source>Le service a refusé la demande. Vérifie la clé et les droits.</source>
        <translation>The service refused the request. Check the key and the rights.</translation>
    </message>
    <message>
        <source>L’opération n’a pas été confirmée. Consulte le détail de la connexion avant de réessayer.</source>
        <translation>The operation was not confirmed. Look at the connection’s details before trying again.</translation>
    </message>
    <message>
        <source>Créer une sauvegarde maintenant</source>
        <translation>Create a backup now</translation>
    </message>
    <message>
        <source>Vérifier la dernière copie</source>
        <translation>Check the latest copy</translation>
    </message>
    <message>
        <source>Tester l’accès au dossier</source>
        <translation>Test the folder access</translation>
    </message>
    <message>
        <source>Envoyer un exemple fictif</source>
        <translation>Send a fictional example</translation>
    </message>
    <message>
        <source>Vérifier la clé</source>
        <translation>Check the key</translation>
    </message>
    <message>
        <source>Vérifier la clé et les modèles</source>
        <translation>Check the key and the models</translation>
    </message>
</context>
<context>
    <name>ConnectionGuide</name>
    <message>
        <source>Garder une copie de tes réglages, écrits et statistiques dans ton dossier synchronisé.</source>
        <translation>Keep a copy of your settings, writings and statistics in your synced folder.</translation>
    </message>
    <message>
        <source>Choisis un dossier synchronisé, puis active la copie ci-dessous.</source>
        <translation>Choose a synced folder, then turn on the copy below.</translation>
    </message>
    <message>
        <source>Crée une sauvegarde maintenant, puis vérifie la dernière copie.</source>
        <translation>Create a backup now, then check the latest copy.</translation>
    </message>
    <message>
        <source>Pour retrouver des données, ouvre les copies disponibles et relis l’aperçu avant de restaurer.</source>
        <translation>To get data back, open the available copies and review the preview before restoring.</translation>
    </message>
    <message>
        <source>La copie contient les réglages filtrés, le journal et les statistiques ; les secrets sont exclus. Désactive la copie pour arrêter les prochaines sauvegardes. Les copies déjà créées restent dans ton dossier.</source>
        <translation>The copy holds the filtered settings, the journal and the statistics; secrets are left out. Turn the copy off to stop the next backups. Copies already made stay in your folder.</translation>
    </message>
    <message>
        <source>Le test crée une vraie copie dans ton dossier. Il vérifie sa lecture sur cet ordinateur, pas sur un autre appareil.</source>
        <translation>The test creates a real copy in your folder. It checks that it reads back on this computer, not on another device.</translation>
    </message>
    <message>
        <source>Retrouver les réponses de ton zelmar dans ta note quotidienne Obsidian.</source>
        <translation>Find your zelmar’s answers in your Obsidian daily note.</translation>
    </message>
    <message>
        <source>Choisis le dossier où Obsidian conserve tes notes quotidiennes.</source>
        <translation>Choose the folder where Obsidian keeps your daily notes.</translation>
    </message>
    <message>
        <source>Active l’ajout à la note du jour, puis teste l’accès au dossier.</source>
        <translation>Turn on adding to the daily note, then test the folder access.</translation>
    </message>
    <message>
        <source>Après un zelmar, vérifie le bloc ajouté à la note de cette date.</source>
        <translation>After a zelmar, check the block added to that date’s note.</translation>
    </message>
    <message>
        <source>Les réponses du zelmar terminé sont ajoutées au dossier choisi. Désactive l’ajout à la note du jour pour arrêter les prochaines écritures. Les notes existantes sont conservées.</source>
        <translation>The answers of the finished zelmar are added to the chosen folder. Turn off adding to the daily note to stop the next writes. Existing notes are kept.</translation>
    </message>
    <message>
        <source>Le test écrit, relit puis retire un petit fichier fictif dans ce dossier. Il ne modifie aucune note existante.</source>
        <translation>The test writes, reads back, then removes a small fictional file in this folder. It changes no existing note.</translation>
    </message>
    <message>
        <source>Envoyer un zelmar terminé à une automatisation que tu contrôles.</source>
        <translation>Send a finished zelmar to an automation you control.</translation>
    </message>
    <message>
        <source>Colle l’adresse HTTPS de ton automatisation dans Webhook.</source>
        <translation>Paste your automation’s HTTPS address into Webhook.</translation>
    </message>
    <message>
        <source>Configure son accès avec la clé API de Zelmar, conservée dans le trousseau.</source>
        <translation>Set up its access with Zelmar’s API key, kept in the keyring.</translation>
    </message>
    <message>
        <source>Envoie un exemple fictif et vérifie sa réception dans ton automatisation.</source>
        <translation>Send a fictional example and check that your automation receives it.</translation>
    </message>
    <message>
        <source>Le résultat du zelmar est envoyé à l’adresse configurée avec la clé API de Zelmar. Efface cette adresse pour arrêter les prochains envois. Les données déjà reçues restent chez le destinataire.</source>
        <translation>The zelmar’s result is sent to the configured address with Zelmar’s API key. Clear this address to stop the next sends. Data already received stays with the recipient.</translation>
    </message>
    <message>
        <source>Le test transmet uniquement l’exemple fictif affiché dans Données envoyées, à l’adresse choisie.</source>
        <translation>The test only sends the fictional example shown in Data sent, to the chosen address.</translation>
    </message>
    <message>
        <source>Retrouver ton intention et tes priorités dans LifeOS, sans remplacer son planning existant.</source>
        <translation>Find your intention and your priorities in LifeOS, without replacing its existing plan.</translation>
    </message>
    <message>
        <source>Crée une clé Lecture et écriture dans les réglages API de LifeOS.</source>
        <translation>Create a Read and write key in LifeOS’s API settings.</translation>
    </message>
    <message>
        <source>Dans les réglages LifeOS ci-dessous, colle cette clé, choisis Planning, Tâches ou Les deux, puis active la connexion.</source>
        <translation>In the LifeOS settings below, paste this key, choose Plan, Tasks or Both, then turn the connection on.</translation>
    </message>
    <message>
        <source>Vérifie la clé. Après un zelmar, relis les reçus et ouvre le jour concerné dans LifeOS avant de renvoyer une demande en attente.</source>
        <translation>Check the key. After a zelmar, read the receipts and open the day concerned in LifeOS before sending a pending request again.</translation>
    </message>
    <message>
        <source>L’intention et les priorités sélectionnées vont au compte LifeOS configuré. Désactive l’envoi des priorités pour suspendre la connexion ; les demandes en attente et les données déjà reçues sont conservées.</source>
        <translation>The intention and the selected priorities go to the configured LifeOS account. Turn off sending priorities to suspend the connection; pending requests and data already received are kept.</translation>
    </message>
    <message>
        <source>Vérifier la clé effectue une lecture, sans créer de tâche. L’aperçu LifeOS lit les tâches et créneaux de ton compte, sans les modifier.</source>
        <translation>Checking the key does a read, without creating a task. The LifeOS preview reads your account’s tasks and slots, without changing them.</translation>
    </message>
    <message>
        <source>Créer une note Apple Notes avec les réponses du zelmar.</source>
        <translation>Create an Apple Notes note with the zelmar’s answers.</translation>
    </message>
    <message>
        <source>Active la création de note dans la section Apple Notes.</source>
        <translation>Turn on note creation in the Apple Notes section.</translation>
    </message>
    <message>
        <source>Ouvre Notes, puis vérifie l’autorisation du système avant ton premier zelmar.</source>
        <translation>Open Notes, then check the system authorisation before your first zelmar.</translation>
    </message>
    <message>
        <source>Vérifie la note dans Notes ; sa synchronisation avec un autre appareil dépend de ton compte.</source>
        <translation>Check the note in Notes; its syncing with another device depends on your account.</translation>
    </message>
    <message>
        <source>Tes réponses sont remises à Apple Notes. Désactive la création de note pour arrêter les prochaines transmissions. Les notes déjà créées et leur synchronisation restent gérées par Apple Notes.</source>
        <translation>Your answers are handed to Apple Notes. Turn off note creation to stop the next handovers. Notes already created and their syncing stay managed by Apple Notes.</translation>
    </message>
    <message>
        <source>La remise à l’app ne garantit pas la réception sur un autre appareil ou par une personne.</source>
        <translation>Handing over to the app does not guarantee delivery on another device or to a person.</translation>
    </message>
    <message>
        <source>Prévenir une personne choisie lorsque tu utilises un passage de secours.</source>
        <translation>Let a chosen person know when you use an emergency pass.</translation>
    </message>
    <message>
        <source>Choisis une personne qui accepte de recevoir ces messages et renseigne son numéro ou son adresse iMessage.</source>
        <translation>Choose a person who agrees to receive these messages and enter their iMessage number or address.</translation>
    </message>
    <message>
        <source>Ouvre Messages, connecte ton compte, puis vérifie l’autorisation du système.</source>
        <translation>Open Messages, sign in to your account, then check the system authorisation.</translation>
    </message>
    <message>
        <source>Un passage de secours déclenchera un vrai message. Aucun message personnel n’est envoyé par les tests de configuration.</source>
        <translation>An emergency pass will trigger a real message. The set-up tests send no personal message.</translation>
    </message>
    <message>
        <source>Un message de passage de secours est remis à Messages pour la personne choisie. Désactive la notification du partenaire pour arrêter les prochains messages. Cela ne rappelle pas les messages déjà envoyés.</source>
        <translation>An emergency-pass message is handed to Messages for the chosen person. Turn off the partner notification to stop the next messages. This does not recall messages already sent.</translation>
    </message>
    <message>
        <source>Demander un bilan facultatif de tes écrits récents, sur ton compte Anthropic.</source>
        <translation>Ask for an optional review of your recent writings, on your Anthropic account.</translation>
    </message>
    <message>
        <source>Ajoute ta clé Anthropic, puis vérifie la clé et les modèles disponibles.</source>
        <translation>Add your Anthropic key, then check the key and the available models.</translation>
    </message>
    <message>
        <source>Choisis un modèle de ton compte ; chaque génération est facturée par Anthropic.</source>
        <translation>Choose a model of your account; each generation is billed by Anthropic.</translation>
    </message>
    <message>
        <source>Prépare le bilan, relis le texte des sept derniers jours et confirme uniquement si tu veux l’envoyer.</source>
        <translation>Prepare the review, read the text of the last seven days and confirm only if you want to send it.</translation>
    </message>
    <message>
        <source>Le texte du bilan est envoyé à Anthropic seulement après confirmation. Retire la clé Anthropic pour empêcher de nouveaux bilans sur cet ordinateur ; cela ne révoque pas la clé sur ton compte Anthropic.</source>
        <translation>The review text is sent to Anthropic only after you confirm. Remove the Anthropic key to prevent new reviews on this computer; this does not revoke the key on your Anthropic account.</translation>
    </message>
    <message>
        <source>Vérifier les modèles ne génère aucun bilan. Aucun écrit n’est envoyé avant ta confirmation.</source>
        <translation>Checking the models generates no review. No writing is sent before you confirm.</translation>
    </message>
</context>
<context>
    <name>ConnectionGuideCard</name>
    <message>
        <source>Ouvert</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Fermé</source>
        <translation>Closed</translation>
    </message>
    <message>
        <source>Données et arrêt de la connexion</source>
        <translation>Data and stopping the connection</translation>
    </message>
    <message>
        <source>Configurer</source>
        <translation>Set up</translation>
    </message>
</context>
<context>
    <name>ConnectionKind</name>
    <message>
        <source>Dossier synchronisé</source>
        <translation>Synced folder</translation>
    </message>
</context>
<context>
    <name>ConnectionReadiness</name>
    <message>
        <source>Désactivée</source>
        <translation>Turned off</translation>
    </message>
    <message>
        <source>À compléter</source>
        <translation>To complete</translation>
    </message>
    <message>
        <source>Prête à tester</source>
        <translation>Ready to test</translation>
    </message>
    <message>
        <source>Action nécessaire</source>
        <translation>Action needed</translation>
    </message>
    <message>
        <source>Un contrôle a réussi</source>
        <translation>A check succeeded</translation>
    </message>
    <message>
        <source>Cette connexion reste facultative. Active-la dans ses réglages si tu en as besoin.</source>
        <translation>This connection stays optional. Turn it on in its settings if you need it.</translation>
    </message>
    <message>
        <source>Complète les réglages, puis lance le contrôle proposé ci-dessous.</source>
        <translation>Complete the settings, then run the check offered below.</translation>
    </message>
    <message>
        <source>Les réglages sont présents. Lance le contrôle proposé ; aucun résultat n’est encore confirmé.</source>
        <translation>The settings are there. Run the check offered; no result is confirmed yet.</translation>
    </message>
    <message>
        <source>Relis l’opération en échec et son action corrective ci-dessous avant de réessayer.</source>
        <translation>Review the failed operation and its fix below before trying again.</translation>
    </message>
    <message>
        <source>Relis les étapes ci-dessous : un contrôle réussi ne prouve pas toujours la réception finale.</source>
        <translation>Review the steps below: a successful check does not always prove the final delivery.</translation>
    </message>
    <message>
        <source>Attends un peu avant de réessayer. Les demandes restent en attente ; vérifie les reçus avant un renvoi.</source>
        <translation>Wait a little before trying again. The requests stay pending; check the receipts before sending again.</translation>
    </message>
    <message>
        <source>Le service est momentanément indisponible. Réessaie plus tard ; les demandes sont conservées.</source>
        <translation>The service is temporarily unavailable. Try again later; the requests are kept.</translation>
    </message>
    <message>
        <source>Vérifie Internet, puis relance le contrôle de cette opération.</source>
        <translation>Check the Internet connection, then run the check of this operation again.</translation>
    </message>
    <message>
        <source>Vérifie l’espace libre et la synchronisation de ton dossier, puis vérifie la dernière copie avant d’en créer une autre.</source>
        <translation>Check the free space and your folder’s syncing, then check the latest copy before creating another one.</translation>
    </message>
    <message>
        <source>Vérifie l’espace libre et l’accès au dossier choisi, puis réessaie l’enregistrement.</source>
        <translation>Check the free space and the access to the chosen folder, then retry the save.</translation>
    </message>
    <message>
        <source>Vérifie la synchronisation de ton dossier et la dernière copie sur cet ordinateur.</source>
        <translation>Check your folder’s syncing and the latest copy on this computer.</translation>
    </message>
    <message>
        <source>Choisis à nouveau le dossier des notes du jour, active la connexion, puis teste l’accès au dossier.</source>
        <translation>Choose the daily notes folder again, turn the connection on, then test the folder access.</translation>
    </message>
    <message>
        <source>Vérifie l’adresse et l’authentification dans ton automatisation. Le test transmet uniquement un exemple fictif.</source>
        <translation>Check the address and the authentication in your automation. The test only sends a fictional example.</translation>
    </message>
    <message>
        <source>Relis la clé et ses droits dans LifeOS. Avant un renvoi, compare les reçus avec le jour concerné et coche seulement les demandes à traiter.</source>
        <translation>Review the key and its rights in LifeOS. Before sending again, compare the receipts with the day concerned and tick only the requests to handle.</translation>
    </message>
    <message>
        <source>Vérifie ta clé Anthropic et les modèles accessibles ; choisis un modèle avant de préparer le bilan.</source>
        <translation>Check your Anthropic key and the models you can use; choose a model before preparing the review.</translation>
    </message>
    <message>
        <source>Pas disponible sur ce système : le programme que pilote cette connexion n&apos;existe pas ici. Ton réglage reste dans le fichier de réglages.</source>
        <translation>Not available on this system: the program this connection drives does not exist here. Your setting stays in the settings file.</translation>
    </message>
</context>
<context>
    <name>ConnectionSettings</name>
    <message>
        <source>Dossier synchronisé</source>
        <translation>Synced folder</translation>
    </message>
    <message>
        <source>Rappels Apple</source>
        <translation>Apple Reminders</translation>
    </message>
    <message>
        <source>API Zelmar</source>
        <translation>Zelmar API</translation>
    </message>
    <message>
        <source>Partenaire de responsabilité</source>
        <translation>Accountability partner</translation>
    </message>
    <message>
        <source>Bilan avec Claude</source>
        <translation>Review with Claude</translation>
    </message>
    <message>
        <source>Clé API</source>
        <translation>API key</translation>
    </message>
    <message>
        <source>Après chaque zelmar, réglages, journal et statistiques sont copiés dans le dossier synchronisé › Zelmar.</source>
        <translation>After each zelmar, settings, journal and statistics are copied into the synced folder › Zelmar.</translation>
    </message>
    <message>
        <source>Le dossier synchronisé n&apos;est pas disponible sur cet ordinateur.</source>
        <translation>The synced folder is not available on this computer.</translation>
    </message>
    <message>
        <source>Après chaque zelmar terminé, les 3 premières lignes de tes étapes « Écrire une liste » vont dans les créneaux libres de ton planning LifeOS du jour, et ta première étape « Écrire » devient l&apos;intention du jour (si tu n&apos;en as pas déjà une). Rien n&apos;est écrasé ni envoyé deux fois. Crée la clé dans les réglages de LifeOS, avec « Lecture et écriture ».</source>
        <translation>After each finished zelmar, the first 3 lines of your “Write a list” steps go into the free slots of your LifeOS plan for the day, and your first “Write” step becomes the day’s intention (if you don’t have one already). Nothing is overwritten or sent twice. Create the key in LifeOS’s settings, with “Read and write”.</translation>
    </message>
    <message>
        <source>Zelmar ajoute un bloc « Zelmar du matin » à AAAA-MM-JJ.md dans ce dossier, le format par défaut des notes quotidiennes d&apos;Obsidian.</source>
        <translation>Zelmar adds a “Morning zelmar” block to YYYY-MM-DD.md in this folder, the default format of Obsidian’s daily notes.</translation>
    </message>
    <message>
        <source>Une note « Zelmar du jour » avec ce que tu as écrit et coché. Cette connexion pilote un programme qui n&apos;existe pas sur ce système : ton réglage est gardé pour le fichier de réglages.</source>
        <translation>A “Zelmar of the day” note with what you wrote and ticked. This connection drives a program that does not exist on this system: your setting is kept for the settings file.</translation>
    </message>
    <message>
        <source>À chaque zelmar terminé (ou passage de secours), Zelmar envoie un POST JSON à cette adresse : Zapier, Make, n8n, LifeOS, ton serveur…</source>
        <translation>At each finished zelmar (or emergency pass), Zelmar sends a JSON POST to this address: Zapier, Make, n8n, LifeOS, your server…</translation>
    </message>
    <message>
        <source>Zelmar lui envoie un iMessage à chaque passage de secours. Cette connexion pilote un programme qui n&apos;existe pas sur ce système : ton réglage est gardé pour le fichier de réglages.</source>
        <translation>Zelmar sends them an iMessage at each emergency pass. This connection drives a program that does not exist on this system: your setting is kept for the settings file.</translation>
    </message>
    <message>
        <source>Claude lit tes notes récentes du journal et te rend un bilan court avec une suggestion pour la semaine. Ta clé reste sur cet ordinateur ; chaque bilan est facturé sur ton compte Anthropic.</source>
        <translation>Claude reads your recent journal notes and gives you back a short review with a suggestion for the week. Your key stays on this computer; each review is billed to your Anthropic account.</translation>
    </message>
    <message>
        <source>Envoyée dans l&apos;en-tête « Authorization: Bearer … » de chaque webhook. Avec l&apos;option activée, le signal doit être zelmar://done?cle=TA_CLÉ : personne ne peut valider ton étape à ta place.</source>
        <translation>Sent in the “Authorization: Bearer …” header of each webhook. With the option on, the signal must be zelmar://done?cle=YOUR_KEY: nobody can validate your step for you.</translation>
    </message>
    <message>
        <source>Aucun</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Planning du jour (comme la Mise en route)</source>
        <translation>Day plan (like the Warm-up)</translation>
    </message>
    <message>
        <source>Tâches du jour</source>
        <translation>Today’s tasks</translation>
    </message>
    <message>
        <source>Les deux</source>
        <translation>Both</translation>
    </message>
    <message>
        <source>Choisis le dossier où Obsidian range tes notes du jour.</source>
        <translation>Choose the folder where Obsidian keeps your daily notes.</translation>
    </message>
</context>
<context>
    <name>ConnectionStatusCard</name>
    <message>
        <source>Le dernier état est affiché, mais son historique n’a pas pu être enregistré.</source>
        <translation>The latest status is shown, but its history could not be saved.</translation>
    </message>
    <message>
        <source>Réglages</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Configurer</source>
        <translation>Set up</translation>
    </message>
    <message>
        <source>Réglages de %1</source>
        <translation>%1 settings</translation>
    </message>
    <message>
        <source>Configurer %1</source>
        <translation>Set up %1</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Set-up</translation>
    </message>
    <message>
        <source>Configurée</source>
        <translation>Set up</translation>
    </message>
    <message>
        <source>À configurer</source>
        <translation>To set up</translation>
    </message>
    <message>
        <source>Configurer cette connexion</source>
        <translation>Set up this connection</translation>
    </message>
    <message>
        <source>Retourne à Configurer pour activer cet outil et compléter ses informations. Tu pourras ensuite le vérifier ici.</source>
        <translation>Go back to Set up to turn this tool on and complete its information. You can then check it here.</translation>
    </message>
    <message>
        <source>Corriger cette connexion</source>
        <translation>Fix this connection</translation>
    </message>
    <message>
        <source>Dernière réussite de cette opération</source>
        <translation>Last success of this operation</translation>
    </message>
    <message>
        <source>Détails de la vérification</source>
        <translation>Check details</translation>
    </message>
</context>
<context>
    <name>ConnectionsModel</name>
    <message>
        <source>Configurer</source>
        <translation>Set up</translation>
    </message>
    <message>
        <source>Vérifier</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Résumé</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>Ajoute les informations demandées pour cet outil.</source>
        <translation>Add the information asked for this tool.</translation>
    </message>
    <message>
        <source>Lance la vérification et lis son résultat.</source>
        <translation>Run the check and read its result.</translation>
    </message>
    <message>
        <source>Relis ce qui est configuré et ce qui reste à vérifier.</source>
        <translation>Review what is set up and what remains to be checked.</translation>
    </message>
    <message>
        <source>Terminer</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Suivant</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Ce résumé affiche les résultats enregistrés. Une clé ou une autorisation valide ne prouve pas la réception d’un envoi.</source>
        <translation>This summary shows the recorded results. A valid key or authorisation does not prove that a send was received.</translation>
    </message>
    <message>
        <source>Cet outil se règle avec les listes de tâches de tes zelmars.</source>
        <translation>This tool is set up with your zelmars’ task lists.</translation>
    </message>
</context>
<context>
    <name>ConnectionsPage</name>
    <message>
        <source>Quel outil veux-tu connecter ?</source>
        <translation>Which tool do you want to connect?</translation>
    </message>
    <message>
        <source>Choisis un outil. Tu configureras et vérifieras uniquement cette connexion.</source>
        <translation>Choose a tool. You will set up and check only this connection.</translation>
    </message>
    <message>
        <source>Connecter Zelmar, étape par étape</source>
        <translation>Connect Zelmar, step by step</translation>
    </message>
    <message>
        <source>Tous les outils</source>
        <translation>All tools</translation>
    </message>
    <message>
        <source>Précédent</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Suivant</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Commence par une seule connexion. Ses réglages s’ouvrent avec Configurer. Chaque test précise ce qu’il vérifie et les données qu’il utilise.</source>
        <translation>Start with a single connection. Its settings open with Set up. Each test says what it checks and the data it uses.</translation>
    </message>
    <message>
        <source>Une clé acceptée confirme l’accès au service. Un envoi et sa réception se vérifient séparément dans l’état des connexions.</source>
        <translation>An accepted key confirms access to the service. A send and its delivery are checked separately in the connections status.</translation>
    </message>
    <message>
        <source>API Zelmar</source>
        <translation>Zelmar API</translation>
    </message>
    <message>
        <source>Cette clé protège tes webhooks et le signal zelmar://done. Aucun appel n’est lancé en passant à cette étape.</source>
        <translation>This key protects your webhooks and the zelmar://done signal. No call is made by moving to this step.</translation>
    </message>
    <message>
        <source>Données envoyées</source>
        <translation>Data sent</translation>
    </message>
    <message>
        <source>Retrouver une sauvegarde du dossier synchronisé</source>
        <translation>Find a backup in the synced folder</translation>
    </message>
    <message>
        <source>Copier mes données dans le dossier synchronisé</source>
        <translation>Copy my data into the synced folder</translation>
    </message>
    <message>
        <source>Ajouter chaque zelmar à ma note du jour</source>
        <translation>Add each zelmar to my daily note</translation>
    </message>
    <message>
        <source>Dossier des notes du jour</source>
        <translation>Daily notes folder</translation>
    </message>
    <message>
        <source>Choisir…</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>Créer une note pour chaque zelmar</source>
        <translation>Create a note for each zelmar</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Exiger la clé pour le signal « fait »</source>
        <translation>Require the key for the “done” signal</translation>
    </message>
    <message>
        <source>Générer une nouvelle clé</source>
        <translation>Generate a new key</translation>
    </message>
    <message>
        <source>Envoyer mes priorités à LifeOS</source>
        <translation>Send my priorities to LifeOS</translation>
    </message>
    <message>
        <source>Clé API LifeOS</source>
        <translation>LifeOS API key</translation>
    </message>
    <message>
        <source>Où arrivent mes priorités</source>
        <translation>Where my priorities arrive</translation>
    </message>
    <message>
        <source>Prévenir quelqu&apos;un quand j&apos;utilise un passage de secours</source>
        <translation>Let someone know when I use an emergency pass</translation>
    </message>
    <message>
        <source>Prénom</source>
        <translation>First name</translation>
    </message>
    <message>
        <source>Camille</source>
        <translation>Camille</translation>
    </message>
    <message>
        <source>+33 6 … ou e-mail</source>
        <translation>+33 6 … or e-mail</translation>
    </message>
    <message>
        <source>Clé Anthropic</source>
        <translation>Anthropic key</translation>
    </message>
    <message>
        <source>Vérifier la clé et les modèles</source>
        <translation>Check the key and the models</translation>
    </message>
    <message>
        <source>Modèle du bilan</source>
        <translation>Review model</translation>
    </message>
    <message>
        <source>Vérifie ta clé, puis choisis un modèle accessible sur ton compte avant de préparer le bilan.</source>
        <translation>Check your key, then choose a model available on your account before preparing the review.</translation>
    </message>
    <message>
        <source>Bilan en cours</source>
        <translation>Review in progress</translation>
    </message>
    <message>
        <source>Faire le bilan de la semaine</source>
        <translation>Review the week</translation>
    </message>
    <message>
        <source>État des connexions</source>
        <translation>Connections status</translation>
    </message>
    <message>
        <source>Chaque étape garde son propre résultat. Vérifier une clé ou une autorisation ne remplace pas la preuve d’un envoi.</source>
        <translation>Each step keeps its own result. Checking a key or an authorisation does not replace the proof of a send.</translation>
    </message>
    <message>
        <source>Relire LifeOS sans rien modifier</source>
        <translation>Review LifeOS without changing anything</translation>
    </message>
    <message>
        <source>Historique et demandes LifeOS</source>
        <translation>LifeOS history and requests</translation>
    </message>
</context>
<context>
    <name>CredentialStatusView</name>
    <message>
        <source>Protection des clés</source>
        <translation>Key protection</translation>
    </message>
    <message>
        <source>Une restauration interrompue attend sa récupération. Les copies privées sont conservées ; aucun nouveau réglage n’est enregistré.</source>
        <translation>An interrupted restore is waiting to be recovered. The private copies are kept; no new setting is saved.</translation>
    </message>
    <message>
        <source>Réessayer la récupération</source>
        <translation>Retry the recovery</translation>
    </message>
    <message>
        <source>Le trousseau n’est pas accessible. Les anciennes clés n’ont pas été effacées.</source>
        <translation>The keyring cannot be reached. The old keys were not erased.</translation>
    </message>
    <message>
        <source>Réessayer l’accès au trousseau</source>
        <translation>Retry access to the keyring</translation>
    </message>
    <message>
        <source>Les clés sont conservées dans un dossier privé de cet ordinateur.</source>
        <translation>The keys are kept in a private folder on this computer.</translation>
    </message>
</context>
<context>
    <name>DayLabels</name>
    <message>
        <source>Lun</source>
        <translation>Mon</translation>
    </message>
    <message>
        <source>Mar</source>
        <translation>Tue</translation>
    </message>
    <message>
        <source>Mer</source>
        <translation>Wed</translation>
    </message>
    <message>
        <source>Jeu</source>
        <translation>Thu</translation>
    </message>
    <message>
        <source>Ven</source>
        <translation>Fri</translation>
    </message>
    <message>
        <source>Sam</source>
        <translation>Sat</translation>
    </message>
    <message>
        <source>Dim</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>Tous les jours</source>
        <translation>Every day</translation>
    </message>
    <message>
        <source>En semaine</source>
        <translation>Weekdays</translation>
    </message>
    <message>
        <source>Le week-end</source>
        <translation>Weekends</translation>
    </message>
    <message>
        <source>Aucun jour</source>
        <translation>No day</translation>
    </message>
</context>
<context>
    <name>DesktopOpen</name>
    <message>
        <source>Aucun programme n’a pu ouvrir ce fichier</source>
        <translation>No program could open this file</translation>
    </message>
    <message>
        <source>Ce bureau n’a pas de programme pour l’ouvrir. Ouvre-le toi-même, il se trouve ici :
%1</source>
        <translation>This desktop has no program to open it. Open it yourself; it is here:
%1</translation>
    </message>
    <message>
        <source>Aucun programme n’a pu ouvrir cette page</source>
        <translation>No program could open this page</translation>
    </message>
    <message>
        <source>Ce bureau n’a pas de navigateur pour l’ouvrir. Copie son adresse dans ton navigateur :
%1</source>
        <translation>This desktop has no browser to open it. Copy its address into your browser:
%1</translation>
    </message>
</context>
<context>
    <name>DiagnosticRows</name>
    <message>
        <source>Aucune anomalie détectée.</source>
        <translation>No anomaly detected.</translation>
    </message>
</context>
<context>
    <name>DiagnosticsSection</name>
    <message>
        <source>un passage de secours compté</source>
        <translation>one emergency pass counted</translation>
    </message>
    <message>
        <source>noté seulement</source>
        <translation>noted only</translation>
    </message>
</context>
<context>
    <name>DraftSave</name>
    <message>
        <source>Enregistré à %1</source>
        <translation>Saved at %1</translation>
    </message>
</context>
<context>
    <name>EmergencyModel</name>
    <message>
        <source>Comprendre</source>
        <translation>Understand</translation>
    </message>
    <message>
        <source>Ton code</source>
        <translation>Your code</translation>
    </message>
    <message>
        <source>Passages</source>
        <translation>Passes</translation>
    </message>
    <message>
        <source>Identité</source>
        <translation>Identity</translation>
    </message>
    <message>
        <source>Terminer</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Changer le code</source>
        <translation>Change the code</translation>
    </message>
    <message>
        <source>Choisir le code</source>
        <translation>Choose the code</translation>
    </message>
    <message>
        <source>Nouveau code</source>
        <translation>New code</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Définir le code</source>
        <translation>Set the code</translation>
    </message>
    <message>
        <source>Tu peux choisir de %1 à %2 passages par mois. Les passages déjà utilisés restent comptés ; le quota est figé pendant un engagement.</source>
        <translation>You can choose from %1 to %2 passes per month. Passes already used stay counted; the quota is frozen during a commitment.</translation>
    </message>
</context>
<context>
    <name>EmergencyPage</name>
    <message>
        <source>Un passage retire l’écran Zelmar sans terminer ta routine. Le verrou de session de l’ordinateur reste distinct.</source>
        <translation>A pass removes the Zelmar screen without finishing your routine. The computer’s session lock stays separate.</translation>
    </message>
    <message>
        <source>Passages disponibles ce mois</source>
        <translation>Passes available this month</translation>
    </message>
    <message>
        <source>Code de secours choisi</source>
        <translation>Emergency code chosen</translation>
    </message>
    <message>
        <source>Suivant ne crée pas de code. À l’étape suivante, utilise Définir le code ou Changer le code pour l’enregistrer.</source>
        <translation>Next does not create a code. At the next step, use Set the code or Change the code to save it.</translation>
    </message>
    <message>
        <source>Code actuel</source>
        <translation>Current code</translation>
    </message>
    <message>
        <source>Requis</source>
        <translation>Required</translation>
    </message>
    <message>
        <source>6 caractères minimum</source>
        <translation>At least 6 characters</translation>
    </message>
    <message>
        <source>Confirmer</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Le même code</source>
        <translation>The same code</translation>
    </message>
    <message>
        <source>Passages par mois</source>
        <translation>Passes per month</translation>
    </message>
    <message>
        <source>Utilisés ce mois</source>
        <translation>Used this month</translation>
    </message>
    <message>
        <source>Option facultative, vérifiée par le système. Elle ne remplace pas le verrou de session.</source>
        <translation>Optional, checked by the system. It does not replace the session lock.</translation>
    </message>
    <message>
        <source>Demander le mot de passe de l’ordinateur en premier</source>
        <translation>Ask for the computer’s password first</translation>
    </message>
    <message>
        <source>Le système vérifie ton mot de passe ou ton empreinte avant les étapes. Zelmar ne conserve pas ce mot de passe. Cette option ne remplace pas la sécurité de ta session.</source>
        <translation>The system checks your password or your fingerprint before the steps. Zelmar does not keep this password. This option does not replace your session’s security.</translation>
    </message>
</context>
<context>
    <name>EngagementDuration</name>
    <message>
        <source>24 heures</source>
        <translation>24 hours</translation>
    </message>
    <message>
        <source>3 jours</source>
        <translation>3 days</translation>
    </message>
    <message>
        <source>1 semaine</source>
        <translation>1 week</translation>
    </message>
    <message>
        <source>2 semaines</source>
        <translation>2 weeks</translation>
    </message>
    <message>
        <source>1 mois</source>
        <translation>1 month</translation>
    </message>
    <message>
        <source>3 mois</source>
        <translation>3 months</translation>
    </message>
    <message>
        <source>6 mois</source>
        <translation>6 months</translation>
    </message>
    <message>
        <source>1 an</source>
        <translation>1 year</translation>
    </message>
</context>
<context>
    <name>EngagementModel</name>
    <message>
        <source>État</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Règles actives</source>
        <translation>Active rules</translation>
    </message>
    <message>
        <source>Terminer</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Comprendre</source>
        <translation>Understand</translation>
    </message>
    <message>
        <source>Préparer</source>
        <translation>Prepare</translation>
    </message>
    <message>
        <source>Durée</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Relire</source>
        <translation>Review</translation>
    </message>
    <message>
        <source>Signer</source>
        <translation>Sign</translation>
    </message>
    <message>
        <source>Engagé jusqu&apos;au %1</source>
        <translation>Committed until %1</translation>
    </message>
    <message>
        <source>Horaire figé</source>
        <translation>Frozen schedule</translation>
    </message>
    <message>
        <source>Jours</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>Engagement terminé le %1.</source>
        <translation>Commitment ended on %1.</translation>
    </message>
    <message>
        <source>Un zelmar qui tient</source>
        <translation>A zelmar that holds</translation>
    </message>
    <message>
        <source>Le zelmar ne peut plus être désactivé, ni dans l&apos;app ni en modifiant ses fichiers.</source>
        <translation>The zelmar can no longer be turned off, neither in the app nor by editing its files.</translation>
    </message>
    <message>
        <source>Présent à chaque session</source>
        <translation>Present at every session</translation>
    </message>
    <message>
        <source>Zelmar ne peut plus être quitté ni supprimé, et se relance seul à chaque ouverture de session.</source>
        <translation>Zelmar can no longer be quit or removed, and starts again by itself at each session start.</translation>
    </message>
    <message>
        <source>Des horaires fixés</source>
        <translation>A set schedule</translation>
    </message>
    <message>
        <source>Les horaires et les jours actifs sont figés tels qu&apos;ils sont maintenant.</source>
        <translation>The schedules and active days are frozen as they are now.</translation>
    </message>
    <message>
        <source>Un secours prévu</source>
        <translation>A planned way out</translation>
    </message>
    <message>
        <source>Seule sortie : le code de secours, %1 fois par mois.</source>
        <translation>Only way out: the emergency code, %1 times a month.</translation>
    </message>
    <message>
        <source>Code de secours</source>
        <translation>Emergency code</translation>
    </message>
    <message>
        <source>Code de secours défini</source>
        <translation>Emergency code set</translation>
    </message>
    <message>
        <source>Choisis d&apos;abord ton code de secours</source>
        <translation>First choose your emergency code</translation>
    </message>
    <message>
        <source>Essayer avant de s’engager</source>
        <translation>Try before committing</translation>
    </message>
    <message>
        <source>Essai du verrou réussi</source>
        <translation>Lock trial passed</translation>
    </message>
    <message>
        <source>Fais un essai du verrou jusqu&apos;au bout</source>
        <translation>Take a trial of the lock to the end</translation>
    </message>
    <message>
        <source>Jusqu&apos;au %1</source>
        <translation>Until %1</translation>
    </message>
    <message>
        <source>Jusqu&apos;au</source>
        <translation>Until</translation>
    </message>
    <message>
        <source>Étapes</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>au moins %1, dont %2 à faire (%3)</source>
        <translation>at least %1, of which %2 to do (%3)</translation>
    </message>
    <message>
        <source>Reverrouillage</source>
        <translation>Relock</translation>
    </message>
    <message>
        <source>aucun</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Verrou après inactivité</source>
        <translation>Lock after inactivity</translation>
    </message>
    <message>
        <source>%1 min au plus</source>
        <translation>%1 min at most</translation>
    </message>
    <message>
        <source>Pauses</source>
        <translation>Pauses</translation>
    </message>
    <message>
        <source>seulement si déclarées 48 h avant</source>
        <translation>only if declared 48 h ahead</translation>
    </message>
    <message>
        <source>Mode vacances</source>
        <translation>Vacation mode</translation>
    </message>
    <message>
        <source>une nouvelle zone compte après 48 h</source>
        <translation>a new zone counts after 48 h</translation>
    </message>
    <message>
        <source>désactivé</source>
        <translation>off</translation>
    </message>
    <message>
        <source>Secours</source>
        <translation>Emergency</translation>
    </message>
    <message>
        <source>ton code, %1 passage(s) restant(s) ce mois</source>
        <translation>your code, %1 pass(es) left this month</translation>
    </message>
</context>
<context>
    <name>EngagementPage</name>
    <message>
        <source>Ton engagement est déjà actif. Aucune nouvelle signature n’est nécessaire.</source>
        <translation>Your commitment is already active. No new signature is needed.</translation>
    </message>
    <message>
        <source>Zelmar ne peut pas être désactivé, quitté ni supprimé, et les horaires sont figés. Seul le code de secours, dans la limite du quota signé, permet de passer un matin.</source>
        <translation>Zelmar cannot be turned off, quit or removed, and the schedules are frozen. Only the emergency code, within the signed quota, lets you skip a morning.</translation>
    </message>
    <message>
        <source>Ce que tu acceptes</source>
        <translation>What you accept</translation>
    </message>
    <message>
        <source>L’engagement est facultatif. Suivant prépare la lecture des règles ; seul M’engager lance la signature et la demande du système.</source>
        <translation>The commitment is optional. Next prepares the reading of the rules; only Commit starts the signature and the system’s request.</translation>
    </message>
    <message>
        <source>Choisis la durée de ton engagement</source>
        <translation>Choose how long your commitment lasts</translation>
    </message>
    <message>
        <source>Ton engagement, concrètement</source>
        <translation>Your commitment, in practice</translation>
    </message>
    <message>
        <source>Tu pourras toujours rendre ton zelmar plus exigeant, jamais plus léger. Éteindre l&apos;ordinateur reste possible ; au rallumage, le zelmar t&apos;attend. Mettre Zelmar à jour demandera ton mot de passe administrateur.</source>
        <translation>You can always make your zelmar more demanding, never lighter. Turning the computer off stays possible; when it starts again, the zelmar is waiting for you. Updating Zelmar will ask for your administrator password.</translation>
    </message>
    <message>
        <source>Seul le bouton M’engager confirme ton engagement. Terminer quitte simplement cette page.</source>
        <translation>Only the Commit button confirms your commitment. Finish simply leaves this page.</translation>
    </message>
    <message>
        <source>Le système va te demander ton mot de passe administrateur : c&apos;est lui qui verrouille les fichiers. Commence court (24 heures ou 1 semaine).</source>
        <translation>The system will ask for your administrator password: it is what locks the files. Start short (24 hours or 1 week).</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Signature</translation>
    </message>
    <message>
        <source>Écris OK</source>
        <translation>Type OK</translation>
    </message>
    <message>
        <source>Écris OK pour confirmer ton engagement.</source>
        <translation>Type OK to confirm your commitment.</translation>
    </message>
    <message>
        <source>M&apos;engager</source>
        <translation>Commit</translation>
    </message>
</context>
<context>
    <name>ExampleRituals</name>
    <message>
        <source>Trois façons d’aller plus loin</source>
        <translation>Three ways to go further</translation>
    </message>
    <message>
        <source>Exemples à personnaliser. Ouvrir un réglage ne l’active pas.</source>
        <translation>Examples to personalise. Opening a setting does not turn it on.</translation>
    </message>
    <message>
        <source>Un matin en trois gestes</source>
        <translation>A morning in three gestures</translation>
    </message>
    <message>
        <source>Un cadre aussi pour le soir</source>
        <translation>A frame for the evening too</translation>
    </message>
    <message>
        <source>Tes priorités dans LifeOS</source>
        <translation>Your priorities in LifeOS</translation>
    </message>
    <message>
        <source>Exemple</source>
        <translation>Example</translation>
    </message>
    <message>
        <source>Écrire mon intention</source>
        <translation>Write my intention</translation>
    </message>
    <message>
        <source>Choisir mes trois priorités</source>
        <translation>Choose my three priorities</translation>
    </message>
    <message>
        <source>Respirer deux minutes</source>
        <translation>Breathe for two minutes</translation>
    </message>
    <message>
        <source>Zelmar du matin</source>
        <translation>Morning zelmar</translation>
    </message>
    <message>
        <source>Préparer demain</source>
        <translation>Prepare tomorrow</translation>
    </message>
    <message>
        <source>Choisis tes jours et la plage de ton zelmar du soir.</source>
        <translation>Choose your days and the time range of your evening zelmar.</translation>
    </message>
    <message>
        <source>Tes priorités dans Zelmar</source>
        <translation>Your priorities in Zelmar</translation>
    </message>
    <message>
        <source>Les créneaux libres de ton planning LifeOS</source>
        <translation>The free slots of your LifeOS plan</translation>
    </message>
    <message>
        <source>Connexion facultative. Tu retrouves les reçus et les erreurs dans l’historique.</source>
        <translation>Optional connection. You find the receipts and errors in the history.</translation>
    </message>
    <message>
        <source>Prévisualiser ce modèle</source>
        <translation>Preview this template</translation>
    </message>
</context>
<context>
    <name>FilmNextActionCard</name>
    <message>
        <source>Ma prochaine action</source>
        <translation>My next action</translation>
    </message>
    <message>
        <source>Choisis une action à retrouver après ton zelmar.</source>
        <translation>Choose an action to come back to after your zelmar.</translation>
    </message>
    <message>
        <source>Tes choix restent sur cet ordinateur.</source>
        <translation>Your choices stay on this computer.</translation>
    </message>
    <message>
        <source>Minuteur en cours</source>
        <translation>Timer running</translation>
    </message>
    <message>
        <source>Minuteur en pause</source>
        <translation>Timer paused</translation>
    </message>
    <message>
        <source>Voir ma prochaine action</source>
        <translation>See my next action</translation>
    </message>
    <message>
        <source>Préparer ma prochaine action</source>
        <translation>Prepare my next action</translation>
    </message>
</context>
<context>
    <name>FilmRoutineCardContent</name>
    <message>
        <source>Modifier</source>
        <translation>Edit</translation>
    </message>
</context>
<context>
    <name>FingerprintIcon</name>
    <message>
        <source>Empreinte : pose ton doigt sur le capteur</source>
        <translation>Fingerprint: place your finger on the sensor</translation>
    </message>
</context>
<context>
    <name>FirstWeek</name>
    <message>
        <source>Ton engagement garde les règles signées. Consulte son récapitulatif pour connaître les pauses et les secours disponibles ; tu pourras alléger ton zelmar après sa fin.</source>
        <translation>Your commitment keeps the signed rules. Look at its summary to know the pauses and emergency passes available; you can lighten your zelmar after it ends.</translation>
    </message>
    <message>
        <source>Ton zelmar prend %1 min au lieu des %2 prévues. Cette semaine, garde l&apos;étape qui compte le plus et retire les autres.</source>
        <translation>Your zelmar takes %1 min instead of the planned %2. This week, keep the step that matters most and remove the others.</translation>
    </message>
    <message>
        <source>« %1 » est souvent passée. Raccourcis-la dans Statistiques › Pour ajuster, ou remplace-la.</source>
        <translation>“%1” is often skipped. Shorten it in Statistics › To adjust, or replace it.</translation>
    </message>
    <message>
        <source>Déjà plusieurs passages de secours : une heure un peu plus tard ou un zelmar plus court t&apos;aideront à tenir.</source>
        <translation>Several emergency passes already: a slightly later time or a shorter zelmar will help you keep going.</translation>
    </message>
    <message>
        <source>Premier matin : le but est de le faire, pas de le faire parfaitement.</source>
        <translation>First morning: the goal is to do it, not to do it perfectly.</translation>
    </message>
    <message>
        <source>Ce soir, pense à ce que tu écriras demain : le zelmar ira plus vite.</source>
        <translation>Tonight, think about what you will write tomorrow: the zelmar will go faster.</translation>
    </message>
    <message>
        <source>Troisième jour, souvent le plus dur. Une étape faite vaut mieux qu&apos;un zelmar sauté.</source>
        <translation>Third day, often the hardest. One step done beats a skipped zelmar.</translation>
    </message>
    <message>
        <source>Si un matin coince, note pourquoi dans ton journal : c&apos;est la meilleure info pour ajuster.</source>
        <translation>If a morning gets stuck, note why in your journal: it is the best information for adjusting.</translation>
    </message>
    <message>
        <source>Ton zelmar te convient ? Tu peux ajouter une étape, ou garder celui-ci tel quel.</source>
        <translation>Does your zelmar suit you? You can add a step, or keep this one as it is.</translation>
    </message>
    <message>
        <source>Un jour manqué ne casse pas la série : seuls deux jours de suite la cassent.</source>
        <translation>A missed day does not break the streak: only two days in a row break it.</translation>
    </message>
    <message>
        <source>Une semaine ! Si tu veux aider Zelmar, envoie ton bilan anonyme depuis Statistiques.</source>
        <translation>One week! If you want to help Zelmar, send your anonymous report from Statistics.</translation>
    </message>
</context>
<context>
    <name>FolderColor</name>
    <message>
        <source>Jaune</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Vert</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Menthe</source>
        <translation>Mint</translation>
    </message>
    <message>
        <source>Sarcelle</source>
        <translation>Teal</translation>
    </message>
    <message>
        <source>Bleu</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Indigo</source>
        <translation>Indigo</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Pink</translation>
    </message>
    <message>
        <source>Rouge</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Marron</source>
        <translation>Brown</translation>
    </message>
    <message>
        <source>Gris</source>
        <translation>Grey</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
</context>
<context>
    <name>FolderDetail</name>
    <message>
        <source>%1 étape</source>
        <translation>%1 step</translation>
    </message>
    <message>
        <source>%1 étapes</source>
        <translation>%1 steps</translation>
    </message>
</context>
<context>
    <name>FolderEditorModel</name>
    <message>
        <source>Moment</source>
        <translation>Moment</translation>
    </message>
    <message>
        <source>Étapes</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>Essayer</source>
        <translation>Try</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Terminer</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Identité</source>
        <translation>Identity</translation>
    </message>
    <message>
        <source>Règles</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>Gérer</source>
        <translation>Manage</translation>
    </message>
    <message>
        <source>Le zelmar du matin revient chaque jour à cette heure et reste dû jusqu&apos;à ce qu&apos;il soit fait.</source>
        <translation>The morning zelmar comes back every day at this time and stays due until it is done.</translation>
    </message>
    <message>
        <source>Jours où le blocage commence. Une plage qui passe minuit compte pour le jour où elle commence.</source>
        <translation>Days on which the block starts. A range that crosses midnight counts for the day it starts.</translation>
    </message>
    <message>
        <source>Quand la plage commence, l&apos;ordinateur se verrouille, même en pleine utilisation, jusqu&apos;à ce que les étapes soient faites. Ensuite il reste libre jusqu&apos;à la fin de la plage.</source>
        <translation>When the range starts, the computer locks, even in the middle of use, until the steps are done. After that it stays free until the end of the range.</translation>
    </message>
    <message>
        <source>Mettre ce zelmar en pause</source>
        <translation>Pause this zelmar</translation>
    </message>
    <message>
        <source>Activer ce zelmar</source>
        <translation>Turn this zelmar on</translation>
    </message>
    <message>
        <source>Engagé : tu peux modifier tes étapes, pas en avoir moins qu&apos;à la signature (%1).</source>
        <translation>Committed: you can edit your steps, but not have fewer than at signing (%1).</translation>
    </message>
    <message>
        <source>Impossible pendant un engagement.</source>
        <translation>Not possible during a commitment.</translation>
    </message>
    <message>
        <source>Impossible pendant que ce zelmar est en cours : fais-le d&apos;abord.</source>
        <translation>Not possible while this zelmar is in progress: do it first.</translation>
    </message>
    <message>
        <source>Aucun jour coché : ce zelmar ne se déclenchera pas.</source>
        <translation>No day ticked: this zelmar will not start.</translation>
    </message>
</context>
<context>
    <name>FolderState</name>
    <message>
        <source>À faire à %1</source>
        <translation>To do at %1</translation>
    </message>
    <message>
        <source>Bloqué jusqu&apos;à %1</source>
        <translation>Blocked until %1</translation>
    </message>
    <message>
        <source>Pause jusqu&apos;à %1</source>
        <translation>Paused until %1</translation>
    </message>
    <message>
        <source>Bloque à %1</source>
        <translation>Blocks at %1</translation>
    </message>
    <message>
        <source>Fait</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Passage de secours</source>
        <translation>Emergency pass</translation>
    </message>
    <message>
        <source>En cours</source>
        <translation>In progress</translation>
    </message>
    <message>
        <source>Manqué</source>
        <translation>Missed</translation>
    </message>
    <message>
        <source>Pas aujourd&apos;hui</source>
        <translation>Not today</translation>
    </message>
    <message>
        <source>Désactivé</source>
        <translation>Turned off</translation>
    </message>
</context>
<context>
    <name>FolderUnlockSection</name>
    <message>
        <source>Pour débloquer</source>
        <translation>To unlock</translation>
    </message>
    <message>
        <source>Étapes à faire</source>
        <translation>Steps to do</translation>
    </message>
    <message>
        <source>Se reverrouille après…</source>
        <translation>Locks again after…</translation>
    </message>
</context>
<context>
    <name>GeneralModel</name>
    <message>
        <source>Apparence</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>Personnalisation</source>
        <translation>Personalisation</translation>
    </message>
    <message>
        <source>Langue et présence</source>
        <translation>Language and presence</translation>
    </message>
    <message>
        <source>Rappel</source>
        <translation>Reminder</translation>
    </message>
    <message>
        <source>Sauvegardes</source>
        <translation>Backups</translation>
    </message>
    <message>
        <source>Diagnostic</source>
        <translation>Diagnostics</translation>
    </message>
    <message>
        <source>Données et fonctionnement</source>
        <translation>Data and operation</translation>
    </message>
    <message>
        <source>Terminer</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Une partie à la fois, avec Précédent et Suivant.</source>
        <translation>One part at a time, with Previous and Next.</translation>
    </message>
    <message>
        <source>L’interface classique d’une app de bureau : barre latérale, réglages groupés, tout sur une page.</source>
        <translation>The classic interface of a desktop app: sidebar, grouped settings, everything on one page.</translation>
    </message>
    <message>
        <source>Automatique</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>Suit l’apparence de ton ordinateur.</source>
        <translation>Follows your computer’s appearance.</translation>
    </message>
    <message>
        <source>Clair</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Sombre</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>Le fond du verrou (verre, dégradé, photo…), l&apos;heure et la place des étapes se règlent dans Écran verrouillé.</source>
        <translation>The lock background (glass, gradient, photo…), the clock and the place of the steps are set in Lock screen.</translation>
    </message>
    <message>
        <source>Rien</source>
        <translation>Nothing</translation>
    </message>
    <message>
        <source>Zelmar reste actif en arrière-plan dans tous les cas : il se lance à l&apos;ouverture de session et se relance s&apos;il est quitté.</source>
        <translation>Zelmar stays active in the background in every case: it starts when you log in and starts again if it is quit.</translation>
    </message>
    <message>
        <source>Zelmar reste actif en arrière-plan. Pour rouvrir cette fenêtre : lance « Zelmar » depuis le menu des applications.</source>
        <translation>Zelmar stays active in the background. To reopen this window: start “Zelmar” from the applications menu.</translation>
    </message>
    <message>
        <source>Une notification le soir : « Demain à %1 : ton zelmar ». Le bureau peut te demander l&apos;autorisation la première fois.</source>
        <translation>An evening notification: “Tomorrow at %1: your zelmar”. The desktop may ask for your permission the first time.</translation>
    </message>
    <message>
        <source>Import impossible pendant un engagement : ton zelmar reste tel que tu l&apos;as promis.</source>
        <translation>Import not possible during a commitment: your zelmar stays as you promised.</translation>
    </message>
    <message>
        <source>Un fichier avec tes étapes, tes horaires et ton apparence. Jamais ton code de secours ni tes clés. L&apos;import remplace tes étapes, tes horaires et ton apparence.</source>
        <translation>A file with your steps, your schedules and your appearance. Never your emergency code or your keys. Importing replaces your steps, your schedules and your appearance.</translation>
    </message>
    <message>
        <source>Le dossier synchronisé n&apos;est pas disponible sur cet ordinateur.</source>
        <translation>The synced folder is not available on this computer.</translation>
    </message>
    <message>
        <source>Après chaque zelmar, réglages, journal et statistiques sont copiés dans le dossier synchronisé › Zelmar.</source>
        <translation>After each zelmar, settings, journal and statistics are copied into the synced folder › Zelmar.</translation>
    </message>
    <message>
        <source>Toutes les pages et tous les réglages : programmes, étapes à faire, reverrouillage, connexions, statistiques, journal.</source>
        <translation>Every page and every setting: programs, steps to do, relock, connections, statistics, journal.</translation>
    </message>
    <message>
        <source>Mode simple : l&apos;essentiel pour commencer. Active le mode avancé pour les programmes, les connexions et les statistiques.</source>
        <translation>Simple mode: the essentials to get started. Turn on advanced mode for programs, connections and statistics.</translation>
    </message>
    <message>
        <source>Classique (style du bureau)</source>
        <translation>Classic (desktop style)</translation>
    </message>
    <message>
        <source>Pas à pas</source>
        <translation>Step by step</translation>
    </message>
</context>
<context>
    <name>GeneralPage</name>
    <message>
        <source>Style de l&apos;app</source>
        <translation>App style</translation>
    </message>
    <message>
        <source>Apparence</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>Écran verrouillé</source>
        <translation>Lock screen</translation>
    </message>
    <message>
        <source>Fond et disposition…</source>
        <translation>Background and layout…</translation>
    </message>
    <message>
        <source>Ton prénom</source>
        <translation>Your first name</translation>
    </message>
    <message>
        <source>Pour te dire bonjour le matin</source>
        <translation>To say good morning to you</translation>
    </message>
    <message>
        <source>Couleur d&apos;accent</source>
        <translation>Accent colour</translation>
    </message>
    <message>
        <source>Tout en noir et blanc</source>
        <translation>Everything in black and white</translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation>Monochrome</translation>
    </message>
    <message>
        <source>Toutes les étapes dans la couleur d&apos;accent</source>
        <translation>Every step in the accent colour</translation>
    </message>
    <message>
        <source>Masquer les ✕ des jours manqués</source>
        <translation>Hide the ✕ of missed days</translation>
    </message>
    <message>
        <source>Jours manqués</source>
        <translation>Missed days</translation>
    </message>
    <message>
        <source>Jours manqués : %1</source>
        <translation>Missed days: %1</translation>
    </message>
    <message>
        <source>Langue</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>L&apos;app et le verrou du matin passent dans cette langue au redémarrage de Zelmar.</source>
        <translation>The app and the morning lock switch to this language when Zelmar restarts.</translation>
    </message>
    <message>
        <source>Présence</source>
        <translation>Presence</translation>
    </message>
    <message>
        <source>Icône dans la zone de notification</source>
        <translation>Icon in the notification area</translation>
    </message>
    <message>
        <source>Rappel</source>
        <translation>Reminder</translation>
    </message>
    <message>
        <source>Me rappeler mon zelmar la veille</source>
        <translation>Remind me of my zelmar the evening before</translation>
    </message>
    <message>
        <source>Heure du rappel</source>
        <translation>Reminder time</translation>
    </message>
    <message>
        <source>Sauvegarde</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>Copier mes données dans le dossier synchronisé</source>
        <translation>Copy my data into the synced folder</translation>
    </message>
    <message>
        <source>Retrouver une sauvegarde du dossier synchronisé</source>
        <translation>Find a backup in the synced folder</translation>
    </message>
    <message>
        <source>Diagnostic</source>
        <translation>Diagnostics</translation>
    </message>
    <message>
        <source>Préparer un diagnostic…</source>
        <translation>Prepare a diagnostic…</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Après extinction ou veille</source>
        <translation>After shutdown or sleep</translation>
    </message>
    <message>
        <source>Ordinateur éteint : aucune app ne peut s’exécuter. Zelmar reprend après l’ouverture de ta session si son lancement automatique est actif.</source>
        <translation>Computer off: no app can run. Zelmar resumes after you log in if its automatic start is on.</translation>
    </message>
    <message>
        <source>Au réveil et au déverrouillage, Zelmar vérifie si un zelmar est dû. Il ne remplace pas l’écran de connexion de ton ordinateur.</source>
        <translation>On wake and unlock, Zelmar checks whether a zelmar is due. It does not replace your computer’s login screen.</translation>
    </message>
    <message>
        <source>Un redémarrage réel reste à vérifier sur ton appareil. Les contrôles logiciels ne le remplacent pas.</source>
        <translation>A real restart remains to be checked on your device. Software checks do not replace it.</translation>
    </message>
    <message>
        <source>Un bug, une idée ?</source>
        <translation>A bug, an idea?</translation>
    </message>
    <message>
        <source>Ouvre le formulaire du site, avec la version de l&apos;app déjà remplie. Quelm lit tout.</source>
        <translation>Opens the website’s form, with the app version already filled in. Quelm reads everything.</translation>
    </message>
    <message>
        <source>Faire un retour…</source>
        <translation>Send feedback…</translation>
    </message>
    <message>
        <source>Anomalies</source>
        <translation>Anomalies</translation>
    </message>
    <message>
        <source>Zelmar note l&apos;heure de l&apos;ordinateur reculée de plus de 10 minutes, et un lancement plus de 10 minutes après l&apos;ouverture de session alors que le zelmar était dû. Chaque anomalie compte comme un passage de secours (un au plus par jour), sans jamais verrouiller l&apos;ordinateur.</source>
        <translation>Zelmar notes when the computer’s clock is set back by more than 10 minutes, and a start more than 10 minutes after login while the zelmar was due. Each anomaly counts as an emergency pass (at most one a day), without ever locking the computer.</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Mode avancé</source>
        <translation>Advanced mode</translation>
    </message>
    <message>
        <source>Effacer la reprise du matin précédent</source>
        <translation>Erase the previous morning’s resume copy</translation>
    </message>
    <message>
        <source>Efface la copie de reprise. Les écrits du journal sont conservés.</source>
        <translation>Erases the resume copy. The journal’s writings are kept.</translation>
    </message>
    <message>
        <source>Zelmar note quelle app est au premier plan, toutes les 5 secondes, uniquement quand tu es actif. Les données restent sur cet ordinateur.</source>
        <translation>Zelmar notes which app is in front, every 5 seconds, only while you are active. The data stays on this computer.</translation>
    </message>
    <message>
        <source>Mesurer mon temps d&apos;écran</source>
        <translation>Measure my screen time</translation>
    </message>
    <message>
        <source>Clavier pendant le verrou</source>
        <translation>Keyboard during the lock</translation>
    </message>
    <message>
        <source>Zelmar peut s&apos;ajouter à la liste des programmes que GNOME laisse tenir le clavier, ou s&apos;en retirer.</source>
        <translation>Zelmar can add itself to the list of programs GNOME lets hold the keyboard, or take itself off it.</translation>
    </message>
    <message>
        <source>Laisser Zelmar tenir le clavier…</source>
        <translation>Let Zelmar hold the keyboard…</translation>
    </message>
</context>
<context>
    <name>GuideModel</name>
    <message>
        <source>Guide</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>Choisir</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>Heure et jours</source>
        <translation>Time and days</translation>
    </message>
    <message>
        <source>Sortie de secours</source>
        <translation>Emergency exit</translation>
    </message>
    <message>
        <source>Essayer</source>
        <translation>Try</translation>
    </message>
    <message>
        <source>Voir le verrou</source>
        <translation>See the lock</translation>
    </message>
    <message>
        <source>Activer</source>
        <translation>Turn on</translation>
    </message>
    <message>
        <source>Revenir</source>
        <translation>Go back</translation>
    </message>
    <message>
        <source>Comprendre les limites</source>
        <translation>Understand the limits</translation>
    </message>
    <message>
        <source>Terminer</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>%1 / %2 points prêts</source>
        <translation>%1 / %2 points ready</translation>
    </message>
    <message>
        <source>Commence avec une priorité</source>
        <translation>Start with one priority</translation>
    </message>
    <message>
        <source>Choisis une seule étape courte. Tu pourras enrichir ton zelmar après quelques matins.</source>
        <translation>Choose a single short step. You can enrich your zelmar after a few mornings.</translation>
    </message>
    <message>
        <source>Choisir mon zelmar</source>
        <translation>Choose my zelmar</translation>
    </message>
    <message>
        <source>Choisis ton heure et tes jours</source>
        <translation>Choose your time and your days</translation>
    </message>
    <message>
        <source>Le zelmar attend le réveil de l&apos;ordinateur à partir de cette heure. Vérifie aussi les jours de repos.</source>
        <translation>The zelmar waits for the computer to wake from this time on. Also check the rest days.</translation>
    </message>
    <message>
        <source>Régler mon horaire</source>
        <translation>Set my schedule</translation>
    </message>
    <message>
        <source>Prépare ta sortie de secours</source>
        <translation>Prepare your emergency exit</translation>
    </message>
    <message>
        <source>Choisis un code personnel et garde-le hors de l&apos;ordinateur. Le nombre de passages disponibles est indiqué dans les réglages.</source>
        <translation>Choose a personal code and keep it away from the computer. The number of passes available is shown in the settings.</translation>
    </message>
    <message>
        <source>Choisir mon code</source>
        <translation>Choose my code</translation>
    </message>
    <message>
        <source>Fais un essai jusqu’au bout</source>
        <translation>Take a trial to the end</translation>
    </message>
    <message>
        <source>L’essai vérifie que tu sais terminer le verrou. Il ne compte pas comme un vrai matin et ne remplace pas tes écrits.</source>
        <translation>The trial checks that you know how to finish the lock. It does not count as a real morning and does not replace your writings.</translation>
    </message>
    <message>
        <source>Essayer le verrou</source>
        <translation>Try the lock</translation>
    </message>
    <message>
        <source>Active quand tu es prêt</source>
        <translation>Turn on when you are ready</translation>
    </message>
    <message>
        <source>Relis ton zelmar et son heure dans Aujourd’hui, puis active-le. Sans activation, le zelmar du matin reste en pause.</source>
        <translation>Review your zelmar and its time in Today, then turn it on. Without turning it on, the morning zelmar stays paused.</translation>
    </message>
    <message>
        <source>Ouvrir Aujourd’hui</source>
        <translation>Open Today</translation>
    </message>
    <message>
        <source>Reviens le lendemain</source>
        <translation>Come back the next day</translation>
    </message>
    <message>
        <source>Après ton premier vrai zelmar, retrouve tes écrits dans Journal et tes repères J3/J7 dans le bilan.</source>
        <translation>After your first real zelmar, find your writings in Journal and your D3/D7 markers in the review.</translation>
    </message>
    <message>
        <source>Voir mon bilan</source>
        <translation>See my review</translation>
    </message>
    <message>
        <source>L’engagement est-il obligatoire ?</source>
        <translation>Is the commitment mandatory?</translation>
    </message>
    <message>
        <source>Non. Commence sans engagement. Si tu en choisis un plus tard, relis sa durée, ses protections et les sorties disponibles avant de signer.</source>
        <translation>No. Start without a commitment. If you choose one later, review its duration, its protections and the ways out before signing.</translation>
    </message>
    <message>
        <source>Que faire si mon zelmar est trop long ?</source>
        <translation>What if my zelmar is too long?</translation>
    </message>
    <message>
        <source>Ouvre le bilan depuis Aujourd’hui. Une réduction est montrée avant confirmation et le dernier ajustement peut être restauré si l’étape n’a pas changé. Un engagement actif reste respecté.</source>
        <translation>Open the review from Today. A reduction is shown before you confirm, and the last adjustment can be restored if the step has not changed. An active commitment stays respected.</translation>
    </message>
    <message>
        <source>Où vont mes écrits ?</source>
        <translation>Where do my writings go?</translation>
    </message>
    <message>
        <source>Ils restent dans le journal de cet ordinateur par défaut. Les connexions à LifeOS et aux autres outils sont facultatives. L’envoi d’un bilan te montre son contenu avant validation.</source>
        <translation>They stay in this computer’s journal by default. The connections to LifeOS and other tools are optional. Sending a review shows you its content before you validate.</translation>
    </message>
    <message>
        <source>Et après une absence ?</source>
        <translation>And after a break?</translation>
    </message>
    <message>
        <source>Reprends à ton rythme. Zelmar peut te proposer de revoir ton cadre après plusieurs matins programmés sans zelmar, sans effacer ton historique.</source>
        <translation>Pick up again at your own pace. Zelmar may offer to review your frame after several planned mornings without a zelmar, without erasing your history.</translation>
    </message>
</context>
<context>
    <name>GuidePage</name>
    <message>
        <source>En-tête</source>
        <translation>Header</translation>
    </message>
    <message>
        <source>Un petit zelmar, un essai, puis ton premier vrai matin. Tu choisis quand activer Zelmar et l’engagement reste facultatif.</source>
        <translation>A small zelmar, a trial, then your first real morning. You choose when to turn Zelmar on, and the commitment stays optional.</translation>
    </message>
    <message>
        <source>Préparation</source>
        <translation>Preparation</translation>
    </message>
    <message>
        <source>Reprendre mon installation</source>
        <translation>Resume my set-up</translation>
    </message>
    <message>
        <source>À quoi ressemble le verrou ?</source>
        <translation>What does the lock look like?</translation>
    </message>
    <message>
        <source>Essayer la démo interactive</source>
        <translation>Try the interactive demo</translation>
    </message>
    <message>
        <source>La démo du site utilise un ordinateur fictif. Pour préparer ton vrai matin, fais aussi l’essai dans Zelmar.</source>
        <translation>The website’s demo uses a fictional computer. To prepare your real morning, also take the trial in Zelmar.</translation>
    </message>
    <message>
        <source>Voir un matin en vidéo</source>
        <translation>Watch a morning on video</translation>
    </message>
    <message>
        <source>Questions utiles avant de commencer</source>
        <translation>Useful questions before you start</translation>
    </message>
    <message>
        <source>Faire un retour…</source>
        <translation>Send feedback…</translation>
    </message>
    <message>
        <source>Fait</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>À faire</source>
        <translation>To do</translation>
    </message>
</context>
<context>
    <name>IconPicker</name>
    <message>
        <source>La première icône est celle du type d&apos;étape.</source>
        <translation>The first icon is the step type’s.</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Icône de « %1 »</source>
        <translation>Icon of “%1”</translation>
    </message>
</context>
<context>
    <name>IdleWatch</name>
    <message>
        <source>Blocage de nuit à %1</source>
        <translation>Night block at %1</translation>
    </message>
    <message>
        <source>L&apos;ordinateur se bloque bientôt : termine ce que tu fais.</source>
        <translation>The computer locks soon: finish what you are doing.</translation>
    </message>
</context>
<context>
    <name>InstallationChecks</name>
    <message>
        <source>Dans le dossier de Zelmar : make install</source>
        <translation>In Zelmar&apos;s folder: make install</translation>
    </message>
    <message>
        <source>Installée sur l&apos;ordinateur</source>
        <translation>Installed on the computer</translation>
    </message>
    <message>
        <source>Installe Zelmar pour ton compte : le programme, son entrée dans tes applications et son lancement avec ta session.</source>
        <translation>Install Zelmar for your account: the program, its entry among your applications and its start with your session.</translation>
    </message>
    <message>
        <source>Se lance à chaque ouverture de session</source>
        <translation>Starts at every login</translation>
    </message>
    <message>
        <source>Réinstalle Zelmar pour qu&apos;il démarre avec ta session.</source>
        <translation>Reinstall Zelmar so that it starts with your session.</translation>
    </message>
    <message>
        <source>Agent de connexion chargé (systemd)</source>
        <translation>Login agent loaded (systemd)</translation>
    </message>
    <message>
        <source>Ferme ta session puis rouvre-la, ou réinstalle Zelmar.</source>
        <translation>Log out and log in again, or reinstall Zelmar.</translation>
    </message>
    <message>
        <source>Vérification du lancement automatique en cours…</source>
        <translation>Checking the automatic start…</translation>
    </message>
    <message>
        <source>Code de secours choisi</source>
        <translation>Emergency code chosen</translation>
    </message>
    <message>
        <source>Choisir mon code</source>
        <translation>Choose my code</translation>
    </message>
    <message>
        <source>Essai du verrou réussi</source>
        <translation>Lock trial passed</translation>
    </message>
    <message>
        <source>Fais un essai jusqu&apos;au bout depuis Aujourd&apos;hui.</source>
        <translation>Take a trial to the end from Today.</translation>
    </message>
    <message>
        <source>Zelmar activé</source>
        <translation>Zelmar turned on</translation>
    </message>
    <message>
        <source>Active l&apos;interrupteur dans Aujourd&apos;hui.</source>
        <translation>Turn on the switch in Today.</translation>
    </message>
    <message>
        <source>Toutes les étapes sont complètes</source>
        <translation>All the steps are complete</translation>
    </message>
    <message>
        <source>Complète tes étapes</source>
        <translation>Complete your steps</translation>
    </message>
    <message>
        <source>Heure du zelmar réglée</source>
        <translation>Zelmar time set</translation>
    </message>
    <message>
        <source>Choisis une heure (minuit par défaut)</source>
        <translation>Choose a time (midnight by default)</translation>
    </message>
    <message>
        <source>Notifications autorisées pour le rappel</source>
        <translation>Notifications allowed for the reminder</translation>
    </message>
    <message>
        <source>Vérifie que le service de notifications de ton bureau est actif.</source>
        <translation>Check that your desktop’s notification service is running.</translation>
    </message>
    <message>
        <source>Tout est prêt : demain matin, ton zelmar t&apos;attend.</source>
        <translation>Everything is ready: tomorrow morning, your zelmar is waiting for you.</translation>
    </message>
    <message>
        <source>Règle les points en orange pour que le zelmar te protège vraiment.</source>
        <translation>Fix the points in orange so that the zelmar really protects you.</translation>
    </message>
    <message>
        <source>Heure de l&apos;ordinateur reculée de %1 minute</source>
        <translation>Computer clock set back by %1 minute</translation>
    </message>
    <message>
        <source>Heure de l&apos;ordinateur reculée de %1 minutes</source>
        <translation>Computer clock set back by %1 minutes</translation>
    </message>
    <message>
        <source>Heure de l&apos;ordinateur ramenée à la veille</source>
        <translation>Computer clock set back to the day before</translation>
    </message>
    <message>
        <source>Zelmar ne s&apos;est pas lancé à l&apos;ouverture de session</source>
        <translation>Zelmar did not start at login</translation>
    </message>
    <message>
        <source>Réglages ou état modifiés hors de l&apos;app</source>
        <translation>Settings or state changed outside the app</translation>
    </message>
    <message>
        <source>Zelmar arrêté pendant %1 minutes</source>
        <translation>Zelmar stopped for %1 minutes</translation>
    </message>
    <message>
        <source>Une fenêtre est restée au-dessus du verrou</source>
        <translation>A window stayed above the lock</translation>
    </message>
</context>
<context>
    <name>JournalComparisonSheet</name>
    <message>
        <source>Comparer les versions</source>
        <translation>Compare the versions</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Lecture seule : aucun texte n’est remplacé ou supprimé. Les versions restent dans ton journal.</source>
        <translation>Read only: no text is replaced or deleted. The versions stay in your journal.</translation>
    </message>
    <message>
        <source>Version de gauche</source>
        <translation>Left version</translation>
    </message>
    <message>
        <source>Version de droite</source>
        <translation>Right version</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Titre</source>
        <translation>Title</translation>
    </message>
</context>
<context>
    <name>JournalDateRow</name>
    <message>
        <source>Du</source>
        <translation>From</translation>
    </message>
    <message>
        <source>Au</source>
        <translation>To</translation>
    </message>
</context>
<context>
    <name>JournalExportTools</name>
    <message>
        <source>Export enregistré.</source>
        <translation>Export saved.</translation>
    </message>
    <message>
        <source>Ouvrir le fichier exporté</source>
        <translation>Open the exported file</translation>
    </message>
    <message>
        <source>Ouvrir dans l&apos;éditeur</source>
        <translation>Open in the editor</translation>
    </message>
    <message>
        <source>Afficher dans le gestionnaire de fichiers</source>
        <translation>Show in the file manager</translation>
    </message>
    <message>
        <source>Effacer la reprise du matin précédent</source>
        <translation>Erase the previous morning’s resume copy</translation>
    </message>
</context>
<context>
    <name>JournalFilters</name>
    <message>
        <source>Rechercher dans mes écrits</source>
        <translation>Search my writings</translation>
    </message>
    <message>
        <source>Réinitialiser les filtres</source>
        <translation>Reset the filters</translation>
    </message>
    <message>
        <source>Les textes écrits pendant le zelmar arrivent ici.</source>
        <translation>The texts written during the zelmar arrive here.</translation>
    </message>
    <message>
        <source>Voir mon zelmar</source>
        <translation>See my zelmar</translation>
    </message>
    <message>
        <source>Aucun écrit ne correspond à ces filtres.</source>
        <translation>No writing matches these filters.</translation>
    </message>
    <message>
        <source>Période</source>
        <translation>Period</translation>
    </message>
</context>
<context>
    <name>JournalModel</name>
    <message>
        <source>Tout le journal</source>
        <translation>The whole journal</translation>
    </message>
    <message>
        <source>7 derniers jours</source>
        <translation>Last 7 days</translation>
    </message>
    <message>
        <source>30 derniers jours</source>
        <translation>Last 30 days</translation>
    </message>
    <message>
        <source>Choisir les dates</source>
        <translation>Choose the dates</translation>
    </message>
    <message>
        <source>Journal</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Choisir un jour</source>
        <translation>Choose a day</translation>
    </message>
    <message>
        <source>Lire</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Exporter et récupérer</source>
        <translation>Export and recover</translation>
    </message>
    <message>
        <source>Terminer</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source> résultat</source>
        <translation> result</translation>
    </message>
    <message>
        <source> résultats</source>
        <translation> results</translation>
    </message>
    <message>
        <source>Écrit interrompu · version conservée %1 sur %2</source>
        <translation>Interrupted writing · kept version %1 of %2</translation>
    </message>
    <message>
        <source>Exporter les résultats</source>
        <translation>Export the results</translation>
    </message>
    <message>
        <source>Exporter la sélection</source>
        <translation>Export the selection</translation>
    </message>
    <message>
        <source> texte sélectionné</source>
        <translation> text selected</translation>
    </message>
    <message>
        <source> textes sélectionnés</source>
        <translation> texts selected</translation>
    </message>
    <message>
        <source>Exporter le journal</source>
        <translation>Export the journal</translation>
    </message>
    <message>
        <source>Markdown (*.md)</source>
        <translation>Markdown (*.md)</translation>
    </message>
    <message>
        <source>L’export n’a pas pu être enregistré.</source>
        <translation>The export could not be saved.</translation>
    </message>
    <message>
        <source>Choisis un autre dossier pour conserver les fichiers originaux de Zelmar.</source>
        <translation>Choose another folder to keep Zelmar’s original files.</translation>
    </message>
</context>
<context>
    <name>JournalPage</name>
    <message>
        <source>Le journal ne peut pas être lu sur cet ordinateur.</source>
        <translation>The journal cannot be read on this computer.</translation>
    </message>
    <message>
        <source>Les fichiers et la dernière lecture disponible sont conservés. Réessaie avant d’exporter ; un journal illisible n’est pas un journal vide.</source>
        <translation>The files and the last available reading are kept. Try again before exporting; an unreadable journal is not an empty journal.</translation>
    </message>
    <message>
        <source>Réessayer la lecture du journal</source>
        <translation>Try reading the journal again</translation>
    </message>
    <message>
        <source>Aucun écrit ne correspond à ces filtres.</source>
        <translation>No writing matches these filters.</translation>
    </message>
    <message>
        <source>Lire</source>
        <translation>Read</translation>
    </message>
</context>
<context>
    <name>JournalReader</name>
    <message>
        <source>Comparer les versions…</source>
        <translation>Compare the versions…</translation>
    </message>
    <message>
        <source>Voir les versions de cet écrit</source>
        <translation>See the versions of this writing</translation>
    </message>
</context>
<context>
    <name>JournalReviewSheet</name>
    <message>
        <source>Avant d’envoyer ton bilan à Claude</source>
        <translation>Before you send your review to Claude</translation>
    </message>
    <message>
        <source>Période incluse</source>
        <translation>Period included</translation>
    </message>
    <message>
        <source>Voici le texte exact qui quittera cet ordinateur. Les autres dates, tes clés et tes réglages ne sont pas inclus. L’appel est facturé sur ton compte Anthropic.</source>
        <translation>Here is the exact text that will leave this computer. Other dates, your keys and your settings are not included. The call is billed to your Anthropic account.</translation>
    </message>
    <message>
        <source>Le contenu a été limité en longueur. Relis la fin avant de confirmer.</source>
        <translation>The content was shortened. Read the end before confirming.</translation>
    </message>
    <message>
        <source>Texte exact envoyé à Claude</source>
        <translation>Exact text sent to Claude</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Confirmer l’envoi à Claude</source>
        <translation>Confirm sending to Claude</translation>
    </message>
</context>
<context>
    <name>JournalSheets</name>
    <message>
        <source>Journal</source>
        <translation>Journal</translation>
    </message>
</context>
<context>
    <name>KeyRow</name>
    <message>
        <source>Clé</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Masquer la clé</source>
        <translation>Hide the key</translation>
    </message>
    <message>
        <source>Afficher la clé</source>
        <translation>Show the key</translation>
    </message>
    <message>
        <source>Masquer</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>Afficher</source>
        <translation>Show</translation>
    </message>
</context>
<context>
    <name>KeyboardGrabConsent</name>
    <message>
        <source>Laisser Zelmar tenir le clavier ?</source>
        <translation>Let Zelmar hold the keyboard?</translation>
    </message>
    <message>
        <source>Permettre</source>
        <translation>Allow</translation>
    </message>
    <message>
        <source>Ne pas permettre</source>
        <translation>Don’t allow</translation>
    </message>
    <message>
        <source>Sur GNOME (Wayland), il arrive que le verrou du matin ne garde pas le clavier pour lui : une autre fenêtre peut le prendre. Zelmar peut s&apos;ajouter à la liste des programmes que GNOME laisse tenir le clavier (le réglage « xwayland-grab-access-rules » de Mutter) ; rien d&apos;autre n&apos;est changé. Sans cette permission, le verrou couvre les écrans, mais une autre fenêtre peut passer devant et les raccourcis de GNOME restent actifs.</source>
        <translation>On GNOME (Wayland), the morning lock may not keep the keyboard to itself: another window can take it. Zelmar can add itself to the list of programs GNOME lets hold the keyboard (Mutter’s “xwayland-grab-access-rules” setting); nothing else is changed. Without this permission, the lock covers the screens, but another window can come in front of it and GNOME’s shortcuts keep working.</translation>
    </message>
</context>
<context>
    <name>LanguageChoice</name>
    <message>
        <source>Langue de l&apos;ordinateur</source>
        <translation>Computer’s language</translation>
    </message>
</context>
<context>
    <name>LanguagePicker</name>
    <message>
        <source>Langue</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>La langue change au redémarrage de Zelmar.</source>
        <translation>The language changes when Zelmar restarts.</translation>
    </message>
    <message>
        <source>Redémarrer Zelmar</source>
        <translation>Restart Zelmar</translation>
    </message>
</context>
<context>
    <name>Launch</name>
    <message>
        <source>Zelmar ne peut pas démarrer</source>
        <translation>Zelmar cannot start</translation>
    </message>
    <message>
        <source>Zelmar ne démarre pas : à la place de son fichier de verrou, %1, il y a autre chose (un dossier, un lien ou un fichier spécial). Zelmar ne peut donc pas savoir s’il tourne déjà. Supprime %1, puis relance Zelmar.</source>
        <translation>Zelmar is not starting: in place of its lock file, %1, there is something else (a folder, a link or a special file), so Zelmar cannot tell whether it is already running. Remove %1, then start Zelmar again.</translation>
    </message>
</context>
<context>
    <name>LifeOSFlush</name>
    <message>
        <source>pas de réseau</source>
        <translation>no network</translation>
    </message>
</context>
<context>
    <name>LifeOSHistoryBlock</name>
    <message>
        <source>Historique des échanges LifeOS</source>
        <translation>LifeOS exchange history</translation>
    </message>
    <message>
        <source>Afficher</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Afficher : %1</source>
        <translation>Show: %1</translation>
    </message>
    <message>
        <source>Aucun échange dans cette catégorie.</source>
        <translation>No exchange in this category.</translation>
    </message>
    <message>
        <source>L’historique contient les échanges enregistrés sur cet ordinateur. Les éléments reçus ne sont pas renvoyés par le bouton Renvoyer.</source>
        <translation>The history holds the exchanges recorded on this computer. Sending the selection again never includes received items.</translation>
    </message>
</context>
<context>
    <name>LifeOSHistoryModel</name>
    <message>
        <source>Tous les échanges</source>
        <translation>All exchanges</translation>
    </message>
    <message>
        <source>À renvoyer</source>
        <translation>To send again</translation>
    </message>
    <message>
        <source>Reçus par LifeOS</source>
        <translation>Received by LifeOS</translation>
    </message>
</context>
<context>
    <name>LifeOSKeyCheck</name>
    <message>
        <source>clé manquante</source>
        <translation>missing key</translation>
    </message>
    <message>
        <source>pas de réseau</source>
        <translation>no network</translation>
    </message>
</context>
<context>
    <name>LifeOSOutbox</name>
    <message>
        <source>demande refusée : vérifie le contenu de cette priorité</source>
        <translation>request refused: check the content of this priority</translation>
    </message>
    <message>
        <source>clé refusée : vérifie-la dans LifeOS › Réglages › API</source>
        <translation>key refused: check it in LifeOS › Settings › API</translation>
    </message>
    <message>
        <source>clé en lecture seule : crée une clé avec le droit d&apos;écriture</source>
        <translation>read-only key: create a key with the write right</translation>
    </message>
    <message>
        <source>connexion introuvable : vérifie LifeOS et la version de Zelmar</source>
        <translation>connection not found: check LifeOS and the Zelmar version</translation>
    </message>
    <message>
        <source>demande déjà reçue avec un contenu différent : vérifie tes priorités dans LifeOS</source>
        <translation>request already received with different content: check your priorities in LifeOS</translation>
    </message>
    <message>
        <source>trop d&apos;envois d&apos;un coup : réessaie dans une minute</source>
        <translation>too many sends at once: try again in a minute</translation>
    </message>
    <message>
        <source>LifeOS est temporairement indisponible : réessaie plus tard</source>
        <translation>LifeOS is temporarily unavailable: try again later</translation>
    </message>
</context>
<context>
    <name>LifeOSOverviewModel</name>
    <message>
        <source>Différent ou absent de l’aperçu actuel. Vérifie dans LifeOS avant de renvoyer.</source>
        <translation>Different from the current preview or missing from it. Check in LifeOS before sending again.</translation>
    </message>
</context>
<context>
    <name>LifeOSOverviewSection</name>
    <message>
        <source>Cet aperçu lit les tâches et créneaux du jour de ton compte LifeOS. Il ne les importe pas dans ton zelmar et n’écrit rien dans LifeOS.</source>
        <translation>This preview reads the day’s tasks and slots from your LifeOS account. It does not import them into your zelmar and writes nothing to LifeOS.</translation>
    </message>
    <message>
        <source>Lire mon jour dans LifeOS</source>
        <translation>Read my day in LifeOS</translation>
    </message>
    <message>
        <source>Lecture LifeOS non confirmée. Vérifie la connexion et réessaie ; aucune donnée n’a été modifiée.</source>
        <translation>LifeOS reading not confirmed. Check the connection and try again; no data was changed.</translation>
    </message>
    <message>
        <source>Aperçu partiel : la limite de lecture a été atteinte. Ouvre LifeOS pour consulter le jour complet.</source>
        <translation>Partial preview: the reading limit was reached. Open LifeOS to see the whole day.</translation>
    </message>
    <message>
        <source>Aucune tâche ou créneau dans les données lues pour ce jour.</source>
        <translation>No task or slot in the data read for this day.</translation>
    </message>
</context>
<context>
    <name>LifeOSPendingModel</name>
    <message>
        <source>Rattacher uniquement les demandes sélectionnées au compte actuel ?</source>
        <translation>Attach only the selected requests to the current account?</translation>
    </message>
    <message>
        <source>Cette action ne transmet rien. Les autres demandes restent inchangées ; les doublons déjà présents sur ce compte sont réunis.</source>
        <translation>This action sends nothing. The other requests stay unchanged; duplicates already on this account are merged.</translation>
    </message>
    <message>
        <source>Confirmer le rattachement</source>
        <translation>Confirm attaching</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>LifeOSPendingPanel</name>
    <message>
        <source>Demandes en attente</source>
        <translation>Pending requests</translation>
    </message>
    <message>
        <source>rien</source>
        <translation>nothing</translation>
    </message>
    <message>
        <source>Coche les demandes à traiter. Les autres restent en attente ; rien n’est renvoyé automatiquement par cette sélection.</source>
        <translation>Tick the requests to handle. The others stay pending; this selection sends nothing again automatically.</translation>
    </message>
    <message>
        <source>Tout sélectionner</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Tout désélectionner</source>
        <translation>Deselect all</translation>
    </message>
    <message>
        <source>Enregistre d’abord les réglages de cette connexion avant de traiter les demandes.</source>
        <translation>First save this connection’s settings before handling the requests.</translation>
    </message>
    <message>
        <source>Rattacher la sélection…</source>
        <translation>Attach the selection…</translation>
    </message>
    <message>
        <source>Renvoyer la sélection</source>
        <translation>Send the selection again</translation>
    </message>
    <message>
        <source>Le rattachement confirme le compte actuel sans envoyer. Le renvoi concerne uniquement les demandes cochées déjà liées à ce compte.</source>
        <translation>Attaching confirms the current account without sending. Sending again only concerns the ticked requests already tied to this account.</translation>
    </message>
</context>
<context>
    <name>LifeOSReceipt</name>
    <message>
        <source>Réponse LifeOS non confirmée : vérifie le planning avant de réessayer.</source>
        <translation>LifeOS answer not confirmed: check the plan before trying again.</translation>
    </message>
    <message>
        <source>Tâche non confirmée : vérifie LifeOS avant de renvoyer. La même demande sera réutilisée.</source>
        <translation>Task not confirmed: check LifeOS before sending again. The same request will be reused.</translation>
    </message>
    <message>
        <source>plus de créneau libre ce jour-là</source>
        <translation>no free slot left that day</translation>
    </message>
    <message>
        <source>Priorité du planning</source>
        <translation>Plan priority</translation>
    </message>
    <message>
        <source>Intention du bilan du jour</source>
        <translation>Intention of the day’s review</translation>
    </message>
    <message>
        <source>Tâche datée</source>
        <translation>Dated task</translation>
    </message>
    <message>
        <source>Échange LifeOS</source>
        <translation>LifeOS exchange</translation>
    </message>
    <message>
        <source>Demande déjà reçue : la même tâche a été confirmée, sans nouvel ajout.</source>
        <translation>Request already received: the same task was confirmed, nothing new added.</translation>
    </message>
    <message>
        <source>Tâche et date confirmées par LifeOS.</source>
        <translation>Task and date confirmed by LifeOS.</translation>
    </message>
    <message>
        <source>Déjà présente dans le planning, aucun doublon ajouté.</source>
        <translation>Already in the plan, no duplicate added.</translation>
    </message>
    <message>
        <source>L’intention déjà présente dans LifeOS a été conservée ; ce texte ne l’a pas remplacée.</source>
        <translation>The intention already in LifeOS was kept; this text did not replace it.</translation>
    </message>
    <message>
        <source>Intention ajoutée au bilan.</source>
        <translation>Intention added to the review.</translation>
    </message>
    <message>
        <source>Créneau confirmé : %1</source>
        <translation>Slot confirmed: %1</translation>
    </message>
</context>
<context>
    <name>LifeOSRowTexts</name>
    <message>
        <source>Reçu par LifeOS</source>
        <translation>Received by LifeOS</translation>
    </message>
    <message>
        <source>Une action est nécessaire</source>
        <translation>An action is needed</translation>
    </message>
    <message>
        <source>En attente d’envoi</source>
        <translation>Waiting to be sent</translation>
    </message>
    <message>
        <source>aucune pour l&apos;instant</source>
        <translation>none yet</translation>
    </message>
    <message>
        <source>Destination à confirmer</source>
        <translation>Destination to confirm</translation>
    </message>
    <message>
        <source>Ouvrir ce jour dans LifeOS</source>
        <translation>Open this day in LifeOS</translation>
    </message>
    <message>
        <source>%1 le %2</source>
        <translation>%1 on %2</translation>
    </message>
</context>
<context>
    <name>LifeOSSendReviewSheet</name>
    <message>
        <source>Avant de renvoyer vers LifeOS</source>
        <translation>Before sending again to LifeOS</translation>
    </message>
    <message>
        <source>Demandes à renvoyer : %1</source>
        <translation>Requests to send again: %1</translation>
    </message>
    <message>
        <source>Destination : compte LifeOS configuré sur cet ordinateur, sur %1. Changer de clé annule cet aperçu.</source>
        <translation>Destination: the LifeOS account set up on this computer, on %1. Changing the key cancels this preview.</translation>
    </message>
    <message>
        <source>Seules ces demandes seront renvoyées. Relis leurs jours et vérifie les reçus après l’envoi.</source>
        <translation>Only these requests will be sent again. Review their days and check the receipts after sending.</translation>
    </message>
    <message>
        <source>Le compte ou les demandes ont changé. Ferme cet aperçu et prépare une nouvelle sélection.</source>
        <translation>The account or the requests have changed. Close this preview and prepare a new selection.</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Confirmer le renvoi</source>
        <translation>Confirm sending again</translation>
    </message>
</context>
<context>
    <name>LifeOSStatusRows</name>
    <message>
        <source>Dernières priorités reçues</source>
        <translation>Last priorities received</translation>
    </message>
</context>
<context>
    <name>LifeOSSummaryBlock</name>
    <message>
        <source>Dernière vérification de connexion</source>
        <translation>Last connection check</translation>
    </message>
</context>
<context>
    <name>LifeOSSummaryModel</name>
    <message>
        <source>Vérification…</source>
        <translation>Checking…</translation>
    </message>
    <message>
        <source>Vérifier</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Dernière connexion réussie : </source>
        <translation>Last successful connection: </translation>
    </message>
    <message>
        <source>Dernier essai : </source>
        <translation>Last attempt: </translation>
    </message>
    <message>
        <source>Remplace la clé dans les réglages de LifeOS, puis vérifie à nouveau.</source>
        <translation>Replace the key in LifeOS’s settings, then check again.</translation>
    </message>
    <message>
        <source>Choisis une clé avec les droits Lecture et écriture dans LifeOS.</source>
        <translation>Choose a key with Read and write rights in LifeOS.</translation>
    </message>
    <message>
        <source>Patiente une minute avant de vérifier à nouveau.</source>
        <translation>Wait a minute before checking again.</translation>
    </message>
    <message>
        <source>LifeOS est momentanément indisponible. Réessaie plus tard ; tes envois restent dans la file.</source>
        <translation>LifeOS is temporarily unavailable. Try again later; your sends stay in the queue.</translation>
    </message>
    <message>
        <source>Vérifie ta connexion Internet et la clé LifeOS, puis réessaie.</source>
        <translation>Check your Internet connection and the LifeOS key, then try again.</translation>
    </message>
    <message>
        <source>Cette clé n’a pas encore été vérifiée. Vérifier ne crée aucune donnée dans LifeOS.</source>
        <translation>This key has not been checked yet. Checking creates no data in LifeOS.</translation>
    </message>
    <message>
        <source>Cette clé permet la lecture et l’écriture. Cela ne prouve pas qu’un envoi a été reçu.</source>
        <translation>This key allows reading and writing. That does not prove that a send was received.</translation>
    </message>
</context>
<context>
    <name>LocationTexts</name>
    <message>
        <source>Localisation refusée : autorise Zelmar dans les paramètres du bureau › Confidentialité › Services de localisation.</source>
        <translation>Location refused: allow Zelmar in the desktop settings › Privacy › Location services.</translation>
    </message>
    <message>
        <source>Position indisponible. Autorise Zelmar dans les paramètres du bureau › Confidentialité › Services de localisation.</source>
        <translation>Position unavailable. Allow Zelmar in the desktop settings › Privacy › Location services.</translation>
    </message>
</context>
<context>
    <name>LockCelebration</name>
    <message>
        <source>Zelmar fait</source>
        <translation>Zelmar done</translation>
    </message>
    <message>
        <source>%1 jour d&apos;affilée</source>
        <translation>%1 day in a row</translation>
    </message>
    <message>
        <source>%1 jours d&apos;affilée</source>
        <translation>%1 days in a row</translation>
    </message>
    <message>
        <source>Bravo. Tout reprend où tu l&apos;avais laissé, l&apos;esprit plus clair.</source>
        <translation>Well done. Everything picks up where you left it, with a clearer mind.</translation>
    </message>
    <message>
        <source>« %1 »</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Belle journée.</source>
        <translation>Have a good day.</translation>
    </message>
</context>
<context>
    <name>LockController</name>
    <message>
        <source>Blocage de nuit</source>
        <translation>Night block</translation>
    </message>
    <message>
        <source>Un autre verrou d&apos;écran tenait la session avant Zelmar et ton mot de passe ne peut pas être vérifié ici : la session reste verrouillée par cet autre verrou.</source>
        <translation>Another screen lock held the session before Zelmar and your password cannot be checked here: the session stays locked by that other lock.</translation>
    </message>
    <message>
        <source>Un autre verrou d&apos;écran tenait la session avant Zelmar : tape le mot de passe de ton compte pour la rouvrir.</source>
        <translation>Another screen lock held the session before Zelmar: type your account password to open it again.</translation>
    </message>
</context>
<context>
    <name>LockEmergency</name>
    <message>
        <source>Plus aucun passage de secours ce mois-ci.</source>
        <translation>No emergency pass left this month.</translation>
    </message>
    <message>
        <source>Code incorrect.</source>
        <translation>Wrong code.</translation>
    </message>
</context>
<context>
    <name>LockHeader</name>
    <message>
        <source>Prochains zelmars</source>
        <translation>Next zelmars</translation>
    </message>
    <message>
        <source>%1 jour d&apos;affilée</source>
        <translation>%1 day in a row</translation>
    </message>
    <message>
        <source>%1 jours d&apos;affilée</source>
        <translation>%1 days in a row</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>LockLook</name>
    <message>
        <source>Verre</source>
        <translation>Glass</translation>
    </message>
    <message>
        <source>Minimal</source>
        <translation>Minimal</translation>
    </message>
    <message>
        <source>Aube</source>
        <translation>Dawn</translation>
    </message>
    <message>
        <source>Nuit</source>
        <translation>Night</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>Film</source>
        <translation>Film</translation>
    </message>
    <message>
        <source>Studio</source>
        <translation>Studio</translation>
    </message>
    <message>
        <source>Zen</source>
        <translation>Zen</translation>
    </message>
    <message>
        <source>Océan</source>
        <translation>Ocean</translation>
    </message>
    <message>
        <source>Forêt</source>
        <translation>Forest</translation>
    </message>
    <message>
        <source>Crépuscule</source>
        <translation>Dusk</translation>
    </message>
    <message>
        <source>Lavande</source>
        <translation>Lavender</translation>
    </message>
    <message>
        <source>Traditionnel</source>
        <translation>Traditional</translation>
    </message>
    <message>
        <source>Clair</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Sombre</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>Fond d&apos;écran</source>
        <translation>Wallpaper</translation>
    </message>
    <message>
        <source>Dégradé</source>
        <translation>Gradient</translation>
    </message>
    <message>
        <source>Couleur unie</source>
        <translation>Plain colour</translation>
    </message>
    <message>
        <source>Animé</source>
        <translation>Animated</translation>
    </message>
    <message>
        <source>Indigo</source>
        <translation>Indigo</translation>
    </message>
    <message>
        <source>Bleu</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Sarcelle</source>
        <translation>Teal</translation>
    </message>
    <message>
        <source>Vert</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Pink</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>Graphite</source>
        <translation>Graphite</translation>
    </message>
</context>
<context>
    <name>LockLookModel</name>
    <message>
        <source>Écran verrouillé</source>
        <translation>Lock screen</translation>
    </message>
    <message>
        <source>Choisir un style</source>
        <translation>Choose a style</translation>
    </message>
    <message>
        <source>Personnaliser</source>
        <translation>Customise</translation>
    </message>
    <message>
        <source>Aperçu</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Terminer</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Arrondie</source>
        <translation>Rounded</translation>
    </message>
    <message>
        <source>Avec empattements</source>
        <translation>Serif</translation>
    </message>
    <message>
        <source>Fine</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Normale</source>
        <translation>Regular</translation>
    </message>
    <message>
        <source>Demi-grasse</source>
        <translation>Semibold</translation>
    </message>
    <message>
        <source>Grasse</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Bonjour et phrase du jour</source>
        <translation>Greeting and phrase of the day</translation>
    </message>
    <message>
        <source>Ton pourquoi</source>
        <translation>Your why</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Streak</translation>
    </message>
    <message>
        <source>Prochains zelmars de la journée</source>
        <translation>The day’s next zelmars</translation>
    </message>
    <message>
        <source>En bas</source>
        <translation>At the bottom</translation>
    </message>
    <message>
        <source>Étapes à gauche</source>
        <translation>Steps on the left</translation>
    </message>
    <message>
        <source>Étapes à droite</source>
        <translation>Steps on the right</translation>
    </message>
    <message>
        <source>Au centre</source>
        <translation>Centred</translation>
    </message>
    <message>
        <source>Choisis la photo de ton écran verrouillé</source>
        <translation>Choose the photo of your lock screen</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp *.tif *.tiff *.heic *.avif)</source>
        <translation>Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp *.tif *.tiff *.heic *.avif)</translation>
    </message>
    <message>
        <source>Photo impossible à copier : </source>
        <translation>The photo could not be copied: </translation>
    </message>
    <message>
        <source>ce fichier n&apos;est pas une image lisible.</source>
        <translation>this file is not a readable image.</translation>
    </message>
    <message>
        <source>Aucune photo choisie</source>
        <translation>No photo chosen</translation>
    </message>
    <message>
        <source>Photo choisie</source>
        <translation>Photo chosen</translation>
    </message>
    <message>
        <source>Nuit (par défaut)</source>
        <translation>Night (default)</translation>
    </message>
    <message>
        <source>Comme le Matin</source>
        <translation>Like the Morning</translation>
    </message>
    <message>
        <source>Personnalisé</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>le fichier ou le dossier des données est introuvable ou illisible.</source>
        <translation>the file or the data folder cannot be found or read.</translation>
    </message>
    <message>
        <source>seul un fichier ordinaire est copié, jamais un lien ni un dossier.</source>
        <translation>only a regular file is copied, never a link or a folder.</translation>
    </message>
    <message>
        <source>la copie a échoué.</source>
        <translation>the copy failed.</translation>
    </message>
    <message>
        <source>Applique ce modèle</source>
        <translation>Apply this template</translation>
    </message>
    <message>
        <source>Tes choix sont enregistrés automatiquement. Ouvrir Personnaliser ne change rien à ton écran.</source>
        <translation>Your choices are saved automatically. Opening Customise changes nothing on your screen.</translation>
    </message>
    <message>
        <source>Un style applique son fond et sa disposition. Pour aller plus loin, ouvre Personnaliser.</source>
        <translation>A style applies its background and its layout. To go further, open Customise.</translation>
    </message>
    <message>
        <source>Fond</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Disposition</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Informations</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Par dossier</source>
        <translation>Per folder</translation>
    </message>
    <message>
        <source>Sur une photo ou un fond d&apos;écran, un voile sombre s&apos;ajoute tout seul quand le texte serait difficile à lire.</source>
        <translation>On a photo or a wallpaper, a dark veil is added by itself when the text would be hard to read.</translation>
    </message>
    <message>
        <source>Flou</source>
        <translation>Blur</translation>
    </message>
    <message>
        <source>Assombrir</source>
        <translation>Darken</translation>
    </message>
    <message>
        <source>Couleurs</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>Lumières qui dérivent lentement, sans effort pour l&apos;ordinateur.</source>
        <translation>Lights that drift slowly, with no effort for the computer.</translation>
    </message>
    <message>
        <source>Couleur</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>Choisir une photo…</source>
        <translation>Choose a photo…</translation>
    </message>
    <message>
        <source>Le fond d&apos;écran de chaque écran de l&apos;ordinateur, lu au moment du verrou.</source>
        <translation>The wallpaper of each of the computer’s screens, read when the lock comes up.</translation>
    </message>
    <message>
        <source>Ton bureau flouté derrière des cartes en verre, avec un reflet sur les bords.</source>
        <translation>Your desktop blurred behind glass cards, with a shine on the edges.</translation>
    </message>
    <message>
        <source>Traditionnel : ton bureau flouté derrière le zelmar, comme l&apos;écran de verrouillage du bureau.</source>
        <translation>Traditional: your desktop blurred behind the zelmar, like the desktop’s lock screen.</translation>
    </message>
    <message>
        <source>Étapes</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>Les dispositions en deux colonnes s’adaptent à la largeur de l’écran. Sur un écran étroit, les étapes passent sous l’heure.</source>
        <translation>Two-column layouts adapt to the screen’s width. On a narrow screen, the steps move below the clock.</translation>
    </message>
    <message>
        <source>Police de l&apos;heure</source>
        <translation>Clock font</translation>
    </message>
    <message>
        <source>Graisse</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Couleur d&apos;accent : celle de l&apos;ordinateur (Général › Apparence).</source>
        <translation>Accent colour: the computer’s (General › Appearance).</translation>
    </message>
    <message>
        <source>Chaque dossier peut avoir son écran. Le blocage de nuit prend « Nuit » par défaut, plus calme.</source>
        <translation>Each folder can have its own screen. The night block takes “Night” by default, calmer.</translation>
    </message>
    <message>
        <source>Aperçu en grand</source>
        <translation>Large preview</translation>
    </message>
    <message>
        <source>Accessibilité</source>
        <translation>Accessibility</translation>
    </message>
    <message>
        <source>Avec « Réduire la transparence » (les paramètres du bureau › Accessibilité), le verre et le flou deviennent des fonds unis. Avec « Réduire les animations », le fond animé reste immobile ; il se met aussi en pause quand l&apos;écran n&apos;est pas visible.</source>
        <translation>With “Reduce transparency” (the desktop settings › Accessibility), glass and blur become plain backgrounds. With “Reduce animations”, the animated background stays still; it also pauses when the screen is not visible.</translation>
    </message>
    <message>
        <source>cette photo dépasse %1 Mo.</source>
        <translation>this photo is larger than %1 MB.</translation>
    </message>
</context>
<context>
    <name>LockRecoveryChoice</name>
    <message>
        <source>Ton zelmar t’attend</source>
        <translation>Your zelmar is waiting for you</translation>
    </message>
    <message>
        <source>Tes réponses sont conservées sur cet ordinateur. Reprends à l’étape interrompue, ou recommence après archivage de tes écrits.</source>
        <translation>Your answers are kept on this computer. Resume at the interrupted step, or start again after archiving your writings.</translation>
    </message>
    <message>
        <source>Les écrits et cases cochées sont repris. Les minuteurs et actions externes recommencent ; une action déjà exécutée peut se répéter.</source>
        <translation>Writings and ticked boxes are resumed. Timers and outside actions start again; an action already run may be repeated.</translation>
    </message>
    <message>
        <source>Relire mes réponses sauvegardées</source>
        <translation>Read my saved answers</translation>
    </message>
    <message>
        <source>Reprendre mon zelmar</source>
        <translation>Resume my zelmar</translation>
    </message>
    <message>
        <source>Recommencer depuis le début…</source>
        <translation>Start again from the beginning…</translation>
    </message>
    <message>
        <source>Étapes validées : %1 sur %2</source>
        <translation>Steps validated: %1 of %2</translation>
    </message>
    <message>
        <source>Saisie en cours sauvegardée</source>
        <translation>Entry in progress saved</translation>
    </message>
    <message>
        <source>Étape terminée et sauvegardée</source>
        <translation>Step finished and saved</translation>
    </message>
    <message>
        <source>Recommencer ce zelmar ?</source>
        <translation>Start this zelmar again?</translation>
    </message>
    <message>
        <source>Tes réponses seront conservées dans le journal. Toutes les étapes seront à refaire ; tes réglages ne changent pas.</source>
        <translation>Your answers will be kept in the journal. Every step will have to be done again; your settings do not change.</translation>
    </message>
    <message>
        <source>Archiver mes écrits et recommencer</source>
        <translation>Archive my writings and start again</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>LockRitualContent</name>
    <message>
        <source>Essai : rien n&apos;est enregistré</source>
        <translation>Trial: nothing is saved</translation>
    </message>
    <message>
        <source>La dernière saisie n’a pas pu être sauvegardée. Libère de l’espace ou vérifie l’accès au dossier avant de fermer Zelmar.</source>
        <translation>The last entry could not be saved. Free some space or check the folder access before closing Zelmar.</translation>
    </message>
    <message>
        <source>Réessayer la sauvegarde du zelmar</source>
        <translation>Retry saving the zelmar</translation>
    </message>
    <message>
        <source>Avant d&apos;ouvrir ton ordinateur</source>
        <translation>Before you open your computer</translation>
    </message>
    <message>
        <source>Hier a été raté : ne rate pas deux fois de suite.</source>
        <translation>Yesterday was missed: don’t miss twice in a row.</translation>
    </message>
    <message>
        <source>« %1 »</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>encore %1</source>
        <translation>%1 more</translation>
    </message>
    <message>
        <source>Pour débloquer : %1 sur %2 étapes faites</source>
        <translation>To unlock: %1 of %2 steps done</translation>
    </message>
</context>
<context>
    <name>LockView</name>
    <message>
        <source>Bonjour</source>
        <translation>Good morning</translation>
    </message>
    <message>
        <source>Bon après-midi</source>
        <translation>Good afternoon</translation>
    </message>
    <message>
        <source>Bonsoir</source>
        <translation>Good evening</translation>
    </message>
    <message>
        <source>Bonjour, %1</source>
        <translation>Good morning, %1</translation>
    </message>
    <message>
        <source>Bon après-midi, %1</source>
        <translation>Good afternoon, %1</translation>
    </message>
    <message>
        <source>Bonsoir, %1</source>
        <translation>Good evening, %1</translation>
    </message>
    <message>
        <source>Il est tard. Le plus beau geste ce soir : éteindre et aller dormir.</source>
        <translation>It is late. The finest gesture tonight: switch off and go to sleep.</translation>
    </message>
    <message>
        <source>Ce que tu fais chaque matin finit par te construire.</source>
        <translation>What you do every morning ends up building you.</translation>
    </message>
    <message>
        <source>Quelques minutes pour toi, avant tout le reste.</source>
        <translation>A few minutes for you, before everything else.</translation>
    </message>
    <message>
        <source>Pas parfait : présent. C&apos;est tout ce qui compte.</source>
        <translation>Not perfect: present. That is all that counts.</translation>
    </message>
    <message>
        <source>Tu as choisi ce zelmar pour une raison. Elle est toujours là.</source>
        <translation>You chose this zelmar for a reason. It is still there.</translation>
    </message>
    <message>
        <source>Un pas de plus vers la personne que tu veux devenir.</source>
        <translation>One more step towards the person you want to become.</translation>
    </message>
    <message>
        <source>Respire. L&apos;ordinateur peut attendre trois minutes.</source>
        <translation>Breathe. The computer can wait three minutes.</translation>
    </message>
    <message>
        <source>Les habitudes se gagnent un matin à la fois.</source>
        <translation>Habits are won one morning at a time.</translation>
    </message>
    <message>
        <source>Étape %1 sur %2</source>
        <translation>Step %1 of %2</translation>
    </message>
</context>
<context>
    <name>LoginScreen</name>
    <message>
        <source>Pose ton doigt sur le lecteur d&apos;empreinte</source>
        <translation>Place your finger on the fingerprint reader</translation>
    </message>
    <message>
        <source>Utiliser l&apos;empreinte</source>
        <translation>Use the fingerprint</translation>
    </message>
    <message>
        <source>Saisir le mot de passe</source>
        <translation>Enter the password</translation>
    </message>
    <message>
        <source>Continuer</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Aide : redémarrer ou mot de passe</source>
        <translation>Help: restart or password</translation>
    </message>
    <message>
        <source>Puis ton zelmar.</source>
        <translation>Then your zelmar.</translation>
    </message>
    <message>
        <source>Puis ton zelmar : %1 étapes.</source>
        <translation>Then your zelmar: %1 steps.</translation>
    </message>
</context>
<context>
    <name>LogindSystemEvents</name>
    <message>
        <source>Enregistrer le zelmar en cours avant la veille</source>
        <translation>Save the zelmar in progress before sleep</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>Modification non enregistrée</source>
        <translation>Change not saved</translation>
    </message>
    <message>
        <source>Réessayer</source>
        <translation>Try again</translation>
    </message>
    <message>
        <source>Revenir aux réglages enregistrés</source>
        <translation>Go back to the saved settings</translation>
    </message>
    <message>
        <source>Certaines données ne sont pas encore enregistrées sur cet ordinateur. Libère de l’espace puis réessaie.</source>
        <translation>Some data is not saved on this computer yet. Free some space, then try again.</translation>
    </message>
    <message>
        <source>Réessayer l’enregistrement</source>
        <translation>Retry saving</translation>
    </message>
    <message>
        <source>Rechercher un réglage</source>
        <translation>Search for a setting</translation>
    </message>
    <message>
        <source>Rechercher un réglage (Ctrl+Maj+F)</source>
        <translation>Search for a setting (Ctrl+Shift+F)</translation>
    </message>
    <message>
        <source>Essayer le verrou</source>
        <translation>Try the lock</translation>
    </message>
    <message>
        <source>Essayer le verrou (rien n&apos;est enregistré)</source>
        <translation>Try the lock (nothing is saved)</translation>
    </message>
    <message>
        <source>À propos de Zelmar</source>
        <translation>About Zelmar</translation>
    </message>
    <message>
        <source>%1 : rien à afficher pour l’instant.</source>
        <translation>%1: nothing to show yet.</translation>
    </message>
</context>
<context>
    <name>MapSettings</name>
    <message>
        <source>© les contributeurs d’OpenStreetMap</source>
        <translation>© OpenStreetMap contributors</translation>
    </message>
</context>
<context>
    <name>MenuActions</name>
    <message>
        <source>À propos de Zelmar</source>
        <translation>About Zelmar</translation>
    </message>
    <message>
        <source>Rechercher les mises à jour…</source>
        <translation>Check for updates…</translation>
    </message>
    <message>
        <source>Réglages…</source>
        <translation>Settings…</translation>
    </message>
    <message>
        <source>Noir et blanc</source>
        <translation>Black and white</translation>
    </message>
    <message>
        <source>Masquer Zelmar</source>
        <translation>Hide Zelmar</translation>
    </message>
    <message>
        <source>Quitter Zelmar</source>
        <translation>Quit Zelmar</translation>
    </message>
    <message>
        <source>Édition</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Rétablir</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Couper</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Coller</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Tout sélectionner</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Rechercher un réglage</source>
        <translation>Search for a setting</translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Nouvelle étape</source>
        <translation>New step</translation>
    </message>
    <message>
        <source>Ma prochaine action</source>
        <translation>My next action</translation>
    </message>
    <message>
        <source>Essayer le verrou</source>
        <translation>Try the lock</translation>
    </message>
    <message>
        <source>Fenêtre</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>Réduire</source>
        <translation>Minimise</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Aide</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Faire un retour…</source>
        <translation>Send feedback…</translation>
    </message>
</context>
<context>
    <name>Milestone</name>
    <message>
        <source>%1 jour !</source>
        <translation>%1 day!</translation>
    </message>
    <message>
        <source>%1 jours !</source>
        <translation>%1 days!</translation>
    </message>
</context>
<context>
    <name>MilestoneBadge</name>
    <message>
        <source>Gagné</source>
        <translation>Earned</translation>
    </message>
    <message>
        <source>Pas encore</source>
        <translation>Not yet</translation>
    </message>
</context>
<context>
    <name>MorningPanels</name>
    <message>
        <source>Prochain matin prévu</source>
        <translation>Next planned morning</translation>
    </message>
    <message>
        <source>Pourquoi ce prochain matin ?</source>
        <translation>Why this next morning?</translation>
    </message>
    <message>
        <source>Voir les 7 prochains jours</source>
        <translation>See the next 7 days</translation>
    </message>
    <message>
        <source>À l’heure prévue, même si tu utilises l&apos;ordinateur.</source>
        <translation>At the planned time, even while you are using the computer.</translation>
    </message>
    <message>
        <source>Au premier réveil de l&apos;ordinateur à partir de cette heure, ou après le délai d’inactivité prévu.</source>
        <translation>At the computer’s first wake from this time on, or after the planned idle delay.</translation>
    </message>
    <message>
        <source>Le mode vacances peut suspendre ce matin selon ta position au moment du déclenchement.</source>
        <translation>Vacation mode may suspend this morning depending on your position when it triggers.</translation>
    </message>
    <message>
        <source>Choisis ton code de secours avant l’activation.</source>
        <translation>Choose your emergency code before turning on.</translation>
    </message>
    <message>
        <source>Zelmar est en pause. Aucun déclenchement du matin n’est actif.</source>
        <translation>Zelmar is paused. No morning trigger is active.</translation>
    </message>
    <message>
        <source>Aucun matin disponible dans les 12 prochains mois. Vérifie les jours et les pauses dans Horaires.</source>
        <translation>No morning available in the next 12 months. Check the days and the pauses in Schedule.</translation>
    </message>
    <message>
        <source>Zelmar à faire</source>
        <translation>Zelmar to do</translation>
    </message>
    <message>
        <source>Ton zelmar attend le prochain réveil ou déverrouillage de l&apos;ordinateur.</source>
        <translation>Your zelmar waits for the computer’s next wake or unlock.</translation>
    </message>
    <message>
        <source>Jours retenus : </source>
        <translation>Chosen days: </translation>
    </message>
    <message>
        <source>Heure de départ retenue : </source>
        <translation>Chosen start time: </translation>
    </message>
    <message>
        <source>Les horaires de ton engagement s’appliquent à ce déclenchement.</source>
        <translation>Your commitment’s schedule applies to this trigger.</translation>
    </message>
    <message>
        <source>Le matin d’aujourd’hui est déjà débloqué. La prévision tient compte du prochain jour disponible et du reverrouillage choisi.</source>
        <translation>This morning is already unlocked. The forecast takes into account the next available day and the chosen relock.</translation>
    </message>
    <message>
        <source>Une pause prévue couvre aujourd’hui ; le prochain matin disponible est recherché après cette pause.</source>
        <translation>A planned pause covers today; the next available morning is looked for after this pause.</translation>
    </message>
    <message>
        <source>Aujourd’hui est un jour de repos dans les horaires retenus.</source>
        <translation>Today is a rest day in the chosen schedule.</translation>
    </message>
    <message>
        <source>Ce prochain déclenchement correspond au délai de reverrouillage après ton zelmar.</source>
        <translation>This next trigger matches the relock delay after your zelmar.</translation>
    </message>
    <message>
        <source>Une plage de nuit reporte ce déclenchement à sa fin.</source>
        <translation>A night range postpones this trigger to its end.</translation>
    </message>
    <message>
        <source>L’heure indique le début possible : le zelmar attend un réveil, un déverrouillage ou le délai d’inactivité prévu.</source>
        <translation>The time shows the earliest start: the zelmar waits for a wake, an unlock or the planned idle delay.</translation>
    </message>
    <message>
        <source>Prévision selon le fuseau horaire actuel de l&apos;ordinateur. Elle change si tu modifies tes jours, tes pauses ou tes réglages.</source>
        <translation>Forecast based on the computer’s current time zone. It changes if you change your days, your pauses or your settings.</translation>
    </message>
    <message>
        <source>Prévision du matin selon les réglages actuels. Les programmes du soir et les reverrouillages restent séparés.</source>
        <translation>Morning forecast based on the current settings. Evening programs and relocks stay separate.</translation>
    </message>
    <message>
        <source>Prévu</source>
        <translation>Planned</translation>
    </message>
    <message>
        <source>Zelmar terminé</source>
        <translation>Zelmar finished</translation>
    </message>
    <message>
        <source>Déjà débloqué</source>
        <translation>Already unlocked</translation>
    </message>
    <message>
        <source>Jour de repos</source>
        <translation>Rest day</translation>
    </message>
    <message>
        <source>Pause prévue</source>
        <translation>Planned pause</translation>
    </message>
    <message>
        <source>En pause</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>Secours à définir</source>
        <translation>Emergency code to set</translation>
    </message>
</context>
<context>
    <name>NextActionMenuCard</name>
    <message>
        <source>Ma prochaine action</source>
        <translation>My next action</translation>
    </message>
    <message>
        <source>Choisis une action à retrouver après ton zelmar.</source>
        <translation>Choose an action to come back to after your zelmar.</translation>
    </message>
    <message>
        <source>Voir ma prochaine action</source>
        <translation>See my next action</translation>
    </message>
    <message>
        <source>Préparer ma prochaine action</source>
        <translation>Prepare my next action</translation>
    </message>
    <message>
        <source>Minuteur en cours</source>
        <translation>Timer running</translation>
    </message>
    <message>
        <source>Minuteur en pause</source>
        <translation>Timer paused</translation>
    </message>
</context>
<context>
    <name>NextActionModel</name>
    <message>
        <source>Ces données viennent d’une version plus récente de Zelmar. Elles restent intactes et en lecture seule ; ouvre-les avec cette version avant de continuer.</source>
        <translation>This data comes from a newer version of Zelmar. It stays intact and read-only; open it with that version before continuing.</translation>
    </message>
    <message>
        <source>Lecture impossible : tes fichiers de prochaine action sont conservés. Ouvre le dossier de données pour les récupérer avant de recommencer.</source>
        <translation>Cannot read: your next-action files are kept. Open the data folder to recover them before starting again.</translation>
    </message>
    <message>
        <source>La copie précédente de ta prochaine action a été récupérée. Relis-la avant de reprendre.</source>
        <translation>The previous copy of your next action was recovered. Read it before resuming.</translation>
    </message>
    <message>
        <source>Reprise en pause : le temps écoulé hors de Zelmar n’est pas compté.</source>
        <translation>Resumed paused: time spent outside Zelmar is not counted.</translation>
    </message>
    <message>
        <source>Le minuteur est figé en mémoire, mais ce point n’a pas été enregistré. Réessaie avant de reprendre.</source>
        <translation>The timer is frozen in memory, but this point was not saved. Try again before resuming.</translation>
    </message>
    <message>
        <source>Enregistrement impossible. Ta dernière copie reste conservée ; vérifie l’espace disque et les droits du dossier avant de réessayer.</source>
        <translation>Cannot save. Your last copy is kept; check the disk space and the folder’s rights before trying again.</translation>
    </message>
    <message>
        <source>Prochaine action enregistrée sur cet ordinateur. Aucun outil n’a été ouvert.</source>
        <translation>Next action saved on this computer. No tool was opened.</translation>
    </message>
    <message>
        <source>Minuteur mis en pause avant l’interruption. Reprends-le quand tu es prêt.</source>
        <translation>Timer paused before the interruption. Resume it when you are ready.</translation>
    </message>
    <message>
        <source>Le point de pause est enregistré. Tu peux reprendre le minuteur.</source>
        <translation>The pause point is saved. You can resume the timer.</translation>
    </message>
    <message>
        <source>Carte effacée. La copie précédente reste disponible pour la récupération locale.</source>
        <translation>Card erased. The previous copy stays available for local recovery.</translation>
    </message>
    <message>
        <source>Choisir le document, l’app ou le dossier de ma prochaine action</source>
        <translation>Choose the document, app or folder of my next action</translation>
    </message>
    <message>
        <source>Journal indisponible ou vide. Tu peux écrire ta prochaine action directement.</source>
        <translation>Journal unavailable or empty. You can write your next action directly.</translation>
    </message>
    <message>
        <source>Aucune phrase disponible dans le journal. Écris ta prochaine action directement.</source>
        <translation>No phrase available in the journal. Write your next action directly.</translation>
    </message>
    <message>
        <source>Phrase préremplie. Relis-la puis enregistre-la ; aucun envoi n’est déclenché.</source>
        <translation>Phrase filled in. Read it, then save it; nothing is sent.</translation>
    </message>
</context>
<context>
    <name>NextActionPreview</name>
    <message>
        <source>Zelmar — Prochaine action fictive</source>
        <translation>Zelmar — Fictional next action</translation>
    </message>
    <message>
        <source>Quitter l’aperçu</source>
        <translation>Quit the preview</translation>
    </message>
    <message>
        <source>Édition</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Couper</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Coller</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Tout sélectionner</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Aperçu isolé : données fictives, aucun compte ni journal personnel chargé.</source>
        <translation>Isolated preview: fictional data, no account or personal journal loaded.</translation>
    </message>
</context>
<context>
    <name>NextActionView</name>
    <message>
        <source>Ma prochaine action</source>
        <translation>My next action</translation>
    </message>
    <message>
        <source>Un repère pour passer de ton zelmar à ce que tu veux faire. Tes choix restent sur cet ordinateur.</source>
        <translation>A marker to go from your zelmar to what you want to do. Your choices stay on this computer.</translation>
    </message>
    <message>
        <source>L’action que je peux commencer</source>
        <translation>The action I can start</translation>
    </message>
    <message>
        <source>Choisir une phrase de mon journal</source>
        <translation>Choose a phrase from my journal</translation>
    </message>
    <message>
        <source>Le journal est lu uniquement quand tu le demandes. Relis la phrase avant de l’enregistrer.</source>
        <translation>The journal is read only when you ask. Read the phrase again before saving it.</translation>
    </message>
    <message>
        <source>Document, app, dossier ou site HTTPS — facultatif</source>
        <translation>Document, app, folder or HTTPS site — optional</translation>
    </message>
    <message>
        <source>Destination de ma prochaine action</source>
        <translation>Destination of my next action</translation>
    </message>
    <message>
        <source>Utilise une adresse HTTPS ou choisis un document, une app ou un dossier sur cet ordinateur.</source>
        <translation>Use an HTTPS address or choose a document, an app or a folder on this computer.</translation>
    </message>
    <message>
        <source>Choisir sur cet ordinateur…</source>
        <translation>Choose on this computer…</translation>
    </message>
    <message>
        <source>Ouvrir la destination enregistrée</source>
        <translation>Open the saved destination</translation>
    </message>
    <message>
        <source>Un outil s’ouvre seulement si tu cliques sur ce bouton. Le minuteur ne l’ouvre pas automatiquement.</source>
        <translation>A tool opens only if you click this button. The timer does not open it by itself.</translation>
    </message>
    <message>
        <source>Enregistrer ma prochaine action</source>
        <translation>Save my next action</translation>
    </message>
    <message>
        <source>Effacer la carte</source>
        <translation>Erase the card</translation>
    </message>
    <message>
        <source>Un temps pour cette action</source>
        <translation>A time for this action</translation>
    </message>
    <message>
        <source>Prototype : minuteur sans blocage d’apps ni de sites. Il ne mesure ni ton attention ni du temps gagné.</source>
        <translation>Prototype: a timer without blocking apps or sites. It measures neither your attention nor time gained.</translation>
    </message>
    <message>
        <source>Durée : </source>
        <translation>Duration: </translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>Mettre en pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Reprendre le minuteur</source>
        <translation>Resume the timer</translation>
    </message>
    <message>
        <source>Arrêter le minuteur</source>
        <translation>Stop the timer</translation>
    </message>
    <message>
        <source>Démarrer ce temps</source>
        <translation>Start this time</translation>
    </message>
    <message>
        <source>La fermeture de la fenêtre ne met pas le minuteur en pause. Veille, verrou Zelmar ou fermeture de l’app : reprise en pause. Après un arrêt brutal, le dernier point enregistré est conservé ; le temps hors app n’est pas ajouté.</source>
        <translation>Closing the window does not pause the timer. Sleep, the Zelmar lock or closing the app: resumed paused. After a crash, the last saved point is kept; time outside the app is not added.</translation>
    </message>
    <message>
        <source>Réessayer l’enregistrement du minuteur</source>
        <translation>Retry saving the timer</translation>
    </message>
    <message>
        <source>Ouvrir le dossier de données</source>
        <translation>Open the data folder</translation>
    </message>
    <message>
        <source>Minuteur en cours. Tu peux le mettre en pause ou l’arrêter.</source>
        <translation>Timer running. You can pause or stop it.</translation>
    </message>
    <message>
        <source>En pause. Le temps hors minuteur n’est pas compté.</source>
        <translation>Paused. Time outside the timer is not counted.</translation>
    </message>
    <message>
        <source>Temps terminé. Cela ne prouve pas que ton action est accomplie.</source>
        <translation>Time is up. This does not prove that your action is done.</translation>
    </message>
    <message>
        <source>Minuteur arrêté. Tu peux préparer un nouveau temps.</source>
        <translation>Timer stopped. You can prepare a new time.</translation>
    </message>
    <message>
        <source>Temps restant : </source>
        <translation>Time left: </translation>
    </message>
    <message>
        <source> min </source>
        <translation> min </translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Choisir une phrase, puis la relire</source>
        <translation>Choose a phrase, then read it again</translation>
    </message>
    <message>
        <source>Ces phrases restent locales. Choisir une phrase préremplit seulement le champ de prochaine action.</source>
        <translation>These phrases stay local. Choosing a phrase only fills in the next-action field.</translation>
    </message>
    <message>
        <source>Utiliser cette phrase</source>
        <translation>Use this phrase</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>NightArea</name>
    <message>
        <source>Rien à faire ici : c&apos;est l&apos;heure de dormir. Changer l&apos;heure de l&apos;ordinateur compte comme un contournement.</source>
        <translation>Nothing to do here: it is time to sleep. Changing the computer’s clock counts as a workaround.</translation>
    </message>
    <message>
        <source>Sans issue : aucune pause, seul le code de secours ouvre l&apos;ordinateur.</source>
        <translation>No way out: no pause, only the emergency code opens the computer.</translation>
    </message>
    <message>
        <source>Plus de pause cette semaine. Reste le code de secours.</source>
        <translation>No pause left this week. The emergency code remains.</translation>
    </message>
    <message>
        <source>Encore le temps de changer d&apos;avis.</source>
        <translation>Still time to change your mind.</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Pourquoi as-tu besoin de l&apos;ordinateur maintenant ?</source>
        <translation>Why do you need the computer now?</translation>
    </message>
    <message>
        <source>encore %1 h %2 min</source>
        <translation>%1 h %2 min left</translation>
    </message>
    <message>
        <source>encore %1 min %2 s</source>
        <translation>%1 min %2 s left</translation>
    </message>
    <message>
        <source>Pause de 15 min · %1 restante cette semaine</source>
        <translation>15-min pause · %1 left this week</translation>
    </message>
    <message>
        <source>Pause de 15 min · %1 restantes cette semaine</source>
        <translation>15-min pause · %1 left this week</translation>
    </message>
    <message>
        <source>Blocage de nuit</source>
        <translation>Night block</translation>
    </message>
    <message>
        <source>Ordinateur bloqué jusqu&apos;à %1</source>
        <translation>Computer blocked until %1</translation>
    </message>
    <message>
        <source>Pause dans %1 s</source>
        <translation>Pause in %1 s</translation>
    </message>
    <message>
        <source>Commencer à débloquer (60 s)</source>
        <translation>Start unlocking (60 s)</translation>
    </message>
</context>
<context>
    <name>NightPauses</name>
    <message>
        <source>Pause de nuit</source>
        <translation>Night pause</translation>
    </message>
    <message>
        <source>Pause de 15 min à %1 : %2</source>
        <translation>15-min pause at %1: %2</translation>
    </message>
    <message>
        <source>L&apos;ordinateur se reverrouille dans 1 minute</source>
        <translation>The computer locks again in 1 minute</translation>
    </message>
    <message>
        <source>Enregistre ce que tu fais : la pause de nuit se termine.</source>
        <translation>Save what you are doing: the night pause is ending.</translation>
    </message>
</context>
<context>
    <name>OnboardingModel</name>
    <message>
        <source>Étape %1 sur 3</source>
        <translation>Step %1 of 3</translation>
    </message>
    <message>
        <source>Terminer sans activer</source>
        <translation>Finish without turning on</translation>
    </message>
    <message>
        <source>Continuer</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>D&apos;abord, essaie le verrou jusqu&apos;au bout pour vérifier qu&apos;il marche sur ton ordinateur. Puis choisis un code : il te laisse passer %1 matins par mois, pas plus.</source>
        <translation>First, try the lock to the end to check that it works on your computer. Then choose a code: it lets you skip %1 mornings a month, no more.</translation>
    </message>
</context>
<context>
    <name>OnboardingSheet</name>
    <message>
        <source>Bienvenue dans Zelmar</source>
        <translation>Welcome to Zelmar</translation>
    </message>
    <message>
        <source>Retour</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Reprendre plus tard</source>
        <translation>Resume later</translation>
    </message>
    <message>
        <source>Choisis un petit zelmar, règle ton heure, puis fais un essai. Ton avancement est conservé si tu t’arrêtes. L’activation vient ensuite, quand tu es prêt.</source>
        <translation>Choose a small zelmar, set your time, then take a trial. Your progress is kept if you stop. Turning on comes next, when you are ready.</translation>
    </message>
    <message>
        <source>1. Ton intention</source>
        <translation>1. Your intention</translation>
    </message>
    <message>
        <source>Ton intention</source>
        <translation>Your intention</translation>
    </message>
    <message>
        <source>Pourquoi est-ce que je choisis ce moment ?</source>
        <translation>Why am I choosing this moment?</translation>
    </message>
    <message>
        <source>2. Un zelmar court pour commencer</source>
        <translation>2. A short zelmar to start with</translation>
    </message>
    <message>
        <source>Une question, environ 60 secondes à ton rythme. Choisis ensuite son heure ; ce choix ne crée ni horaire ni activation.</source>
        <translation>One question, about 60 seconds at your pace. Then choose its time; this choice creates neither a schedule nor a turning on.</translation>
    </message>
    <message>
        <source>Ton zelmar actuel est conservé. Choisis un départ seulement si tu veux le remplacer.</source>
        <translation>Your current zelmar is kept. Choose a start only if you want to replace it.</translation>
    </message>
    <message>
        <source>Ta première question ou priorité</source>
        <translation>Your first question or priority</translation>
    </message>
    <message>
        <source>Personnalise une phrase, fais l’essai, puis confirme ton horaire. Rien n’est activé ici.</source>
        <translation>Personalise a phrase, take the trial, then confirm your schedule. Nothing is turned on here.</translation>
    </message>
    <message>
        <source>3. À quelle heure ?</source>
        <translation>3. At what time?</translation>
    </message>
    <message>
        <source>Le zelmar t’attend les jours choisis, à partir de cette heure, au réveil ou au déverrouillage de l&apos;ordinateur.</source>
        <translation>The zelmar waits for you on the chosen days, from this time on, when the computer wakes or is unlocked.</translation>
    </message>
    <message>
        <source>Heure du zelmar</source>
        <translation>Zelmar time</translation>
    </message>
    <message>
        <source>L’heure indique le début de ta journée Zelmar. Le mode habituel attend le réveil ou le déverrouillage de l&apos;ordinateur ; il ne coupe pas ton travail à cette heure précise.</source>
        <translation>The time marks the start of your Zelmar day. The usual mode waits for the computer to wake or be unlocked; it does not cut your work at that exact time.</translation>
    </message>
    <message>
        <source>Minuit : le zelmar peut être demandé dès la première ouverture de l&apos;ordinateur après 00:00.</source>
        <translation>Midnight: the zelmar can be asked for from the first time the computer is opened after 00:00.</translation>
    </message>
    <message>
        <source>Les jours de ton zelmar</source>
        <translation>The days of your zelmar</translation>
    </message>
    <message>
        <source>Choisis au moins un jour pour continuer.</source>
        <translation>Choose at least one day to continue.</translation>
    </message>
    <message>
        <source>Me le rappeler la veille au soir</source>
        <translation>Remind me the evening before</translation>
    </message>
    <message>
        <source>Conseil : choisis l&apos;heure où tu ouvres ton ordinateur d&apos;habitude, par exemple 7:00.</source>
        <translation>Tip: choose the time you usually open your computer, for example 7:00.</translation>
    </message>
    <message>
        <source>Essaie, puis prépare ton secours</source>
        <translation>Try, then prepare your emergency code</translation>
    </message>
    <message>
        <source>Essayer le verrou</source>
        <translation>Try the lock</translation>
    </message>
    <message>
        <source>Code de secours choisi</source>
        <translation>Emergency code chosen</translation>
    </message>
    <message>
        <source>2. Code de secours</source>
        <translation>2. Emergency code</translation>
    </message>
    <message>
        <source>6 caractères minimum</source>
        <translation>At least 6 characters</translation>
    </message>
    <message>
        <source>Confirmer</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Le même code</source>
        <translation>The same code</translation>
    </message>
    <message>
        <source>Définir le code</source>
        <translation>Set the code</translation>
    </message>
    <message>
        <source>3. Demander le mot de passe de l&apos;ordinateur en premier</source>
        <translation>3. Ask for the computer’s password first</translation>
    </message>
    <message>
        <source>Pour que ce soit bien toi qui fasses ton zelmar. Vérifié par le système, jamais enregistré. Ce n&apos;est pas un antivol : la sécurité reste celle du système.</source>
        <translation>So that it is really you doing your zelmar. Checked by the system, never saved. It is not an anti-theft device: security stays the system’s.</translation>
    </message>
    <message>
        <source>Sans code, Zelmar ne bloque rien : c&apos;est voulu, pour que tu ne restes jamais enfermé.</source>
        <translation>Without a code, Zelmar blocks nothing: that is on purpose, so that you are never locked in.</translation>
    </message>
    <message>
        <source>Essai réussi</source>
        <translation>Trial passed</translation>
    </message>
    <message>
        <source>1. Essaie le verrou</source>
        <translation>1. Try the lock</translation>
    </message>
    <message>
        <source>Remplacer la question de départ ?</source>
        <translation>Replace the starting question?</translation>
    </message>
    <message>
        <source>Tes étapes actuelles seront remplacées par une question courte. Rien ne change tant que tu ne confirmes pas.</source>
        <translation>Your current steps will be replaced by a short question. Nothing changes until you confirm.</translation>
    </message>
    <message>
        <source>Utiliser ce départ</source>
        <translation>Use this start</translation>
    </message>
    <message>
        <source>Conserver mes étapes</source>
        <translation>Keep my steps</translation>
    </message>
</context>
<context>
    <name>OutsideBar</name>
    <message>
        <source>Retour</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>OutsideBody</name>
    <message>
        <source>Ouvre %1 et restes-y %2 min. Si tu passes à une autre app, le zelmar revient.</source>
        <translation>Open %1 and stay there %2 min. If you switch to another app, the zelmar comes back.</translation>
    </message>
    <message>
        <source>Simuler l’ouverture</source>
        <translation>Simulate opening</translation>
    </message>
    <message>
        <source>Ouvrir %1</source>
        <translation>Open %1</translation>
    </message>
    <message>
        <source>Ouvre %1 et restes-y %2 min.</source>
        <translation>Open %1 and stay there %2 min.</translation>
    </message>
    <message>
        <source>Ouvrir la page</source>
        <translation>Open the page</translation>
    </message>
    <message>
        <source>Lance le raccourci « %1 ». L&apos;étape est validée quand il se termine sans erreur.</source>
        <translation>Run the shortcut “%1”. The step is validated when it finishes without error.</translation>
    </message>
    <message>
        <source>Simuler le raccourci</source>
        <translation>Simulate the shortcut</translation>
    </message>
    <message>
        <source>Lancer le raccourci</source>
        <translation>Run the shortcut</translation>
    </message>
    <message>
        <source>la page</source>
        <translation>the page</translation>
    </message>
    <message>
        <source>Fais l&apos;action dans %1. Elle est validée dès que l&apos;outil envoie le signal « fait ».</source>
        <translation>Do the action in %1. It is validated as soon as the tool sends the “done” signal.</translation>
    </message>
    <message>
        <source>Simuler cette étape</source>
        <translation>Simulate this step</translation>
    </message>
    <message>
        <source>Commencer</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Il reste %1:%2 : le chrono reprend où il en était.</source>
        <translation>%1:%2 left: the timer picks up where it was.</translation>
    </message>
</context>
<context>
    <name>OutsidePanelModel</name>
    <message>
        <source>Zelmar · %1</source>
        <translation>Zelmar · %1</translation>
    </message>
    <message>
        <source>en attente du signal</source>
        <translation>waiting for the signal</translation>
    </message>
    <message>
        <source>%1:%2 restantes</source>
        <translation>%1:%2 left</translation>
    </message>
</context>
<context>
    <name>OutsideSteps</name>
    <message>
        <source>L&apos;app « %1 » est introuvable : étape passée.</source>
        <translation>The app “%1” cannot be found: step skipped.</translation>
    </message>
    <message>
        <source>Adresse invalide : étape passée.</source>
        <translation>Invalid address: step skipped.</translation>
    </message>
    <message>
        <source>la page</source>
        <translation>the page</translation>
    </message>
    <message>
        <source>Aucun raccourci choisi : étape passée.</source>
        <translation>No shortcut chosen: step skipped.</translation>
    </message>
    <message>
        <source>Raccourcis</source>
        <translation>Shortcuts</translation>
    </message>
    <message>
        <source>Le raccourci « %1 » a échoué (code %2).</source>
        <translation>The shortcut “%1” failed (code %2).</translation>
    </message>
    <message>
        <source>Aucun navigateur n’a pu ouvrir la page « %1 ».</source>
        <translation>No browser could open the page “%1”.</translation>
    </message>
    <message>
        <source>Retour au zelmar : pendant cette étape, seul %1 est autorisé.</source>
        <translation>Back to the zelmar: during this step, only %1 is allowed.</translation>
    </message>
    <message>
        <source>Impossible de lancer Raccourcis (%1) : étape passée.</source>
        <translation>Cannot run Shortcuts (%1): step skipped.</translation>
    </message>
</context>
<context>
    <name>Page</name>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Mes zelmars</source>
        <translation>My zelmars</translation>
    </message>
    <message>
        <source>Modèles</source>
        <translation>Templates</translation>
    </message>
    <message>
        <source>Horaires</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>Code de secours</source>
        <translation>Emergency code</translation>
    </message>
    <message>
        <source>Engagement</source>
        <translation>Commitment</translation>
    </message>
    <message>
        <source>Statistiques</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Connexions</source>
        <translation>Connections</translation>
    </message>
    <message>
        <source>Journal</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Guide</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>Écran verrouillé</source>
        <translation>Lock screen</translation>
    </message>
    <message>
        <source>Général</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Règles</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>Données</source>
        <translation>Data</translation>
    </message>
</context>
<context>
    <name>PageFlow</name>
    <message>
        <source>Étape %1 sur %2</source>
        <translation>Step %1 of %2</translation>
    </message>
    <message>
        <source>Suivant</source>
        <translation>Next</translation>
    </message>
</context>
<context>
    <name>PageRules</name>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 mots minimum</source>
        <translation>%1 words minimum</translation>
    </message>
    <message>
        <source>%1 ligne à écrire</source>
        <translation>%1 line to write</translation>
    </message>
    <message>
        <source>%1 lignes à écrire</source>
        <translation>%1 lines to write</translation>
    </message>
    <message>
        <source>%1 case</source>
        <translation>%1 box</translation>
    </message>
    <message>
        <source>%1 cases</source>
        <translation>%1 boxes</translation>
    </message>
    <message>
        <source>app à choisir</source>
        <translation>app to choose</translation>
    </message>
    <message>
        <source>adresse à saisir</source>
        <translation>address to enter</translation>
    </message>
    <message>
        <source>raccourci à choisir</source>
        <translation>shortcut to choose</translation>
    </message>
    <message>
        <source>%1 min · cercle de respiration</source>
        <translation>%1 min · breathing circle</translation>
    </message>
    <message>
        <source>%1 min · compte à rebours</source>
        <translation>%1 min · countdown</translation>
    </message>
    <message>
        <source>Pas encore actif</source>
        <translation>Not active yet</translation>
    </message>
    <message>
        <source>Choisis ton code de secours pour activer Zelmar. Le premier verrou arrivera le jour suivant.</source>
        <translation>Choose your emergency code to turn Zelmar on. The first lock will come the next day.</translation>
    </message>
    <message>
        <source>En pause</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>Aucun verrou tant que Zelmar est désactivé.</source>
        <translation>No lock while Zelmar is turned off.</translation>
    </message>
    <message>
        <source>Zelmar fait aujourd&apos;hui</source>
        <translation>Zelmar done today</translation>
    </message>
    <message>
        <source>Le prochain matin prévu est indiqué ci-dessous.</source>
        <translation>The next planned morning is shown below.</translation>
    </message>
    <message>
        <source>Zelmar à faire</source>
        <translation>Zelmar to do</translation>
    </message>
    <message>
        <source>L&apos;ordinateur se verrouille à %1.</source>
        <translation>The computer locks at %1.</translation>
    </message>
    <message>
        <source>Il s&apos;affichera au prochain réveil ou déverrouillage de l&apos;ordinateur.</source>
        <translation>It will show at the computer’s next wake or unlock.</translation>
    </message>
    <message>
        <source>Pas de zelmar dû pour le moment</source>
        <translation>No zelmar due for now</translation>
    </message>
    <message>
        <source>Consulte le prochain matin prévu et tes pauses dans Horaires.</source>
        <translation>See the next planned morning and your pauses in Schedule.</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
</context>
<context>
    <name>PasswordHelpCard</name>
    <message>
        <source>Redémarrer</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>Essai : les boutons Redémarrer sont désactivés.</source>
        <translation>Trial: the Restart buttons are disabled.</translation>
    </message>
    <message>
        <source>Mot de passe oublié ?</source>
        <translation>Forgot your password?</translation>
    </message>
    <message>
        <source>C&apos;est le mot de passe de ton compte sur cet ordinateur, celui de l&apos;écran de connexion. Oublié : un administrateur de l&apos;ordinateur peut le changer, ou redémarre en mode de récupération pour le réinitialiser.</source>
        <translation>It is the password of your account on this computer, the one of the login screen. Forgotten: an administrator of the computer can change it, or restart in recovery mode to reset it.</translation>
    </message>
    <message>
        <source>Redémarrer pour le réinitialiser</source>
        <translation>Restart to reset it</translation>
    </message>
    <message>
        <source>Les réglages s&apos;ouvriront à la fin de ton zelmar.</source>
        <translation>The settings will open at the end of your zelmar.</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Changer mon mot de passe après le zelmar</source>
        <translation>Change my password after the zelmar</translation>
    </message>
</context>
<context>
    <name>PauseError</name>
    <message>
        <source>Le blocage est terminé.</source>
        <translation>The block is over.</translation>
    </message>
    <message>
        <source>Plus de pause cette semaine. Reste le code de secours.</source>
        <translation>No pause left this week. The emergency code remains.</translation>
    </message>
    <message>
        <source>Écris en quelques mots pourquoi tu as besoin de l&apos;ordinateur.</source>
        <translation>Write in a few words why you need the computer.</translation>
    </message>
    <message>
        <source>Blocage sans issue : aucune pause possible.</source>
        <translation>Block without a way out: no pause possible.</translation>
    </message>
</context>
<context>
    <name>PlaceSearch</name>
    <message>
        <source>Recherche impossible pour le moment : vérifie ta connexion à Internet, puis réessaie.</source>
        <translation>Search unavailable right now: check your Internet connection, then try again.</translation>
    </message>
    <message>
        <source>Lieu introuvable, essaie une autre écriture.</source>
        <translation>Place not found, try another spelling.</translation>
    </message>
</context>
<context>
    <name>PracticeAdjustSection</name>
    <message>
        <source>Pour ajuster</source>
        <translation>To adjust</translation>
    </message>
    <message>
        <source>Un zelmar tenu chaque jour vaut mieux qu&apos;un zelmar parfait abandonné.</source>
        <translation>A zelmar kept every day beats a perfect zelmar given up.</translation>
    </message>
    <message>
        <source>Temps réel du zelmar</source>
        <translation>Real time of the zelmar</translation>
    </message>
    <message>
        <source>La raccourcir de moitié</source>
        <translation>Cut it in half</translation>
    </message>
    <message>
        <source>Voir l&apos;étape</source>
        <translation>See the step</translation>
    </message>
</context>
<context>
    <name>PracticeFeedbackSection</name>
    <message>
        <source>Ton expérience avec Zelmar</source>
        <translation>Your experience with Zelmar</translation>
    </message>
    <message>
        <source>Ouvrir cette page ne change aucun réglage et n’envoie pas ton bilan.</source>
        <translation>Opening this page changes no setting and does not send your review.</translation>
    </message>
    <message>
        <source>Ce choix ne change pas tes réglages. Il reste sur cet ordinateur et sera inclus dans le bilan seulement si tu décides de l’envoyer ci-dessous.</source>
        <translation>This choice does not change your settings. It stays on this computer and is included in the review only if you decide to send it below.</translation>
    </message>
    <message>
        <source>Pour la suite</source>
        <translation>For what comes next</translation>
    </message>
    <message>
        <source>À quel moment Zelmar t’a gêné ?</source>
        <translation>When did Zelmar get in your way?</translation>
    </message>
    <message>
        <source>Décrire ce qui m’a gêné…</source>
        <translation>Describe what bothered me…</translation>
    </message>
</context>
<context>
    <name>PracticeMilestones</name>
    <message>
        <source>À venir</source>
        <translation>Coming</translation>
    </message>
    <message>
        <source>Zelmar fait</source>
        <translation>Zelmar done</translation>
    </message>
    <message>
        <source>Pas de zelmar terminé</source>
        <translation>No zelmar finished</translation>
    </message>
</context>
<context>
    <name>PracticeReportSection</name>
    <message>
        <source>Aider Zelmar</source>
        <translation>Help Zelmar</translation>
    </message>
    <message>
        <source>Voir exactement ce qui sera envoyé</source>
        <translation>See exactly what will be sent</translation>
    </message>
    <message>
        <source>Des chiffres et tes choix facultatifs : ni ton nom, ni ce que tu écris, ni ton adresse. Rien ne part sans ce bouton.</source>
        <translation>Numbers and your optional choices: not your name, not what you write, not your address. Nothing leaves without this button.</translation>
    </message>
    <message>
        <source>Envoyer mon bilan anonyme</source>
        <translation>Send my anonymous report</translation>
    </message>
</context>
<context>
    <name>PracticeReviewSheet</name>
    <message>
        <source>Mon bilan</source>
        <translation>My review</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>PreviewSheet</name>
    <message>
        <source>Aperçu · %1</source>
        <translation>Preview · %1</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Simulation : rien n’est ouvert ni enregistré. Les minuteurs durent 3 secondes dans cet aperçu.</source>
        <translation>Simulation: nothing is opened or saved. Timers last 3 seconds in this preview.</translation>
    </message>
    <message>
        <source>‹ Étape précédente</source>
        <translation>‹ Previous step</translation>
    </message>
    <message>
        <source>Étape suivante ›</source>
        <translation>Next step ›</translation>
    </message>
    <message>
        <source>Recommencer l’aperçu</source>
        <translation>Restart the preview</translation>
    </message>
    <message>
        <source>Aperçu terminé</source>
        <translation>Preview finished</translation>
    </message>
    <message>
        <source>Étape %1 sur %2</source>
        <translation>Step %1 of %2</translation>
    </message>
    <message>
        <source>Aucune étape</source>
        <translation>No step</translation>
    </message>
</context>
<context>
    <name>PreviousMorningCard</name>
    <message>
        <source>Matin précédent · %1</source>
        <translation>Previous morning · %1</translation>
    </message>
    <message>
        <source>Reprendre ce texte</source>
        <translation>Take up this text</translation>
    </message>
    <message>
        <source>Reprendre : %1</source>
        <translation>Take up: %1</translation>
    </message>
    <message>
        <source>Choisis ce qui compte encore aujourd’hui. Rien n’est repris ni validé automatiquement.</source>
        <translation>Choose what still matters today. Nothing is taken over or validated automatically.</translation>
    </message>
</context>
<context>
    <name>ProRecipe</name>
    <message>
        <source>Mon intention</source>
        <translation>My intention</translation>
    </message>
    <message>
        <source>Qu’est-ce qui compte aujourd’hui ?</source>
        <translation>What matters today?</translation>
    </message>
    <message>
        <source>Mes priorités</source>
        <translation>My priorities</translation>
    </message>
    <message>
        <source>Ma première priorité</source>
        <translation>My first priority</translation>
    </message>
    <message>
        <source>Ma deuxième priorité</source>
        <translation>My second priority</translation>
    </message>
    <message>
        <source>Ma troisième priorité</source>
        <translation>My third priority</translation>
    </message>
    <message>
        <source>Respirer 2 minutes</source>
        <translation>Breathe for 2 minutes</translation>
    </message>
    <message>
        <source>Préparer demain</source>
        <translation>Prepare tomorrow</translation>
    </message>
    <message>
        <source>Noter ma priorité pour demain</source>
        <translation>Note my priority for tomorrow</translation>
    </message>
    <message>
        <source>Fermer mes outils de travail</source>
        <translation>Close my work tools</translation>
    </message>
    <message>
        <source>Préparer mon espace</source>
        <translation>Prepare my space</translation>
    </message>
</context>
<context>
    <name>ProofStrength</name>
    <message>
        <source>Preuve faible</source>
        <translation>Weak proof</translation>
    </message>
    <message>
        <source>Preuve moyenne</source>
        <translation>Medium proof</translation>
    </message>
    <message>
        <source>Preuve forte</source>
        <translation>Strong proof</translation>
    </message>
</context>
<context>
    <name>Protection</name>
    <message>
        <source>Annulé.</source>
        <translation>Cancelled.</translation>
    </message>
    <message>
        <source>Échec.</source>
        <translation>Failed.</translation>
    </message>
    <message>
        <source>pkexec est introuvable : installe polkit.</source>
        <translation>pkexec cannot be found: install polkit.</translation>
    </message>
    <message>
        <source>Aucun agent d&apos;authentification n&apos;est lancé : la demande du mot de passe administrateur ne peut pas s&apos;afficher. Lance celui de ton bureau (par exemple polkit-gnome ou polkit-kde-agent) ou ouvre une session de bureau complète, puis réessaie.</source>
        <translation>No authentication agent is running: the administrator password prompt cannot be shown. Start your desktop&apos;s agent (for example polkit-gnome or polkit-kde-agent) or open a full desktop session, then try again.</translation>
    </message>
    <message>
        <source>Autorisation refusée : le mot de passe administrateur n&apos;a pas été accepté, ou ce compte ne peut pas agir en administrateur sur cet ordinateur. Réessaie, ou demande à un administrateur.</source>
        <translation>Authorisation refused: the administrator password was not accepted, or this account cannot act as administrator on this computer. Try again, or ask an administrator.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Et %1 autre étape</source>
        <translation>And %1 other step</translation>
    </message>
    <message>
        <source>Et %1 autres étapes</source>
        <translation>And %1 other steps</translation>
    </message>
    <message>
        <source>Chevauche « %1 »</source>
        <translation>Overlaps “%1”</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>%1 sur %2</source>
        <translation>%1 of %2</translation>
    </message>
</context>
<context>
    <name>ReadinessCard</name>
    <message>
        <source>Préparer</source>
        <translation>Prepare</translation>
    </message>
    <message>
        <source>Vérifier</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Voir le lancement automatique</source>
        <translation>See the automatic start</translation>
    </message>
    <message>
        <source>Voir les jours et les pauses</source>
        <translation>See the days and the pauses</translation>
    </message>
    <message>
        <source>Voir les vérifications</source>
        <translation>See the checks</translation>
    </message>
</context>
<context>
    <name>ReadinessModel</name>
    <message>
        <source>Prêt pour demain ?</source>
        <translation>Ready for tomorrow?</translation>
    </message>
    <message>
        <source>Prochain zelmar principal</source>
        <translation>Next main zelmar</translation>
    </message>
    <message>
        <source>Aucun zelmar principal actif à annoncer. Vérifie l’activation, les jours et les pauses.</source>
        <translation>No main zelmar active to announce. Check the turning on, the days and the pauses.</translation>
    </message>
    <message>
        <source>Lancement à la session</source>
        <translation>Start with the session</translation>
    </message>
    <message>
        <source>Ce résumé ne prouve pas le prochain redémarrage. Ordinateur éteint, Zelmar reprend seulement après l’ouverture de session.</source>
        <translation>This summary does not prove the next restart. With the computer off, Zelmar only resumes after login.</translation>
    </message>
    <message>
        <source>Les vérifications connues sont réunies.</source>
        <translation>The known checks are all met.</translation>
    </message>
    <message>
        <source>Vérifie ces points pour ton prochain zelmar.</source>
        <translation>Check these points for your next zelmar.</translation>
    </message>
    <message>
        <source>Zelmar à faire</source>
        <translation>Zelmar to do</translation>
    </message>
    <message>
        <source>Au prochain réveil ou déverrouillage</source>
        <translation>At the next wake or unlock</translation>
    </message>
    <message>
        <source>Après l’ouverture de session, au réveil ou au déverrouillage après ton heure.</source>
        <translation>After login, on wake or on unlock after your time.</translation>
    </message>
    <message>
        <source>Étapes et jours</source>
        <translation>Steps and days</translation>
    </message>
    <message>
        <source>Un zelmar compatible et au moins un jour sont réglés.</source>
        <translation>A compatible zelmar and at least one day are set.</translation>
    </message>
    <message>
        <source>Complète ton zelmar et choisis ses jours.</source>
        <translation>Complete your zelmar and choose its days.</translation>
    </message>
    <message>
        <source>Essai du verrou</source>
        <translation>Lock trial</translation>
    </message>
    <message>
        <source>Un essai a déjà été terminé sur cet ordinateur.</source>
        <translation>A trial has already been finished on this computer.</translation>
    </message>
    <message>
        <source>Termine un essai avant l’activation.</source>
        <translation>Finish a trial before turning on.</translation>
    </message>
    <message>
        <source>Code de secours</source>
        <translation>Emergency code</translation>
    </message>
    <message>
        <source>Code de secours choisi</source>
        <translation>Emergency code chosen</translation>
    </message>
    <message>
        <source>Choisis ton code de secours</source>
        <translation>Choose your emergency code</translation>
    </message>
    <message>
        <source>Enregistrement local</source>
        <translation>Local save</translation>
    </message>
    <message>
        <source>Aucune écriture locale en attente.</source>
        <translation>No local write pending.</translation>
    </message>
    <message>
        <source>Des données attendent encore leur enregistrement.</source>
        <translation>Some data is still waiting to be saved.</translation>
    </message>
    <message>
        <source>Activation</source>
        <translation>Turning on</translation>
    </message>
    <message>
        <source>Zelmar activé</source>
        <translation>Zelmar turned on</translation>
    </message>
    <message>
        <source>Zelmar reste en pause jusqu’à ta confirmation.</source>
        <translation>Zelmar stays paused until you confirm.</translation>
    </message>
    <message>
        <source>L’état de l’agent de connexion reste à vérifier.</source>
        <translation>The login agent’s state remains to be checked.</translation>
    </message>
    <message>
        <source>L’agent de connexion est chargé dans cette session.</source>
        <translation>The login agent is loaded in this session.</translation>
    </message>
    <message>
        <source>Le service de ta session qui relance Zelmar n’est pas actif. Zelmar démarre avec la session par son entrée de démarrage automatique, mais rien ne le relance s’il s’arrête. Consulte Général.</source>
        <translation>The service of your session that restarts Zelmar is not running. Zelmar starts with the session through its autostart entry, but nothing restarts it if it stops. See General.</translation>
    </message>
    <message>
        <source>Le service de ta session qui lance Zelmar n’est pas actif : Zelmar ne démarrera pas tout seul à la prochaine ouverture de session, ni après un arrêt. Consulte Général.</source>
        <translation>The service of your session that starts Zelmar is not running: Zelmar will not start by itself at your next login, nor after it stops. See General.</translation>
    </message>
    <message>
        <source>Vérification en cours…</source>
        <translation>Checking…</translation>
    </message>
    <message>
        <source>Vérifié à %1.</source>
        <translation>Checked at %1.</translation>
    </message>
    <message>
        <source>Sur cette session, le verrou n’est pas garanti : une autre fenêtre peut passer devant lui et les raccourcis du bureau restent actifs. Une session X11 le garantit.</source>
        <translation>On this session the lock is not guaranteed: another window can come in front of it and the desktop’s shortcuts keep working. An X11 session guarantees it.</translation>
    </message>
    <message>
        <source>Cette session ne dit pas depuis quand l’ordinateur est inutilisé : ton zelmar se verrouille à ton heure, comme si tu étais absent, ou au réveil ou au déverrouillage après ton heure.</source>
        <translation>This session does not tell how long the computer has been left alone: your zelmar locks at your time, as if you were away, or on waking or unlocking after your time.</translation>
    </message>
</context>
<context>
    <name>RecipeImport</name>
    <message>
        <source>Choisis au moins une étape.</source>
        <translation>Choose at least one step.</translation>
    </message>
    <message>
        <source>Un programme du soir de 21:30 à 22:30 sera ajouté en pause. Tu choisiras ses jours et son activation dans Horaires.</source>
        <translation>An evening program from 21:30 to 22:30 will be added, paused. You will choose its days and turn it on in Schedule.</translation>
    </message>
    <message>
        <source>Ajout à la suite de ton zelmar du matin. Son état d’activation et le nombre d’étapes requises restent inchangés.</source>
        <translation>Added after your morning zelmar. Its turned-on state and the number of required steps stay unchanged.</translation>
    </message>
    <message>
        <source>Aucune connexion n’est ajoutée ni activée par ce modèle. Vérifie LifeOS dans Connexions si tu souhaites envoyer ces priorités.</source>
        <translation>This template adds or turns on no connection. Check LifeOS in Connections if you want to send these priorities.</translation>
    </message>
    <message>
        <source>L’ajout d’un modèle attend la fin de ton engagement.</source>
        <translation>Adding a template waits for the end of your commitment.</translation>
    </message>
    <message>
        <source>Modèle ajouté. Son activation reste ton choix.</source>
        <translation>Template added. Turning it on stays your choice.</translation>
    </message>
</context>
<context>
    <name>RecipeImportSheet</name>
    <message>
        <source>Choisir les étapes du modèle</source>
        <translation>Choose the template’s steps</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Seules les étapes cochées seront ajoutées après confirmation. Tes étapes et tes autres réglages sont conservés.</source>
        <translation>Only the ticked steps will be added after you confirm. Your steps and your other settings are kept.</translation>
    </message>
    <message>
        <source>Confirmer l’ajout</source>
        <translation>Confirm adding</translation>
    </message>
</context>
<context>
    <name>Reminders</name>
    <message>
        <source>Dans %1 min : ton zelmar</source>
        <translation>In %1 min: your zelmar</translation>
    </message>
    <message>
        <source>Demain à %1 : ton zelmar</source>
        <translation>Tomorrow at %1: your zelmar</translation>
    </message>
</context>
<context>
    <name>ReportCardModel</name>
    <message>
        <source>Envoi…</source>
        <translation>Sending…</translation>
    </message>
    <message>
        <source>Merci, bilan reçu.</source>
        <translation>Thank you, report received.</translation>
    </message>
    <message>
        <source>Envoi impossible : réessaie plus tard.</source>
        <translation>Cannot send: try again later.</translation>
    </message>
    <message>
        <source>Envoi indisponible : cette version de Zelmar ne connaît aucune adresse où envoyer le bilan.</source>
        <translation>Sending unavailable: this version of Zelmar knows no address to send the report to.</translation>
    </message>
</context>
<context>
    <name>ReturnToPracticeCard</name>
    <message>
        <source>Reprendre à ton rythme</source>
        <translation>Pick up again at your pace</translation>
    </message>
    <message>
        <source>Quelques matins sont passés. Tu peux simplement reprendre là où tu en étais, un matin après l’autre.</source>
        <translation>A few mornings have gone by. You can simply pick up where you were, one morning after another.</translation>
    </message>
    <message>
        <source>Ton engagement reste actif. Tu peux relire ton zelmar avant de reprendre.</source>
        <translation>Your commitment stays active. You can review your zelmar before picking up again.</translation>
    </message>
    <message>
        <source>Préparer une reprise plus légère</source>
        <translation>Prepare a lighter restart</translation>
    </message>
    <message>
        <source>Revoir mon zelmar</source>
        <translation>Review my zelmar</translation>
    </message>
    <message>
        <source>Plus tard</source>
        <translation>Later</translation>
    </message>
</context>
<context>
    <name>ReviewKeyCheck</name>
    <message>
        <source>Choisir un modèle</source>
        <translation>Choose a model</translation>
    </message>
</context>
<context>
    <name>RitualCalendar</name>
    <message>
        <source>%1 : zelmar fait</source>
        <translation>%1: zelmar done</translation>
    </message>
    <message>
        <source>%1 : passage de secours</source>
        <translation>%1: emergency pass</translation>
    </message>
    <message>
        <source>%1 : manqué</source>
        <translation>%1: missed</translation>
    </message>
</context>
<context>
    <name>RitualCalendarView</name>
    <message>
        <source>Zelmar fait</source>
        <translation>Zelmar done</translation>
    </message>
    <message>
        <source>Passage de secours</source>
        <translation>Emergency pass</translation>
    </message>
    <message>
        <source>Manqué</source>
        <translation>Missed</translation>
    </message>
</context>
<context>
    <name>RitualCardToggle</name>
    <message>
        <source>Activé</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Désactivé</source>
        <translation>Turned off</translation>
    </message>
</context>
<context>
    <name>RitualDraft</name>
    <message>
        <source>Brouillon interrompu</source>
        <translation>Interrupted draft</translation>
    </message>
</context>
<context>
    <name>RitualEditor</name>
    <message>
        <source>Jamais</source>
        <translation>Never</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Supprimé à partir du %1.</source>
        <translation>Deleted from %1.</translation>
    </message>
    <message>
        <source>À partir du %1 : %2, %3.</source>
        <translation>From %1: %2, %3.</translation>
    </message>
    <message>
        <source>Suppression enregistrée : le blocage s&apos;arrête à partir de demain.</source>
        <translation>Deletion saved: the block stops from tomorrow.</translation>
    </message>
    <message>
        <source>Changement enregistré : il s&apos;appliquera à partir de demain (%1).</source>
        <translation>Change saved: it will apply from tomorrow (%1).</translation>
    </message>
    <message>
        <source>Toutes les étapes</source>
        <translation>All the steps</translation>
    </message>
    <message>
        <source>%1 sur %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Désactivé</source>
        <translation>Turned off</translation>
    </message>
    <message>
        <source>Engagé : tu peux demander plus d&apos;étapes ou un reverrouillage plus court, pas l&apos;inverse.</source>
        <translation>Committed: you can ask for more steps or a shorter relock, not the opposite.</translation>
    </message>
    <message>
        <source>Désactivé : une fois le zelmar fait, l&apos;ordinateur reste débloqué jusqu&apos;au lendemain.</source>
        <translation>Off: once the zelmar is done, the computer stays unlocked until the next day.</translation>
    </message>
    <message>
        <source>Une fois le zelmar fait, l&apos;ordinateur se verrouille de nouveau après ce délai : zelmar à refaire.</source>
        <translation>Once the zelmar is done, the computer locks again after this delay: zelmar to do again.</translation>
    </message>
</context>
<context>
    <name>RitualEditorModel</name>
    <message>
        <source>Mes zelmars</source>
        <translation>My zelmars</translation>
    </message>
    <message>
        <source>Choisir un zelmar</source>
        <translation>Choose a zelmar</translation>
    </message>
    <message>
        <source>Créer un zelmar</source>
        <translation>Create a zelmar</translation>
    </message>
    <message>
        <source>Terminer</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Supprimer ce zelmar ?</source>
        <translation>Delete this zelmar?</translation>
    </message>
    <message>
        <source>Ses étapes et ses horaires seront effacés. Les autres zelmars ne changent pas.</source>
        <translation>Its steps and its schedule will be erased. The other zelmars do not change.</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Nouvelle étape</source>
        <translation>New step</translation>
    </message>
    <message>
        <source>Quel type d&apos;étape ajouter ?</source>
        <translation>Which kind of step to add?</translation>
    </message>
</context>
<context>
    <name>RitualEditorPage</name>
    <message>
        <source>Des routines à ta façon.</source>
        <translation>Routines your way.</translation>
    </message>
    <message>
        <source>Choisis le bon rythme pour commencer, reprendre ou terminer.</source>
        <translation>Choose the right rhythm to start, resume or finish.</translation>
    </message>
    <message>
        <source>TES MOMENTS, TES GESTES</source>
        <translation>YOUR MOMENTS, YOUR GESTURES</translation>
    </message>
    <message>
        <source>Chaque zelmar a ses étapes et sa plage horaire. Quand la plage commence, l&apos;ordinateur se verrouille jusqu&apos;à ce que ses étapes soient faites, puis reste libre jusqu&apos;à la fin de la plage.</source>
        <translation>Each zelmar has its steps and its time range. When the range starts, the computer locks until its steps are done, then stays free until the end of the range.</translation>
    </message>
    <message>
        <source>Nouveau zelmar</source>
        <translation>New zelmar</translation>
    </message>
    <message>
        <source>Deux zelmars ne peuvent pas se chevaucher. Les passages de secours sont communs à tous les zelmars. Leur quota se règle dans Code de secours.</source>
        <translation>Two zelmars cannot overlap. Emergency passes are shared by all the zelmars. Their quota is set in Emergency code.</translation>
    </message>
    <message>
        <source>Ouvre ce zelmar</source>
        <translation>Open this zelmar</translation>
    </message>
    <message>
        <source>Zelmar activé</source>
        <translation>Zelmar turned on</translation>
    </message>
    <message>
        <source>Activer ou désactiver ce zelmar</source>
        <translation>Turn this zelmar on or off</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Monter</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>Descendre</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Revenir au composeur</source>
        <translation>Back to the composer</translation>
    </message>
    <message>
        <source>Nom du zelmar</source>
        <translation>Zelmar name</translation>
    </message>
    <message>
        <source>L&apos;ordinateur reste bloqué pendant cette plage.</source>
        <translation>The computer stays blocked during this range.</translation>
    </message>
    <message>
        <source>Pendant la plage, l&apos;ordinateur reste bloqué : aucune étape ne le débloque. Pendant le blocage, on peut seulement le prolonger ou le rendre plus strict ; en dehors, les changements s&apos;appliquent le lendemain, pour ne pas céder sur un coup de tête. Le zelmar du matin attend la fin du blocage.</source>
        <translation>During the range, the computer stays blocked: no step unblocks it. During the block, you can only extend it or make it stricter; outside it, changes apply the next day, so as not to give in on a whim. The morning zelmar waits for the end of the block.</translation>
    </message>
    <message>
        <source>Réglages avancés du zelmar</source>
        <translation>Advanced zelmar settings</translation>
    </message>
    <message>
        <source>Essayer mon zelmar</source>
        <translation>Try my zelmar</translation>
    </message>
    <message>
        <source>Un aperçu, sans verrouiller ton ordinateur. Les modifications s’enregistrent au fur et à mesure.</source>
        <translation>A preview, without locking your computer. Changes are saved as you go.</translation>
    </message>
    <message>
        <source>Couleur</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Icône</source>
        <translation>Icon</translation>
    </message>
    <message>
        <source>Plus de réglages dans Horaires</source>
        <translation>More settings in Schedule</translation>
    </message>
    <message>
        <source>Blocage</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>Difficulté</source>
        <translation>Difficulty</translation>
    </message>
    <message>
        <source>Prévenir avant le blocage</source>
        <translation>Warn before the block</translation>
    </message>
    <message>
        <source>Garder les horaires actuels</source>
        <translation>Keep the current schedule</translation>
    </message>
    <message>
        <source>Ta raison</source>
        <translation>Your reason</translation>
    </message>
    <message>
        <source>Essayer l&apos;écran de nuit (2 min)</source>
        <translation>Try the night screen (2 min)</translation>
    </message>
    <message>
        <source>Le vrai écran de blocage, pendant 2 minutes. Rien n&apos;est enregistré et aucune pause n&apos;est comptée.</source>
        <translation>The real block screen, for 2 minutes. Nothing is saved and no pause is counted.</translation>
    </message>
    <message>
        <source>Supprimer ce zelmar</source>
        <translation>Delete this zelmar</translation>
    </message>
    <message>
        <source>Icône de l’étape</source>
        <translation>Step icon</translation>
    </message>
    <message>
        <source>Difficulté : %1</source>
        <translation>Difficulty: %1</translation>
    </message>
</context>
<context>
    <name>RitualFlowHeader</name>
    <message>
        <source>Étape %1 sur %2</source>
        <translation>Step %1 of %2</translation>
    </message>
</context>
<context>
    <name>RitualLength</name>
    <message>
        <source>≈ %1 min</source>
        <translation>≈ %1 min</translation>
    </message>
</context>
<context>
    <name>RitualPageFlow</name>
    <message>
        <source>Précédent</source>
        <translation>Previous</translation>
    </message>
</context>
<context>
    <name>RitualProgress</name>
    <message>
        <source>Réponses reprises sur cet ordinateur. Les minuteurs et actions externes recommencent.</source>
        <translation>Answers resumed on this computer. Timers and outside actions start again.</translation>
    </message>
</context>
<context>
    <name>RitualPublisher</name>
    <message>
        <source>Intention du jour</source>
        <translation>Intention of the day</translation>
    </message>
    <message>
        <source>Terminer la proposition client avant midi.</source>
        <translation>Finish the client proposal before noon.</translation>
    </message>
    <message>
        <source>Corps et esprit</source>
        <translation>Body and mind</translation>
    </message>
    <message>
        <source>10 minutes de sport</source>
        <translation>10 minutes of exercise</translation>
    </message>
    <message>
        <source>Un verre d&apos;eau</source>
        <translation>A glass of water</translation>
    </message>
</context>
<context>
    <name>RitualRecovery</name>
    <message>
        <source>Tes écrits n’ont pas pu être archivés. Tu peux reprendre sans recommencer.</source>
        <translation>Your writings could not be archived. You can resume without starting again.</translation>
    </message>
</context>
<context>
    <name>RitualResult</name>
    <message>
        <source>## Zelmar du matin · %1 (passage de secours)</source>
        <translation>## Morning zelmar · %1 (emergency pass)</translation>
    </message>
    <message>
        <source>## Zelmar du matin · %1</source>
        <translation>## Morning zelmar · %1</translation>
    </message>
    <message>
        <source>Série : %1 jour</source>
        <translation>Streak: %1 day</translation>
    </message>
    <message>
        <source>Série : %1 jours</source>
        <translation>Streak: %1 days</translation>
    </message>
</context>
<context>
    <name>RitualTemplate</name>
    <message>
        <source>Respirer 2 minutes</source>
        <translation>Breathe for 2 minutes</translation>
    </message>
    <message>
        <source>Mes 3 priorités</source>
        <translation>My 3 priorities</translation>
    </message>
    <message>
        <source>Priorité 1</source>
        <translation>Priority 1</translation>
    </message>
    <message>
        <source>Priorité 2</source>
        <translation>Priority 2</translation>
    </message>
    <message>
        <source>Priorité 3</source>
        <translation>Priority 3</translation>
    </message>
    <message>
        <source>Ma priorité du jour</source>
        <translation>My priority of the day</translation>
    </message>
    <message>
        <source>Ce qui compte aujourd’hui</source>
        <translation>What matters today</translation>
    </message>
    <message>
        <source>Pourquoi maintenant ?</source>
        <translation>Why now?</translation>
    </message>
    <message>
        <source>Pourquoi as-tu besoin de l&apos;ordinateur à cette heure-ci ? Est-ce que ça ne peut pas attendre demain ?</source>
        <translation>Why do you need the computer at this hour? Can it not wait until tomorrow?</translation>
    </message>
    <message>
        <source>Mes 3 points</source>
        <translation>My 3 points</translation>
    </message>
    <message>
        <source>Ce qui compte aujourd&apos;hui</source>
        <translation>What matters today</translation>
    </message>
    <message>
        <source>Ce que je veux éviter</source>
        <translation>What I want to avoid</translation>
    </message>
    <message>
        <source>Ce pour quoi je suis reconnaissant</source>
        <translation>What I am grateful for</translation>
    </message>
    <message>
        <source>Regarder mon agenda</source>
        <translation>Look at my calendar</translation>
    </message>
    <message>
        <source>Remplir LifeOS</source>
        <translation>Fill in LifeOS</translation>
    </message>
    <message>
        <source>Trier mes tâches</source>
        <translation>Sort my tasks</translation>
    </message>
    <message>
        <source>Rappels</source>
        <translation>Reminders</translation>
    </message>
    <message>
        <source>Trier mes mails</source>
        <translation>Sort my emails</translation>
    </message>
    <message>
        <source>Les 3 mails à traiter</source>
        <translation>The 3 emails to handle</translation>
    </message>
    <message>
        <source>Mail 1</source>
        <translation>Email 1</translation>
    </message>
    <message>
        <source>Mail 2</source>
        <translation>Email 2</translation>
    </message>
    <message>
        <source>Mail 3</source>
        <translation>Email 3</translation>
    </message>
    <message>
        <source>Intention du jour</source>
        <translation>Intention of the day</translation>
    </message>
    <message>
        <source>Qu&apos;est-ce qui rendrait cette journée réussie ? Quelle est la seule chose à faire avant midi ?</source>
        <translation>What would make this day a success? What is the one thing to do before noon?</translation>
    </message>
    <message>
        <source>Les bases</source>
        <translation>The basics</translation>
    </message>
    <message>
        <source>Boire un grand verre d&apos;eau</source>
        <translation>Drink a big glass of water</translation>
    </message>
    <message>
        <source>Faire mon lit</source>
        <translation>Make my bed</translation>
    </message>
    <message>
        <source>Ouvrir les volets</source>
        <translation>Open the shutters</translation>
    </message>
    <message>
        <source>Priorité du jour</source>
        <translation>Priority of the day</translation>
    </message>
    <message>
        <source>Quelle est LA tâche qui fera avancer ta semaine ? Quand la fais-tu ?</source>
        <translation>What is THE task that will move your week forward? When do you do it?</translation>
    </message>
    <message>
        <source>Écris trois choses pour lesquelles tu es reconnaissant ce matin, et pourquoi.</source>
        <translation>Write three things you are grateful for this morning, and why.</translation>
    </message>
    <message>
        <source>10 minutes de sport ou d&apos;étirements</source>
        <translation>10 minutes of exercise or stretching</translation>
    </message>
    <message>
        <source>5 minutes de respiration</source>
        <translation>5 minutes of breathing</translation>
    </message>
    <message>
        <source>Un verre d&apos;eau</source>
        <translation>A glass of water</translation>
    </message>
    <message>
        <source>Comment te sens-tu ce matin ? Qu&apos;est-ce qui pourrait t&apos;aider aujourd&apos;hui ?</source>
        <translation>How do you feel this morning? What could help you today?</translation>
    </message>
    <message>
        <source>Remplir mon tracker</source>
        <translation>Fill in my tracker</translation>
    </message>
    <message>
        <source>Quelle est la seule chose à faire avant midi ?</source>
        <translation>What is the one thing to do before noon?</translation>
    </message>
    <message>
        <source>Leçon du jour</source>
        <translation>Today’s lesson</translation>
    </message>
    <message>
        <source>Trois tâches</source>
        <translation>Three tasks</translation>
    </message>
    <message>
        <source>Quelles sont les trois tâches que tu termines aujourd&apos;hui ?</source>
        <translation>Which three tasks do you finish today?</translation>
    </message>
    <message>
        <source>Mon premier matin</source>
        <translation>My first morning</translation>
    </message>
    <message>
        <source>Une priorité à écrire. Vise deux minutes pour commencer, puis ajuste après quelques matins.</source>
        <translation>One priority to write. Aim for two minutes to start with, then adjust after a few mornings.</translation>
    </message>
    <message>
        <source>Nuit : aller dormir</source>
        <translation>Night: go to sleep</translation>
    </message>
    <message>
        <source>La nuit, ouvrir l&apos;ordinateur demande d&apos;écrire pourquoi. Souvent, la réponse est d&apos;aller dormir.</source>
        <translation>At night, opening the computer asks you to write why. Often, the answer is to go to sleep.</translation>
    </message>
    <message>
        <source>Deux minutes à suivre un cercle qui respire : 4 s d&apos;inspiration, 6 s d&apos;expiration.</source>
        <translation>Two minutes following a breathing circle: 4 s breathing in, 6 s breathing out.</translation>
    </message>
    <message>
        <source>3 priorités du jour</source>
        <translation>3 priorities of the day</translation>
    </message>
    <message>
        <source>Les trois choses qui feront de ta journée une réussite.</source>
        <translation>The three things that will make your day a success.</translation>
    </message>
    <message>
        <source>3 points du matin</source>
        <translation>3 morning points</translation>
    </message>
    <message>
        <source>Trois lignes : ce qui compte, ce que tu évites, ce qui te rend reconnaissant.</source>
        <translation>Three lines: what matters, what you avoid, what makes you grateful.</translation>
    </message>
    <message>
        <source>Agenda et priorités</source>
        <translation>Calendar and priorities</translation>
    </message>
    <message>
        <source>Google Agenda s&apos;ouvre, puis tu écris tes trois priorités.</source>
        <translation>Google Calendar opens, then you write your three priorities.</translation>
    </message>
    <message>
        <source>LifeOS s&apos;ouvre tout seul : remplis ta journée, puis écris tes priorités.</source>
        <translation>LifeOS opens by itself: fill in your day, then write your priorities.</translation>
    </message>
    <message>
        <source>Ma liste de tâches</source>
        <translation>My task list</translation>
    </message>
    <message>
        <source>Ta liste de tâches s&apos;ouvre (Rappels, à changer pour Things ou Todoist).</source>
        <translation>Your task list opens (Reminders, to change for Things or Todoist).</translation>
    </message>
    <message>
        <source>Mails sous contrôle</source>
        <translation>Mail under control</translation>
    </message>
    <message>
        <source>Cinq minutes de tri des mails, puis les trois mails qui comptent.</source>
        <translation>Five minutes sorting mail, then the three emails that matter.</translation>
    </message>
    <message>
        <source>Une seule question, écrite avant tout le reste.</source>
        <translation>A single question, written before everything else.</translation>
    </message>
    <message>
        <source>Matin productif</source>
        <translation>Productive morning</translation>
    </message>
    <message>
        <source>Les bases cochées, puis la priorité du jour écrite.</source>
        <translation>The basics ticked, then the day’s priority written.</translation>
    </message>
    <message>
        <source>Trois choses pour lesquelles tu es reconnaissant.</source>
        <translation>Three things you are grateful for.</translation>
    </message>
    <message>
        <source>Corps et esprit</source>
        <translation>Body and mind</translation>
    </message>
    <message>
        <source>Bouger, respirer, puis noter comment tu te sens.</source>
        <translation>Move, breathe, then note how you feel.</translation>
    </message>
    <message>
        <source>Mon tracker en ligne</source>
        <translation>My online tracker</translation>
    </message>
    <message>
        <source>Ouvre ton tracker (LifeTracker, Notion, LifeOS…) et remplis-le.</source>
        <translation>Open your tracker (LifeTracker, Notion, LifeOS…) and fill it in.</translation>
    </message>
    <message>
        <source>Dix minutes dans Livres avant les écrans du travail.</source>
        <translation>Ten minutes in Books before the work screens.</translation>
    </message>
    <message>
        <source>Apprendre une langue</source>
        <translation>Learn a language</translation>
    </message>
    <message>
        <source>Une leçon chaque matin, pour que la série ne casse jamais.</source>
        <translation>A lesson every morning, so that the streak never breaks.</translation>
    </message>
    <message>
        <source>Revue du jour</source>
        <translation>Daily review</translation>
    </message>
    <message>
        <source>Regarder l&apos;agenda, puis décider des trois tâches du jour.</source>
        <translation>Look at the calendar, then decide on the day’s three tasks.</translation>
    </message>
</context>
<context>
    <name>Rituals</name>
    <message>
        <source>Sans nom</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>Cette plage chevauche « %1 ». Deux zelmars ne peuvent pas avoir lieu en même temps : choisis d&apos;autres heures ou d&apos;autres jours.</source>
        <translation>This range overlaps “%1”. Two zelmars cannot take place at the same time: choose other times or other days.</translation>
    </message>
    <message>
        <source>Dès %1, jusqu&apos;à ce qu&apos;il soit fait</source>
        <translation>From %1, until it is done</translation>
    </message>
    <message>
        <source>Blocage %1</source>
        <translation>Block %1</translation>
    </message>
    <message>
        <source>Respirer 2 minutes</source>
        <translation>Breathe for 2 minutes</translation>
    </message>
    <message>
        <source>Pause écran</source>
        <translation>Screen break</translation>
    </message>
    <message>
        <source>Marcher 5 minutes</source>
        <translation>Walk for 5 minutes</translation>
    </message>
    <message>
        <source>Boire un grand verre d&apos;eau</source>
        <translation>Drink a big glass of water</translation>
    </message>
    <message>
        <source>Midi</source>
        <translation>Noon</translation>
    </message>
    <message>
        <source>12:00 – 13:00 · une vraie pause écran</source>
        <translation>12:00 – 13:00 · a real screen break</translation>
    </message>
    <message>
        <source>Soir</source>
        <translation>Evening</translation>
    </message>
    <message>
        <source>20:00 – 00:00 · bilan du jour, préparer demain</source>
        <translation>20:00 – 00:00 · review the day, prepare tomorrow</translation>
    </message>
    <message>
        <source>Après-midi</source>
        <translation>Afternoon</translation>
    </message>
    <message>
        <source>14:00 – 15:00 · pause, eau, marche, priorités</source>
        <translation>14:00 – 15:00 · break, water, walk, priorities</translation>
    </message>
    <message>
        <source>Sport</source>
        <translation>Exercise</translation>
    </message>
    <message>
        <source>18:00 – 19:00 · bouger avant l&apos;écran du soir</source>
        <translation>18:00 – 19:00 · move before the evening screen</translation>
    </message>
    <message>
        <source>Lecture</source>
        <translation>Reading</translation>
    </message>
    <message>
        <source>21:00 – 22:00 · lire avant de rallumer</source>
        <translation>21:00 – 22:00 · read before switching back on</translation>
    </message>
    <message>
        <source>Travail profond</source>
        <translation>Deep work</translation>
    </message>
    <message>
        <source>09:00 – 10:00 · une seule tâche, sans distraction</source>
        <translation>09:00 – 10:00 · a single task, without distraction</translation>
    </message>
    <message>
        <source>Week-end</source>
        <translation>Weekend</translation>
    </message>
    <message>
        <source>Sam. et dim. 09:00 – 10:00 · dehors d&apos;abord</source>
        <translation>Sat. and Sun. 09:00 – 10:00 · outside first</translation>
    </message>
    <message>
        <source>Coucher</source>
        <translation>Bedtime</translation>
    </message>
    <message>
        <source>22:30 – 23:00 · ralentir et préparer la nuit</source>
        <translation>22:30 – 23:00 · slow down and prepare the night</translation>
    </message>
    <message>
        <source>Blocage de nuit</source>
        <translation>Night block</translation>
    </message>
    <message>
        <source>23:00 – 06:00 · Ordinateur bloqué, rien ne le débloque</source>
        <translation>23:00 – 06:00 · Computer blocked, nothing unblocks it</translation>
    </message>
    <message>
        <source>Vide</source>
        <translation>Empty</translation>
    </message>
    <message>
        <source>Ton propre zelmar, à remplir</source>
        <translation>Your own zelmar, to fill in</translation>
    </message>
    <message>
        <source>3 priorités de l&apos;après-midi</source>
        <translation>3 afternoon priorities</translation>
    </message>
    <message>
        <source>Priorité 1</source>
        <translation>Priority 1</translation>
    </message>
    <message>
        <source>Priorité 2</source>
        <translation>Priority 2</translation>
    </message>
    <message>
        <source>Priorité 3</source>
        <translation>Priority 3</translation>
    </message>
    <message>
        <source>Bilan du jour</source>
        <translation>Daily review</translation>
    </message>
    <message>
        <source>Comment s&apos;est passée ta journée ? Qu&apos;est-ce que tu en retiens ?</source>
        <translation>How did your day go? What do you take away from it?</translation>
    </message>
    <message>
        <source>3 choses positives</source>
        <translation>3 positive things</translation>
    </message>
    <message>
        <source>Chose positive 1</source>
        <translation>Positive thing 1</translation>
    </message>
    <message>
        <source>Chose positive 2</source>
        <translation>Positive thing 2</translation>
    </message>
    <message>
        <source>Chose positive 3</source>
        <translation>Positive thing 3</translation>
    </message>
    <message>
        <source>Préparer demain</source>
        <translation>Prepare tomorrow</translation>
    </message>
    <message>
        <source>Noter la première tâche de demain</source>
        <translation>Note tomorrow’s first task</translation>
    </message>
    <message>
        <source>Préparer mes affaires</source>
        <translation>Prepare my things</translation>
    </message>
    <message>
        <source>Éteindre</source>
        <translation>Switch off</translation>
    </message>
    <message>
        <source>Fermer mes apps et mes onglets</source>
        <translation>Close my apps and my tabs</translation>
    </message>
    <message>
        <source>Éteindre l&apos;ordinateur et poser le téléphone</source>
        <translation>Turn the computer off and put the phone down</translation>
    </message>
    <message>
        <source>Point sur mes priorités</source>
        <translation>Check on my priorities</translation>
    </message>
    <message>
        <source>Ce qui est fait</source>
        <translation>What is done</translation>
    </message>
    <message>
        <source>Ce qui reste pour aujourd&apos;hui</source>
        <translation>What is left for today</translation>
    </message>
    <message>
        <source>Bouger</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>20 minutes de sport ou de marche</source>
        <translation>20 minutes of exercise or walking</translation>
    </message>
    <message>
        <source>Étirements</source>
        <translation>Stretching</translation>
    </message>
    <message>
        <source>Lire 20 minutes</source>
        <translation>Read for 20 minutes</translation>
    </message>
    <message>
        <source>Ce que je retiens</source>
        <translation>What I take away</translation>
    </message>
    <message>
        <source>Une idée de ta lecture, en quelques phrases.</source>
        <translation>An idea from your reading, in a few sentences.</translation>
    </message>
    <message>
        <source>Ma seule tâche</source>
        <translation>My one task</translation>
    </message>
    <message>
        <source>Sur quoi vas-tu travailler, et à quoi ressemble « fini » ?</source>
        <translation>What are you going to work on, and what does “done” look like?</translation>
    </message>
    <message>
        <source>Sans distraction</source>
        <translation>Without distraction</translation>
    </message>
    <message>
        <source>Notifications coupées</source>
        <translation>Notifications off</translation>
    </message>
    <message>
        <source>Téléphone dans une autre pièce</source>
        <translation>Phone in another room</translation>
    </message>
    <message>
        <source>Onglets inutiles fermés</source>
        <translation>Unneeded tabs closed</translation>
    </message>
    <message>
        <source>Dehors d&apos;abord</source>
        <translation>Outside first</translation>
    </message>
    <message>
        <source>Sortir prendre l&apos;air</source>
        <translation>Go out for some air</translation>
    </message>
    <message>
        <source>Un vrai petit-déjeuner</source>
        <translation>A real breakfast</translation>
    </message>
    <message>
        <source>Mon week-end</source>
        <translation>My weekend</translation>
    </message>
    <message>
        <source>Ce qui me ferait du bien</source>
        <translation>What would do me good</translation>
    </message>
    <message>
        <source>Avec qui</source>
        <translation>With whom</translation>
    </message>
    <message>
        <source>Préparer la nuit</source>
        <translation>Prepare the night</translation>
    </message>
    <message>
        <source>Réveil réglé</source>
        <translation>Alarm set</translation>
    </message>
    <message>
        <source>Téléphone hors de la chambre</source>
        <translation>Phone out of the bedroom</translation>
    </message>
    <message>
        <source>Éteindre l&apos;ordinateur</source>
        <translation>Turn the computer off</translation>
    </message>
    <message>
        <source>Nouveau zelmar</source>
        <translation>New zelmar</translation>
    </message>
</context>
<context>
    <name>RotatingQuestions</name>
    <message>
        <source>Qu’est-ce qui compte pour moi aujourd’hui ?</source>
        <translation>What matters to me today?</translation>
    </message>
    <message>
        <source>Qu’est-ce qui m’aiderait à commencer sereinement ?</source>
        <translation>What would help me start calmly?</translation>
    </message>
    <message>
        <source>De quoi suis-je reconnaissant ce matin, et pourquoi ?</source>
        <translation>What am I grateful for this morning, and why?</translation>
    </message>
</context>
<context>
    <name>ScheduleEditor</name>
    <message>
        <source>Saisis une heure de début valide au format HH:mm, de 00:00 à 23:59.</source>
        <translation>Enter a valid start time in the HH:mm format, from 00:00 to 23:59.</translation>
    </message>
    <message>
        <source>Saisis une heure de fin valide au format HH:mm, de 00:00 à 23:59.</source>
        <translation>Enter a valid end time in the HH:mm format, from 00:00 to 23:59.</translation>
    </message>
    <message>
        <source>Choisis au moins un jour.</source>
        <translation>Choose at least one day.</translation>
    </message>
    <message>
        <source>Tous les jours</source>
        <translation>Every day</translation>
    </message>
    <message>
        <source>Du lundi au dimanche</source>
        <translation>Monday to Sunday</translation>
    </message>
    <message>
        <source>En semaine</source>
        <translation>Weekdays</translation>
    </message>
    <message>
        <source>Du lundi au vendredi</source>
        <translation>Monday to Friday</translation>
    </message>
    <message>
        <source>Le week-end</source>
        <translation>Weekends</translation>
    </message>
    <message>
        <source>Samedi et dimanche</source>
        <translation>Saturday and Sunday</translation>
    </message>
    <message>
        <source>Lundi</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>Mardi</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>Mercredi</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>Jeudi</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>Vendredi</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>Samedi</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>Dimanche</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>Heure</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Jours</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>Résumé</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>Début</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Heure du zelmar</source>
        <translation>Zelmar time</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Suivant</source>
        <translation>Next</translation>
    </message>
</context>
<context>
    <name>ScheduleEditorView</name>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Précédent</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Suivant</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Horaires du zelmar</source>
        <translation>Zelmar schedule</translation>
    </message>
    <message>
        <source>Fin</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Format 24 heures : 07:00 ou 22:30.</source>
        <translation>24-hour format: 07:00 or 22:30.</translation>
    </message>
    <message>
        <source>Choisir mes jours un par un</source>
        <translation>Choose my days one by one</translation>
    </message>
    <message>
        <source>Rien ne change avant d’enregistrer.</source>
        <translation>Nothing changes before you save.</translation>
    </message>
</context>
<context>
    <name>ScheduleFreeze</name>
    <message>
        <source>Ce zelmar est en cours : ses horaires sont figés jusqu&apos;à ce qu&apos;il soit fait.</source>
        <translation>This zelmar is in progress: its schedule is frozen until it is done.</translation>
    </message>
    <message>
        <source>Engagé : les horaires des zelmars sont figés.</source>
        <translation>Committed: the zelmars’ schedules are frozen.</translation>
    </message>
    <message>
        <source>Horaires figés pendant l&apos;engagement : ceux enregistrés au moment où tu t&apos;es engagé s&apos;appliquent.</source>
        <translation>Schedule frozen during the commitment: the one saved when you committed applies.</translation>
    </message>
</context>
<context>
    <name>ScheduleModel</name>
    <message>
        <source>Heure et jours</source>
        <translation>Time and days</translation>
    </message>
    <message>
        <source>Déclenchement</source>
        <translation>Trigger</translation>
    </message>
    <message>
        <source>Autres zelmars</source>
        <translation>Other zelmars</translation>
    </message>
    <message>
        <source>Pauses</source>
        <translation>Pauses</translation>
    </message>
    <message>
        <source>Vacances</source>
        <translation>Vacation</translation>
    </message>
    <message>
        <source>Inactivité</source>
        <translation>Inactivity</translation>
    </message>
    <message>
        <source>Terminer</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Ajouter un zelmar de midi ou du soir…</source>
        <translation>Add a noon or evening zelmar…</translation>
    </message>
    <message>
        <source>Modifier dans Mes zelmars…</source>
        <translation>Edit in My zelmars…</translation>
    </message>
    <message>
        <source>Du %1 au %2</source>
        <translation>From %1 to %2</translation>
    </message>
    <message>
        <source>Pas de verrou pendant une pause. Elle se déclare au moins 48 heures à l&apos;avance et dure %1 jours maximum : c&apos;est un congé prévu, pas une sortie de dernière minute.</source>
        <translation>No lock during a pause. It is declared at least 48 hours ahead and lasts %1 days at most: it is a planned leave, not a last-minute way out.</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
</context>
<context>
    <name>SchedulePage</name>
    <message>
        <source>Choisis ton heure, puis tes jours, et vérifie le résumé avant d’enregistrer.</source>
        <translation>Choose your time, then your days, and check the summary before saving.</translation>
    </message>
    <message>
        <source>Choisir mon heure et mes jours</source>
        <translation>Choose my time and my days</translation>
    </message>
    <message>
        <source>Au réveil de l&apos;ordinateur</source>
        <translation>When the computer wakes</translation>
    </message>
    <message>
        <source>Le zelmar s&apos;affiche au premier réveil ou déverrouillage de l&apos;ordinateur après cette heure.</source>
        <translation>The zelmar shows at the computer’s first wake or unlock after this time.</translation>
    </message>
    <message>
        <source>À l’heure exacte</source>
        <translation>At the exact time</translation>
    </message>
    <message>
        <source>À l&apos;heure exacte, l&apos;écran se verrouille où que tu en sois. Pense à enregistrer ton travail avant.</source>
        <translation>At the exact time, the screen locks wherever you are. Remember to save your work beforehand.</translation>
    </message>
    <message>
        <source>Autres zelmars</source>
        <translation>Other zelmars</translation>
    </message>
    <message>
        <source>Chaque zelmar a sa plage horaire, ses jours et ses étapes, dans Mes zelmars.</source>
        <translation>Each zelmar has its time range, its days and its steps, in My zelmars.</translation>
    </message>
    <message>
        <source>Pauses (vacances, maladie)</source>
        <translation>Pauses (vacation, illness)</translation>
    </message>
    <message>
        <source>Du</source>
        <translation>From</translation>
    </message>
    <message>
        <source>Au</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Planifier la pause</source>
        <translation>Plan the pause</translation>
    </message>
    <message>
        <source>Mode vacances automatique</source>
        <translation>Automatic vacation mode</translation>
    </message>
    <message>
        <source>Hors de la zone, pas de verrou le matin. Sans position fiable (localisation coupée, ordinateur hors ligne), le zelmar s&apos;applique. En engagement, une nouvelle zone compte après 48 heures.</source>
        <translation>Outside the zone, no lock in the morning. Without a reliable position (location off, computer offline), the zelmar applies. During a commitment, a new zone counts after 48 hours.</translation>
    </message>
    <message>
        <source>Mode vacances hors de ma zone</source>
        <translation>Vacation mode outside my zone</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>Délai avant le verrou</source>
        <translation>Delay before the lock</translation>
    </message>
    <message>
        <source>Si l&apos;ordinateur reste allumé toute la nuit, le zelmar s&apos;affiche dès qu&apos;il est inactif depuis ce délai.</source>
        <translation>If the computer stays on all night, the zelmar shows as soon as it has been idle for this delay.</translation>
    </message>
    <message>
        <source>Autre délai</source>
        <translation>Other delay</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minutes</translation>
    </message>
</context>
<context>
    <name>ScheduleRows</name>
    <message>
        <source>Supprimer cette pause</source>
        <translation>Delete this pause</translation>
    </message>
</context>
<context>
    <name>ScheduleSummary</name>
    <message>
        <source>Avant ton premier matin</source>
        <translation>Before your first morning</translation>
    </message>
    <message>
        <source>Prochain déclenchement si tu actives Zelmar</source>
        <translation>Next trigger if you turn Zelmar on</translation>
    </message>
    <message>
        <source>Le zelmar reste en pause. Après cet écran, ouvre Aujourd’hui pour relire et confirmer l’activation.</source>
        <translation>The zelmar stays paused. After this screen, open Today to review and confirm turning it on.</translation>
    </message>
    <message>
        <source>Il s&apos;affichera au prochain réveil ou déverrouillage de l&apos;ordinateur.</source>
        <translation>It will show at the computer’s next wake or unlock.</translation>
    </message>
</context>
<context>
    <name>SealNotice</name>
    <message>
        <source>Sceaux désactivés : clé de scellement illisible</source>
        <translation>Seals off: the sealing key cannot be read</translation>
    </message>
    <message>
        <source>Sceaux désactivés : la clé de scellement existe mais ne peut pas être lue. Tes données sont enregistrées sans sceau, et une modification faite en dehors de Zelmar passerait inaperçue. Rends la clé lisible dans le dossier « Zelmar Secrets » de tes données, puis relance Zelmar.</source>
        <translation>Seals off: the sealing key exists but cannot be read. Your data is saved without seals, and a change made outside Zelmar would go unnoticed. Make the key readable again in the “Zelmar Secrets” folder of your data, then restart Zelmar.</translation>
    </message>
</context>
<context>
    <name>SessionRecord</name>
    <message>
        <source>Zelmar terminé, mais les envois n’ont pas pu être préparés. Aucun envoi automatique. Consulte tes écrits dans Journal, vérifie l’espace disque et les accès, puis recrée seulement les tâches manquantes dans ton outil.</source>
        <translation>Zelmar finished, but the sends could not be prepared. No automatic send. Look at your writings in Journal, check the disk space and the access rights, then recreate only the missing tasks in your tool.</translation>
    </message>
</context>
<context>
    <name>SettingsActions</name>
    <message>
        <source>Engagé : le code de secours reste celui de l’engagement jusqu’à sa fin.</source>
        <translation>Committed: the emergency code stays the commitment’s until it ends.</translation>
    </message>
    <message>
        <source>Code actuel incorrect.</source>
        <translation>Wrong current code.</translation>
    </message>
    <message>
        <source>6 caractères minimum.</source>
        <translation>At least 6 characters.</translation>
    </message>
    <message>
        <source>Les deux codes ne correspondent pas.</source>
        <translation>The two codes do not match.</translation>
    </message>
    <message>
        <source>Code changé.</source>
        <translation>Code changed.</translation>
    </message>
    <message>
        <source>Code enregistré. Confirme l’activation depuis Aujourd’hui quand tu es prêt.</source>
        <translation>Code saved. Confirm turning on from Today when you are ready.</translation>
    </message>
</context>
<context>
    <name>SettingsBackupSection</name>
    <message>
        <source>Sauvegarde des réglages</source>
        <translation>Settings backup</translation>
    </message>
    <message>
        <source>Exporter mes réglages…</source>
        <translation>Export my settings…</translation>
    </message>
    <message>
        <source>Importer…</source>
        <translation>Import…</translation>
    </message>
    <message>
        <source>Revenir aux réglages précédents…</source>
        <translation>Go back to the previous settings…</translation>
    </message>
</context>
<context>
    <name>SettingsRestorePreview</name>
    <message>
        <source>Date de création non enregistrée dans cette ancienne sauvegarde.</source>
        <translation>Creation date not recorded in this old backup.</translation>
    </message>
    <message>
        <source>Version de la sauvegarde : </source>
        <translation>Backup version: </translation>
    </message>
    <message>
        <source>Étapes</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>Heure</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Jours actifs</source>
        <translation>Active days</translation>
    </message>
    <message>
        <source>Programmes</source>
        <translation>Programs</translation>
    </message>
    <message>
        <source>Les programmes importés restent en pause. Tu choisiras leur activation dans Horaires.</source>
        <translation>Imported programs stay paused. You will choose to turn them on in Schedule.</translation>
    </message>
    <message>
        <source>Les étapes, horaires et apparence seront remplacés. L’activation du matin, tes écrits, ton code de secours et tes connexions restent tels quels. Une copie des réglages actuels permet de revenir en arrière.</source>
        <translation>Steps, schedules and appearance will be replaced. The morning’s turning on, your writings, your emergency code and your connections stay as they are. A copy of the current settings lets you go back.</translation>
    </message>
    <message>
        <source>Réglages restaurés. La copie précédente reste disponible ; tes écrits sont conservés.</source>
        <translation>Settings restored. The previous copy stays available; your writings are kept.</translation>
    </message>
</context>
<context>
    <name>SettingsRestoreSheet</name>
    <message>
        <source>Avant de restaurer tes réglages</source>
        <translation>Before restoring your settings</translation>
    </message>
    <message>
        <source>Actuellement</source>
        <translation>Currently</translation>
    </message>
    <message>
        <source>Après restauration</source>
        <translation>After restoring</translation>
    </message>
    <message>
        <source>Import impossible pendant un engagement.</source>
        <translation>Import not possible during a commitment.</translation>
    </message>
    <message>
        <source>Restauration non confirmée. Vérifie les droits du dossier ou les réglages modifiés depuis l’aperçu.</source>
        <translation>Restore not confirmed. Check the folder’s rights or the settings changed since the preview.</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Sauvegarder puis restaurer</source>
        <translation>Back up, then restore</translation>
    </message>
</context>
<context>
    <name>SettingsSaveFailure</name>
    <message>
        <source>Réglages non enregistrés : vérifie l’accès au trousseau et au dossier de Zelmar.</source>
        <translation>Settings not saved: check access to the keyring and to Zelmar’s folder.</translation>
    </message>
</context>
<context>
    <name>SettingsSearchPanel</name>
    <message>
        <source>Sauvegarde</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>Guide</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>Langue</source>
        <translation>Language</translation>
    </message>
</context>
<context>
    <name>SettingsSearchSheet</name>
    <message>
        <source>Rechercher un réglage</source>
        <translation>Search for a setting</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Heure, secours, LifeOS, sauvegarde…</source>
        <translation>Time, emergency, LifeOS, backup…</translation>
    </message>
    <message>
        <source>Recherche dans les réglages et le guide, jamais dans tes écrits ni tes clés.</source>
        <translation>Searches the settings and the guide, never your writings or your keys.</translation>
    </message>
    <message>
        <source>Aucun réglage trouvé. Essaie un autre mot ou ouvre le Guide.</source>
        <translation>No setting found. Try another word or open the Guide.</translation>
    </message>
    <message>
        <source>Ouvrir le Guide</source>
        <translation>Open the Guide</translation>
    </message>
</context>
<context>
    <name>SettingsTransfer</name>
    <message>
        <source>Fichiers JSON (*.json)</source>
        <translation>JSON files (*.json)</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas une sauvegarde de Zelmar.</source>
        <translation>This file is not a Zelmar backup.</translation>
    </message>
    <message>
        <source>Réglages Zelmar</source>
        <translation>Zelmar settings</translation>
    </message>
    <message>
        <source>Exporter mes réglages</source>
        <translation>Export my settings</translation>
    </message>
    <message>
        <source>Choisis un dossier en dehors des données de Zelmar.</source>
        <translation>Choose a folder outside Zelmar’s data.</translation>
    </message>
    <message>
        <source>Export impossible : </source>
        <translation>Cannot export: </translation>
    </message>
    <message>
        <source>un nombre des réglages n&apos;est pas valide.</source>
        <translation>one of the settings’ numbers is not valid.</translation>
    </message>
    <message>
        <source>Réglages exportés : </source>
        <translation>Settings exported: </translation>
    </message>
    <message>
        <source>Import impossible pendant un engagement.</source>
        <translation>Import not possible during a commitment.</translation>
    </message>
    <message>
        <source>Importer des réglages</source>
        <translation>Import settings</translation>
    </message>
    <message>
        <source>Avant la dernière restauration</source>
        <translation>Before the last restore</translation>
    </message>
    <message>
        <source>%1 zelmar laissé de côté (%2 au plus)</source>
        <translation>%1 zelmar left out (%2 at most)</translation>
    </message>
    <message>
        <source>%1 zelmars laissés de côté (%2 au plus)</source>
        <translation>%1 zelmars left out (%2 at most)</translation>
    </message>
    <message>
        <source>%1 texte raccourci ou mis sur une ligne</source>
        <translation>%1 text shortened or put on one line</translation>
    </message>
    <message>
        <source>%1 textes raccourcis ou mis sur une ligne</source>
        <translation>%1 texts shortened or put on one line</translation>
    </message>
    <message>
        <source>Fichier ramené aux limites de Zelmar : %1.</source>
        <translation>File brought within Zelmar’s limits: %1.</translation>
    </message>
    <message>
        <source>%1 valeur ramenée dans ses limites</source>
        <translation>%1 value brought within its range</translation>
    </message>
    <message>
        <source>%1 valeurs ramenées dans leurs limites</source>
        <translation>%1 values brought within their ranges</translation>
    </message>
    <message>
        <source>%1 étape laissée de côté (%2 au plus par zelmar, %3 en tout)</source>
        <translation>%1 step left out (%2 at most per zelmar, %3 in all)</translation>
    </message>
    <message>
        <source>%1 étapes laissées de côté (%2 au plus par zelmar, %3 en tout)</source>
        <translation>%1 steps left out (%2 at most per zelmar, %3 in all)</translation>
    </message>
    <message>
        <source>%1 ligne de liste laissée de côté (%2 au plus par étape, %3 en tout)</source>
        <translation>%1 list line left out (%2 at most per step, %3 in all)</translation>
    </message>
    <message>
        <source>%1 lignes de liste laissées de côté (%2 au plus par étape, %3 en tout)</source>
        <translation>%1 list lines left out (%2 at most per step, %3 in all)</translation>
    </message>
</context>
<context>
    <name>StarterMoment</name>
    <message>
        <source>Commencer</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Reprendre</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Terminer</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Quelle est ma première action concrète aujourd’hui ?</source>
        <translation>What is my first concrete action today?</translation>
    </message>
    <message>
        <source>Où en étais-je, et quelle action vais-je reprendre ?</source>
        <translation>Where was I, and which action am I going to pick up?</translation>
    </message>
    <message>
        <source>Quelle première action me permettra de reprendre demain ?</source>
        <translation>Which first action will let me pick up tomorrow?</translation>
    </message>
</context>
<context>
    <name>StatsModel</name>
    <message>
        <source>Statistiques</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Terminer</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Mes repères</source>
        <translation>My markers</translation>
    </message>
    <message>
        <source>Bilan de la semaine</source>
        <translation>Week review</translation>
    </message>
    <message>
        <source>Ajuster</source>
        <translation>Adjust</translation>
    </message>
    <message>
        <source>Préparer un rapport</source>
        <translation>Prepare a report</translation>
    </message>
    <message>
        <source>Mes zelmars</source>
        <translation>My zelmars</translation>
    </message>
    <message>
        <source>Mes nuits</source>
        <translation>My nights</translation>
    </message>
    <message>
        <source>Ma progression</source>
        <translation>My progress</translation>
    </message>
    <message>
        <source>Mes étapes</source>
        <translation>My steps</translation>
    </message>
    <message>
        <source>Temps d’écran</source>
        <translation>Screen time</translation>
    </message>
    <message>
        <source>%1 jour</source>
        <translation>%1 day</translation>
    </message>
    <message>
        <source>%1 jours</source>
        <translation>%1 days</translation>
    </message>
    <message>
        <source>Matins réalisés sur les 7 derniers jours</source>
        <translation>Mornings done over the last 7 days</translation>
    </message>
    <message>
        <source>Série actuelle</source>
        <translation>Current streak</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Meilleure série</source>
        <translation>Best streak</translation>
    </message>
    <message>
        <source>Jours réalisés sur 30 jours calendaires</source>
        <translation>Days done out of 30 calendar days</translation>
    </message>
    <message>
        <source>Heure moyenne de fin</source>
        <translation>Average end time</translation>
    </message>
    <message>
        <source>Durée moyenne du zelmar</source>
        <translation>Average zelmar duration</translation>
    </message>
    <message>
        <source>%1 sur %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Prochain palier : %1 jours, encore %2 jour.</source>
        <translation>Next milestone: %1 days, %2 day to go.</translation>
    </message>
    <message>
        <source>Prochain palier : %1 jours, encore %2 jours.</source>
        <translation>Next milestone: %1 days, %2 days to go.</translation>
    </message>
    <message>
        <source>Tous les paliers sont gagnés. Chapeau.</source>
        <translation>Every milestone is earned. Hats off.</translation>
    </message>
    <message>
        <source>Mesuré par Zelmar : le temps passé dans l&apos;app au premier plan pendant que tu es actif, sur cet ordinateur.</source>
        <translation>Measured by Zelmar: the time spent in the app in front while you are active, on this computer.</translation>
    </message>
    <message>
        <source>Mesure désactivée dans Général.</source>
        <translation>Measuring turned off in General.</translation>
    </message>
    <message>
        <source>Réussite sur 30 jours</source>
        <translation>Success over 30 days</translation>
    </message>
    <message>
        <source>≈ %1 h %2 min récupérées</source>
        <translation>≈ %1 h %2 min reclaimed</translation>
    </message>
    <message>
        <source>Passages de secours restants ce mois</source>
        <translation>Emergency passes left this month</translation>
    </message>
</context>
<context>
    <name>StatsPage</name>
    <message>
        <source>Des repères pour avancer.</source>
        <translation>Markers to move forward.</translation>
    </message>
    <message>
        <source>Observe tes habitudes, puis choisis ce qui te convient.</source>
        <translation>Look at your habits, then choose what suits you.</translation>
    </message>
    <message>
        <source>TON RYTHME</source>
        <translation>YOUR RHYTHM</translation>
    </message>
    <message>
        <source>Tes statistiques apparaîtront après ton premier zelmar.</source>
        <translation>Your statistics will show after your first zelmar.</translation>
    </message>
    <message>
        <source>Voir mon zelmar</source>
        <translation>See my zelmar</translation>
    </message>
    <message>
        <source>Des repères, sans pression</source>
        <translation>Markers, without pressure</translation>
    </message>
    <message>
        <source>Les anciens jours prévus n’ont pas été enregistrés. Ce bilan montre les réalisations observées, sans reconstruire un taux de réussite à partir de ton planning actuel. Les reprises d’écrits ne constituent pas un historique complet des interruptions.</source>
        <translation>Past planned days were not recorded. This review shows the observed completions, without rebuilding a success rate from your current schedule. Resumed writings are not a complete history of interruptions.</translation>
    </message>
    <message>
        <source>Un brouillon de zelmar est conservé sur cet ordinateur.</source>
        <translation>A zelmar draft is kept on this computer.</translation>
    </message>
    <message>
        <source>Relire mon journal avant d’ajuster</source>
        <translation>Read my journal before adjusting</translation>
    </message>
    <message>
        <source>Dernière raison de pause de nuit</source>
        <translation>Last night-pause reason</translation>
    </message>
    <message>
        <source>Un jour vide ne suffit pas à conclure à un échec. Ton planning a pu changer et un passage de secours n’est pas un zelmar terminé.</source>
        <translation>An empty day is not enough to conclude a failure. Your schedule may have changed, and an emergency pass is not a finished zelmar.</translation>
    </message>
    <message>
        <source>Aucun ajustement proposé pour le moment.</source>
        <translation>No adjustment proposed for now.</translation>
    </message>
    <message>
        <source>Prépare d’abord ton premier zelmar avant de partager un bilan.</source>
        <translation>First prepare your first zelmar before sharing a review.</translation>
    </message>
    <message>
        <source>Ouvrir le guide</source>
        <translation>Open the guide</translation>
    </message>
    <message>
        <source>Zelmar</source>
        <translation>Zelmar</translation>
    </message>
    <message>
        <source>Voir les détails de mon zelmar</source>
        <translation>See the details of my zelmar</translation>
    </message>
    <message>
        <source>Par zelmar</source>
        <translation>Per zelmar</translation>
    </message>
    <message>
        <source>Réalisations enregistrées sur 14 jours, et nombre de jours réalisés sur 30 jours calendaires. Une case vide indique une absence de réalisation connue, pas un jour prévu manqué. L’historique des anciens horaires n’est pas disponible. La série reste celle du matin.</source>
        <translation>Completions recorded over 14 days, and the number of days done out of 30 calendar days. An empty box means no known completion, not a missed planned day. The history of past schedules is not available. The streak stays the morning’s.</translation>
    </message>
    <message>
        <source>Aucune pause de nuit enregistrée.</source>
        <translation>No night pause recorded.</translation>
    </message>
    <message>
        <source>Voir mes zelmars</source>
        <translation>See my zelmars</translation>
    </message>
    <message>
        <source>Nuits</source>
        <translation>Nights</translation>
    </message>
    <message>
        <source>Les pauses se remettent à 5 chaque lundi. Les anciens horaires de blocage ne sont pas enregistrés ; aucun temps récupéré n’est déduit des règles actuelles.</source>
        <translation>Pauses reset to 5 every Monday. Past block schedules are not recorded; no recovered time is deduced from the current rules.</translation>
    </message>
    <message>
        <source>Paliers</source>
        <translation>Milestones</translation>
    </message>
    <message>
        <source>12 dernières semaines</source>
        <translation>Last 12 weeks</translation>
    </message>
    <message>
        <source>Ajoute une étape à ton zelmar pour la retrouver ici.</source>
        <translation>Add a step to your zelmar to find it here.</translation>
    </message>
    <message>
        <source>Par étape</source>
        <translation>Per step</translation>
    </message>
    <message>
        <source>Les 14 derniers jours et la série en cours. Clique sur une étape pour voir son année.</source>
        <translation>The last 14 days and the current streak. Click a step to see its year.</translation>
    </message>
    <message>
        <source>Temps d&apos;écran</source>
        <translation>Screen time</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Pas encore de mesure aujourd&apos;hui.</source>
        <translation>No measurement yet today.</translation>
    </message>
    <message>
        <source>Matins réalisés sur les 7 derniers jours</source>
        <translation>Mornings done over the last 7 days</translation>
    </message>
    <message>
        <source>Jours avec une issue enregistrée</source>
        <translation>Days with a recorded outcome</translation>
    </message>
    <message>
        <source>Passages de secours sur cette période</source>
        <translation>Emergency passes over this period</translation>
    </message>
    <message>
        <source>Les pauses ci-dessous sont enregistrées. Elles ne mesurent pas le temps gagné ou réellement passé loin de l&apos;ordinateur.</source>
        <translation>The pauses below are recorded. They do not measure the time gained or really spent away from the computer.</translation>
    </message>
    <message>
        <source>Pauses de nuit cette semaine</source>
        <translation>Night pauses this week</translation>
    </message>
    <message>
        <source>%1, série %2</source>
        <translation>%1, streak %2</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>Choisis un code de secours pour activer</source>
        <translation>Choose an emergency code to turn on</translation>
    </message>
    <message>
        <source>Zelmar en pause</source>
        <translation>Zelmar paused</translation>
    </message>
    <message>
        <source>Zelmar en cours</source>
        <translation>Zelmar in progress</translation>
    </message>
    <message>
        <source>Pause de nuit jusqu&apos;à %1</source>
        <translation>Night pause until %1</translation>
    </message>
    <message>
        <source>Mode vacances : hors de la zone %1</source>
        <translation>Vacation mode: outside the zone %1</translation>
    </message>
    <message>
        <source>Zelmar à faire (au prochain réveil)</source>
        <translation>Zelmar to do (at the next wake)</translation>
    </message>
    <message>
        <source>Déverrouillé · se reverrouille à %1</source>
        <translation>Unlocked · locks again at %1</translation>
    </message>
    <message>
        <source>Zelmar fait · revient après %1:%2</source>
        <translation>Zelmar done · back after %1:%2</translation>
    </message>
    <message>
        <source>L&apos;ordinateur se verrouille à %1:%2.</source>
        <translation>The computer locks at %1:%2.</translation>
    </message>
</context>
<context>
    <name>Step</name>
    <message>
        <source>Écrire</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>Écrire une liste</source>
        <translation>Write a list</translation>
    </message>
    <message>
        <source>Cocher une liste</source>
        <translation>Tick a list</translation>
    </message>
    <message>
        <source>Ouvrir une app</source>
        <translation>Open an app</translation>
    </message>
    <message>
        <source>Ouvrir un site</source>
        <translation>Open a site</translation>
    </message>
    <message>
        <source>Lancer un Raccourci</source>
        <translation>Run a Shortcut</translation>
    </message>
    <message>
        <source>Attendre le signal « fait »</source>
        <translation>Wait for the “done” signal</translation>
    </message>
    <message>
        <source>Minuteur</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>Boire un verre d&apos;eau</source>
        <translation>Drink a glass of water</translation>
    </message>
    <message>
        <source>10 minutes de sport</source>
        <translation>10 minutes of exercise</translation>
    </message>
    <message>
        <source>Méditer</source>
        <translation>Meditate</translation>
    </message>
    <message>
        <source>Priorité 1</source>
        <translation>Priority 1</translation>
    </message>
    <message>
        <source>Priorité 2</source>
        <translation>Priority 2</translation>
    </message>
    <message>
        <source>Priorité 3</source>
        <translation>Priority 3</translation>
    </message>
    <message>
        <source>Intention du jour</source>
        <translation>Intention of the day</translation>
    </message>
    <message>
        <source>Qu&apos;est-ce qui rendrait cette journée réussie ? Quelle est la seule chose à faire avant midi ?</source>
        <translation>What would make this day a success? What is the one thing to do before noon?</translation>
    </message>
    <message>
        <source>Écrire un texte d&apos;une longueur minimale.</source>
        <translation>Write a text of a minimum length.</translation>
    </message>
    <message>
        <source>Écrire quelques lignes courtes, une par case.</source>
        <translation>Write a few short lines, one per box.</translation>
    </message>
    <message>
        <source>Cocher toutes les cases d&apos;une liste.</source>
        <translation>Tick every box of a list.</translation>
    </message>
    <message>
        <source>Passer un temps donné dans une app.</source>
        <translation>Spend a set time in an app.</translation>
    </message>
    <message>
        <source>Passer un temps donné sur un site.</source>
        <translation>Spend a set time on a site.</translation>
    </message>
    <message>
        <source>Lancer un Raccourci qui doit réussir.</source>
        <translation>Run a Shortcut that must succeed.</translation>
    </message>
    <message>
        <source>Attendre qu&apos;un outil confirme que c&apos;est fait.</source>
        <translation>Wait for a tool to confirm that it is done.</translation>
    </message>
    <message>
        <source>Respirer ou méditer le temps d&apos;un minuteur.</source>
        <translation>Breathe or meditate for the length of a timer.</translation>
    </message>
    <message>
        <source>Il faut vraiment écrire.</source>
        <translation>You really have to write.</translation>
    </message>
    <message>
        <source>Cocher ne prouve pas que c&apos;est fait.</source>
        <translation>Ticking does not prove it is done.</translation>
    </message>
    <message>
        <source>Mesure le temps passé, pas ce que tu fais.</source>
        <translation>Measures the time spent, not what you do.</translation>
    </message>
    <message>
        <source>Le raccourci doit se terminer sans erreur.</source>
        <translation>The shortcut must finish without error.</translation>
    </message>
    <message>
        <source>C&apos;est l&apos;outil lui-même qui valide.</source>
        <translation>The tool itself validates.</translation>
    </message>
    <message>
        <source>Le temps doit s&apos;écouler jusqu&apos;au bout, impossible d&apos;avancer.</source>
        <translation>The time must run to the end, no skipping ahead.</translation>
    </message>
    <message>
        <source>Indique un nombre de mots.</source>
        <translation>Enter a number of words.</translation>
    </message>
    <message>
        <source>Ajoute au moins une case.</source>
        <translation>Add at least one box.</translation>
    </message>
    <message>
        <source>Choisis une app.</source>
        <translation>Choose an app.</translation>
    </message>
    <message>
        <source>Un terminal ou un éditeur de scripts ne peut pas servir d&apos;étape.</source>
        <translation>A terminal or a script editor cannot be used as a step.</translation>
    </message>
    <message>
        <source>Ajoute l&apos;adresse du site.</source>
        <translation>Add the site’s address.</translation>
    </message>
    <message>
        <source>Choisis un raccourci.</source>
        <translation>Choose a shortcut.</translation>
    </message>
    <message>
        <source>Choisis l&apos;app ou la page où tu fais l&apos;action.</source>
        <translation>Choose the app or page where you do the action.</translation>
    </message>
    <message>
        <source>Choisis une durée de 1 à 60 min.</source>
        <translation>Choose a duration from 1 to 60 min.</translation>
    </message>
    <message>
        <source>Ce nom ne peut pas être lancé : ni « / », ni « .. », ni « - » au début, ni caractère de contrôle.</source>
        <translation>This name cannot be run: no “/”, no “..”, no leading “-” and no control character.</translation>
    </message>
</context>
<context>
    <name>StepAnswers</name>
    <message>
        <source>Encore %1 mot.</source>
        <translation>%1 more word.</translation>
    </message>
    <message>
        <source>Encore %1 mots.</source>
        <translation>%1 more words.</translation>
    </message>
    <message>
        <source>Encore %1 ligne à écrire.</source>
        <translation>%1 more line to write.</translation>
    </message>
    <message>
        <source>Encore %1 lignes à écrire.</source>
        <translation>%1 more lines to write.</translation>
    </message>
    <message>
        <source>Encore %1 case à cocher.</source>
        <translation>%1 more box to tick.</translation>
    </message>
    <message>
        <source>Encore %1 cases à cocher.</source>
        <translation>%1 more boxes to tick.</translation>
    </message>
</context>
<context>
    <name>StepCard</name>
    <message>
        <source>Passer cette étape</source>
        <translation>Skip this step</translation>
    </message>
    <message>
        <source>Étape %1 sur %2. %3</source>
        <translation>Step %1 of %2. %3</translation>
    </message>
</context>
<context>
    <name>StepComposer</name>
    <message>
        <source>Contenu</source>
        <translation>Content</translation>
    </message>
    <message>
        <source>Options facultatives</source>
        <translation>Optional settings</translation>
    </message>
    <message>
        <source>Résumé</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Au moins %1 mots</source>
        <translation>At least %1 words</translation>
    </message>
    <message>
        <source>Guide de respiration</source>
        <translation>Breathing guide</translation>
    </message>
    <message>
        <source>Compte à rebours</source>
        <translation>Countdown</translation>
    </message>
    <message>
        <source>Environ %1 min</source>
        <translation>About %1 min</translation>
    </message>
    <message>
        <source>Terminé</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Suivant</source>
        <translation>Next</translation>
    </message>
</context>
<context>
    <name>StepComposerView</name>
    <message>
        <source>Les modifications de cette étape s’enregistrent au fur et à mesure.</source>
        <translation>Changes to this step are saved as you go.</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Précédent</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Suivant</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Apparence de l’étape</source>
        <translation>Step appearance</translation>
    </message>
    <message>
        <source>Organiser cette étape</source>
        <translation>Organise this step</translation>
    </message>
    <message>
        <source>Monter</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>Descendre</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>Dupliquer</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>StepFooter</name>
    <message>
        <source>Éteindre et aller dormir</source>
        <translation>Switch off and go to sleep</translation>
    </message>
    <message>
        <source>Tout est en pause, rien n&apos;est perdu. Fais ton zelmar et reprends l&apos;esprit clair, ou éteins ton ordinateur pour aujourd&apos;hui.</source>
        <translation>Everything is paused, nothing is lost. Do your zelmar and pick up with a clear mind, or turn your computer off for today.</translation>
    </message>
    <message>
        <source>Code de secours</source>
        <translation>Emergency code</translation>
    </message>
    <message>
        <source>Débloquer</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <source>Quitter l&apos;essai</source>
        <translation>Leave the trial</translation>
    </message>
    <message>
        <source>Éteindre l&apos;ordinateur</source>
        <translation>Turn the computer off</translation>
    </message>
    <message>
        <source>Affiche le champ du code de secours</source>
        <translation>Shows the emergency code field</translation>
    </message>
    <message>
        <source>Plus de passage de secours ce mois</source>
        <translation>No emergency pass left this month</translation>
    </message>
    <message>
        <source>Code de secours · %1 restant ce mois</source>
        <translation>Emergency code · %1 left this month</translation>
    </message>
    <message>
        <source>Code de secours · %1 restants ce mois</source>
        <translation>Emergency code · %1 left this month</translation>
    </message>
    <message>
        <source>Essai : n&apos;importe quel code termine l&apos;essai.</source>
        <translation>Trial: any code ends the trial.</translation>
    </message>
</context>
<context>
    <name>StepPalette</name>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Rouge</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Jaune</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Vert</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Menthe</source>
        <translation>Mint</translation>
    </message>
    <message>
        <source>Bleu</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Indigo</source>
        <translation>Indigo</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Pink</translation>
    </message>
</context>
<context>
    <name>StepRowsModel</name>
    <message>
        <source>Au moins %1 mots</source>
        <translation>At least %1 words</translation>
    </message>
    <message>
        <source>Aucune</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Adresse invalide</source>
        <translation>Invalid address</translation>
    </message>
    <message>
        <source>Navigateur par défaut</source>
        <translation>Default browser</translation>
    </message>
    <message>
        <source>Durée : %1 min</source>
        <translation>Duration: %1 min</translation>
    </message>
    <message>
        <source>Aucun raccourci ne peut être lancé sur cet ordinateur : le programme « shortcuts » est introuvable. Le matin, cette étape sera remplacée par une écriture.</source>
        <translation>No shortcut can run on this computer: the “shortcuts” program cannot be found. In the morning, this step will be replaced by a writing step.</translation>
    </message>
</context>
<context>
    <name>StepRowsView</name>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Quelle est la seule chose à faire avant midi ?</source>
        <translation>What is the one thing to do before noon?</translation>
    </message>
    <message>
        <source>10 minutes de sport</source>
        <translation>10 minutes of exercise</translation>
    </message>
    <message>
        <source>Case %1</source>
        <translation>Box %1</translation>
    </message>
    <message>
        <source>Supprimer la case %1</source>
        <translation>Delete box %1</translation>
    </message>
    <message>
        <source>Ajouter une case</source>
        <translation>Add a box</translation>
    </message>
    <message>
        <source>App</source>
        <translation>App</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Raccourci</source>
        <translation>Shortcut</translation>
    </message>
    <message>
        <source>Nom exact</source>
        <translation>Exact name</translation>
    </message>
    <message>
        <source>Choisir…</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>App autorisée</source>
        <translation>Allowed app</translation>
    </message>
    <message>
        <source>Page à ouvrir</source>
        <translation>Page to open</translation>
    </message>
    <message>
        <source>facultatif</source>
        <translation>optional</translation>
    </message>
    <message>
        <source>Guide de respiration</source>
        <translation>Breathing guide</translation>
    </message>
    <message>
        <source>Un cercle grandit 4 s (inspire) puis se vide 6 s (expire).</source>
        <translation>A circle grows for 4 s (breathe in) then empties for 6 s (breathe out).</translation>
    </message>
    <message>
        <source>Compte à rebours</source>
        <translation>Countdown</translation>
    </message>
    <message>
        <source>Un simple compte à rebours.</source>
        <translation>A simple countdown.</translation>
    </message>
    <message>
        <source>Mots minimum</source>
        <translation>Minimum words</translation>
    </message>
    <message>
        <source>Navigateur</source>
        <translation>Browser</translation>
    </message>
    <message>
        <source>Démarrer automatiquement</source>
        <translation>Start automatically</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Durée personnalisée</source>
        <translation>Custom duration</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>S&apos;ouvrira : %1</source>
        <translation>Will open: %1</translation>
    </message>
    <message>
        <source>Alterner les questions chaque jour</source>
        <translation>Rotate the questions every day</translation>
    </message>
    <message>
        <source>Une question par ligne</source>
        <translation>One question per line</translation>
    </message>
    <message>
        <source>Jusqu’à 14 questions. La même question reste affichée pendant tout le matin ; le minimum de mots ne change pas. Laisse vide pour garder ta question habituelle.</source>
        <translation>Up to 14 questions. The same question stays shown for the whole morning; the minimum number of words does not change. Leave empty to keep your usual question.</translation>
    </message>
    <message>
        <source>Essayer trois questions de réflexion</source>
        <translation>Try three reflection questions</translation>
    </message>
</context>
<context>
    <name>StepRunner</name>
    <message>
        <source>Cette étape n’est pas encore disponible ici : tu peux la passer.</source>
        <translation>This step is not available here yet: you can skip it.</translation>
    </message>
    <message>
        <source>Cette étape n’est pas encore disponible ici : étape passée.</source>
        <translation>This step is not available here yet: step skipped.</translation>
    </message>
</context>
<context>
    <name>StepSheetHost</name>
    <message>
        <source>Statistiques</source>
        <translation>Statistics</translation>
    </message>
</context>
<context>
    <name>StepStatsSheet</name>
    <message>
        <source>Série actuelle</source>
        <translation>Current streak</translation>
    </message>
    <message>
        <source>Meilleure série</source>
        <translation>Best streak</translation>
    </message>
    <message>
        <source>Total de jours</source>
        <translation>Total days</translation>
    </message>
    <message>
        <source>Sur un an</source>
        <translation>Over a year</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>StepViews</name>
    <message>
        <source>%1 / %2 min</source>
        <translation>%1 / %2 min</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Fait</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>À faire</source>
        <translation>To do</translation>
    </message>
    <message>
        <source>%1 sur %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Pour débloquer : %1 sur %2</source>
        <translation>To unlock: %1 of %2</translation>
    </message>
</context>
<context>
    <name>StepsListRow</name>
    <message>
        <source>Faite</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>En cours</source>
        <translation>In progress</translation>
    </message>
    <message>
        <source>À faire</source>
        <translation>To do</translation>
    </message>
</context>
<context>
    <name>Store</name>
    <message>
        <source>Restauration impossible tant que la clé qui scelle tes données est illisible : rétablis l’accès au dossier «&#xa0;Zelmar Secrets&#xa0;», puis relance Zelmar.</source>
        <translation>Restore not possible while the key that seals your data is unreadable: restore access to the “Zelmar Secrets” folder, then restart Zelmar.</translation>
    </message>
    <message>
        <source>%1 code de secours utilisé</source>
        <translation>%1 emergency code used</translation>
    </message>
</context>
<context>
    <name>StoreFolder</name>
    <message>
        <source>Tes données ne sont pas enregistrées</source>
        <translation>Your data is not saved</translation>
    </message>
    <message>
        <source>il n’existe pas et ne peut pas être créé</source>
        <translation>it does not exist and cannot be created</translation>
    </message>
    <message>
        <source>c’est un lien symbolique</source>
        <translation>it is a symbolic link</translation>
    </message>
    <message>
        <source>ce n’est pas un dossier</source>
        <translation>it is not a folder</translation>
    </message>
    <message>
        <source>il appartient à un autre utilisateur</source>
        <translation>it belongs to another user</translation>
    </message>
    <message>
        <source>Zelmar ne peut pas y écrire</source>
        <translation>Zelmar cannot write there</translation>
    </message>
    <message>
        <source>Zelmar ne peut pas enregistrer tes données dans le dossier %1 : %2.</source>
        <translation>Zelmar cannot save your data in the folder %1: %2.</translation>
    </message>
</context>
<context>
    <name>StreakRing</name>
    <message>
        <source>sur %1</source>
        <translation>of %1</translation>
    </message>
</context>
<context>
    <name>SupportReport</name>
    <message>
        <source>Résumé</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>Résumé indisponible. Relis le rapport technique avant de le partager.</source>
        <translation>Summary unavailable. Read the technical report before sharing it.</translation>
    </message>
    <message>
        <source>Non vérifié</source>
        <translation>Not checked</translation>
    </message>
    <message>
        <source>Activé</source>
        <translation>On</translation>
    </message>
    <message>
        <source>En pause</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>Zelmar du matin</source>
        <translation>Morning zelmar</translation>
    </message>
    <message>
        <source>Historique des connexions</source>
        <translation>Connection history</translation>
    </message>
    <message>
        <source>Enregistrement à réessayer</source>
        <translation>Save to retry</translation>
    </message>
    <message>
        <source>Récupération</source>
        <translation>Recovery</translation>
    </message>
    <message>
        <source>Une saisie interrompue est disponible sur cet ordinateur.</source>
        <translation>An interrupted entry is available on this computer.</translation>
    </message>
    <message>
        <source>Réglages</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Une copie de secours des réglages a été utilisée.</source>
        <translation>A backup copy of the settings was used.</translation>
    </message>
</context>
<context>
    <name>SupportReportActions</name>
    <message>
        <source>Diagnostic copié.</source>
        <translation>Diagnostic copied.</translation>
    </message>
    <message>
        <source>Exporter le diagnostic</source>
        <translation>Export the diagnostic</translation>
    </message>
    <message>
        <source>Fichiers JSON (*.json)</source>
        <translation>JSON files (*.json)</translation>
    </message>
    <message>
        <source>Choisis un autre dossier pour conserver les fichiers originaux de Zelmar.</source>
        <translation>Choose another folder to keep Zelmar’s original files.</translation>
    </message>
    <message>
        <source>Diagnostic enregistré.</source>
        <translation>Diagnostic saved.</translation>
    </message>
    <message>
        <source>Le diagnostic n’a pas pu être enregistré.</source>
        <translation>The diagnostic could not be saved.</translation>
    </message>
</context>
<context>
    <name>SupportReportSheet</name>
    <message>
        <source>Diagnostic à partager</source>
        <translation>Diagnostic to share</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Relis le rapport avant de le copier ou de l’exporter. Il contient des versions, types d’étapes et états de fonctionnement, sans tes écrits, clés, code de secours ou identité.</source>
        <translation>Read the report before copying or exporting it. It holds versions, step types and operating states, without your writings, keys, emergency code or identity.</translation>
    </message>
    <message>
        <source>Résumé du diagnostic</source>
        <translation>Diagnostic summary</translation>
    </message>
    <message>
        <source>Un contrôle réussi ne garantit pas la réception finale. Le fichier partagé contient le rapport technique exact ci-dessous.</source>
        <translation>A successful check does not guarantee final delivery. The shared file holds the exact technical report below.</translation>
    </message>
    <message>
        <source>Voir le rapport technique exact</source>
        <translation>See the exact technical report</translation>
    </message>
    <message>
        <source>Copier le diagnostic</source>
        <translation>Copy the diagnostic</translation>
    </message>
    <message>
        <source>Exporter le diagnostic…</source>
        <translation>Export the diagnostic…</translation>
    </message>
    <message>
        <source>Aucun envoi automatique. Tu choisis ensuite à qui partager ce fichier.</source>
        <translation>No automatic send. You then choose whom to share this file with.</translation>
    </message>
</context>
<context>
    <name>TaskConnections</name>
    <message>
        <source>Connexion interrompue. La demande reste conservée ; réessaie plus tard.</source>
        <translation>Connection interrupted. The request is kept; try again later.</translation>
    </message>
    <message>
        <source>Réception non confirmée. Réessaie avec la même demande.</source>
        <translation>Delivery not confirmed. Try again with the same request.</translation>
    </message>
    <message>
        <source>Le journal d’envoi est illisible ou ne peut pas être enregistré. Aucun autre envoi : conserve ce fichier pour la récupération.</source>
        <translation>The send log is unreadable or cannot be saved. No further send: keep this file for recovery.</translation>
    </message>
    <message>
        <source>Installe Things 3 sur cet ordinateur, puis réessaie.</source>
        <translation>Install Things 3 on this computer, then try again.</translation>
    </message>
    <message>
        <source>Autorise Rappels avec le bouton prévu dans les réglages du connecteur.</source>
        <translation>Allow Reminders with the button in the connector’s settings.</translation>
    </message>
    <message>
        <source>Cette liste Rappels est indisponible. Choisis une liste accessible ; les anciennes demandes restent liées à leur liste.</source>
        <translation>This Reminders list is unavailable. Choose a list you can reach; old requests stay tied to their list.</translation>
    </message>
    <message>
        <source>Rappels ne confirme pas la lecture. Réessaie ; la même référence évite de recréer le rappel.</source>
        <translation>Reminders does not confirm the read. Try again; the same reference avoids creating the reminder twice.</translation>
    </message>
    <message>
        <source>Cette ligne dépasse 500 caractères. Conserve-la dans ton journal et crée une tâche plus courte dans ton outil.</source>
        <translation>This line is longer than 500 characters. Keep it in your journal and create a shorter task in your tool.</translation>
    </message>
    <message>
        <source>Impossible de conserver les demandes. Aucun nouvel envoi : vérifie l’espace disque.</source>
        <translation>Cannot keep the requests. No new send: check the disk space.</translation>
    </message>
    <message>
        <source>Clé refusée. Remplace-la puis vérifie l’accès.</source>
        <translation>Key refused. Replace it, then check the access.</translation>
    </message>
    <message>
        <source>Limite Todoist atteinte. Réessaie plus tard.</source>
        <translation>Todoist limit reached. Try again later.</translation>
    </message>
    <message>
        <source>Transmis à Things. Vérifie sa présence dans l’app ; la création n’est pas confirmée par Zelmar.</source>
        <translation>Handed to Things. Check that it is in the app; Zelmar does not confirm the creation.</translation>
    </message>
    <message>
        <source>Ouverture de Things non confirmée. Vérifie Things avant de recréer cette tâche.</source>
        <translation>Opening Things not confirmed. Check Things before creating this task again.</translation>
    </message>
</context>
<context>
    <name>TaskConnector</name>
    <message>
        <source>Rappels Apple</source>
        <translation>Apple Reminders</translation>
    </message>
</context>
<context>
    <name>TaskConnectorsModel</name>
    <message>
        <source>Désactivé : aucun nouvel envoi vers Todoist. Active cette option seulement si tu souhaites exporter tes listes.</source>
        <translation>Off: no new send to Todoist. Turn this option on only if you want to export your lists.</translation>
    </message>
    <message>
        <source>Ajoute ta clé personnelle, puis clique sur Vérifier l’accès.</source>
        <translation>Add your personal key, then click Check access.</translation>
    </message>
    <message>
        <source>Une clé est enregistrée. Vérifie son accès avant ton premier envoi ; sa présence seule ne confirme pas qu’elle est encore valide.</source>
        <translation>A key is saved. Check its access before your first send; its presence alone does not confirm that it is still valid.</translation>
    </message>
    <message>
        <source>Things est disponible. Son autorisation URL peut être demandée au premier envoi.</source>
        <translation>Things is available. Its URL authorisation may be asked for at the first send.</translation>
    </message>
    <message>
        <source>Installe Things 3 sur cet ordinateur.</source>
        <translation>Install Things 3 on this computer.</translation>
    </message>
    <message>
        <source>Aucune liste modifiable. Ouvre Rappels, crée ou rejoins une liste que tu peux modifier, puis recharge les listes ici.</source>
        <translation>No list you can edit. Open Reminders, create or join a list you can edit, then reload the lists here.</translation>
    </message>
    <message>
        <source>Choisis la liste destinataire. Aucune tâche n’est créée par ce contrôle.</source>
        <translation>Choose the target list. This check creates no task.</translation>
    </message>
    <message>
        <source>Accès refusé. Rappels n’est pas disponible sur cet ordinateur : aucune liste ne peut être chargée ici.</source>
        <translation>Access refused. Reminders is not available on this computer: no list can be loaded here.</translation>
    </message>
    <message>
        <source>Choisir une liste…</source>
        <translation>Choose a list…</translation>
    </message>
    <message>
        <source>Liste enregistrée — recharger pour vérifier</source>
        <translation>Saved list — reload to check</translation>
    </message>
    <message>
        <source>Pas disponible sur ce système : Rappels n’existe pas ici, aucune tâche n’y est créée. Ton réglage reste dans le fichier de réglages.</source>
        <translation>Not available on this system: Reminders does not exist here, no task is created in it. Your setting stays in the settings file.</translation>
    </message>
</context>
<context>
    <name>TaskConnectorsView</name>
    <message>
        <source>Avant le premier envoi</source>
        <translation>Before the first send</translation>
    </message>
    <message>
        <source>Comprendre les envois avant d’activer</source>
        <translation>Understand the sends before turning on</translation>
    </message>
    <message>
        <source>Des exports après ton zelmar, à ton initiative</source>
        <translation>Exports after your zelmar, when you choose</translation>
    </message>
    <message>
        <source>Active uniquement ton outil, prépare une étape « Écrire une liste » avec une ligne fictive dans ton zelmar du matin, puis termine ce zelmar. Tu peux choisir les autres zelmars dans leur aperçu ci-dessous. Vérifie la tâche dans ton outil avant de retirer uniquement cet exemple.</source>
        <translation>Turn on only your tool, prepare a “Write a list” step with a fictional line in your morning zelmar, then finish that zelmar. You can choose the other zelmars in their preview below. Check the task in your tool before removing only this example.</translation>
    </message>
    <message>
        <source>L’essai du verrou, les passages de secours et les blocages de nuit n’envoient aucune tâche. Les autres zelmars nécessitent ton choix explicite. Aucun import ni synchronisation bidirectionnelle pour ces trois connecteurs.</source>
        <translation>The lock trial, emergency passes and night blocks send no task. The other zelmars need your explicit choice. No import and no two-way syncing for these three connectors.</translation>
    </message>
    <message>
        <source>Active Todoist et ajoute ta clé. À l’étape Résumé, tu pourras choisir les zelmars à envoyer.</source>
        <translation>Turn Todoist on and add your key. At the Summary step, you can choose the zelmars to send.</translation>
    </message>
    <message>
        <source>Envoyer mes listes vers Todoist</source>
        <translation>Send my lists to Todoist</translation>
    </message>
    <message>
        <source>Clé API personnelle Todoist</source>
        <translation>Personal Todoist API key</translation>
    </message>
    <message>
        <source>Colle ta clé ici</source>
        <translation>Paste your key here</translation>
    </message>
    <message>
        <source>Coller la clé</source>
        <translation>Paste the key</translation>
    </message>
    <message>
        <source>Trouver ma clé dans Todoist</source>
        <translation>Find my key in Todoist</translation>
    </message>
    <message>
        <source>Vérifier l’accès</source>
        <translation>Check access</translation>
    </message>
    <message>
        <source>Chaque ligne des étapes « Écrire une liste » devient une tâche dans la destination choisie pour ce zelmar, datée du jour du zelmar. Clé conservée avec les autres secrets dans le trousseau. Aucun import ni synchronisation des tâches terminées.</source>
        <translation>Each line of the “Write a list” steps becomes a task in the destination chosen for this zelmar, dated on the zelmar’s day. The key is kept with the other secrets in the keyring. No import, and no syncing of finished tasks.</translation>
    </message>
    <message>
        <source>Envoyer mes listes vers Things 3</source>
        <translation>Send my lists to Things 3</translation>
    </message>
    <message>
        <source>Vérifier la présence de Things</source>
        <translation>Check that Things is installed</translation>
    </message>
    <message>
        <source>Après le premier envoi, ouvre Things et vérifie la tâche dans Aujourd’hui. Si la transmission reste incertaine, vérifie d’abord dans Things avant de recréer une tâche.</source>
        <translation>After the first send, open Things and check the task in Today. If the handover stays uncertain, check in Things first before creating a task again.</translation>
    </message>
    <message>
        <source>Nécessite Things 3 sur cet ordinateur. Chaque ligne devient une tâche pour le jour du zelmar. La transmission est indiquée séparément d’une création confirmée ; aucun renvoi automatique d’une transmission incertaine.</source>
        <translation>Needs Things 3 on this computer. Each line becomes a task for the zelmar’s day. A handover is shown apart from a confirmed creation; an uncertain handover is never sent again automatically.</translation>
    </message>
    <message>
        <source>Envoyer mes listes vers Rappels</source>
        <translation>Send my lists to Reminders</translation>
    </message>
    <message>
        <source>Liste destinataire</source>
        <translation>Target list</translation>
    </message>
    <message>
        <source>Chargement des listes…</source>
        <translation>Loading the lists…</translation>
    </message>
    <message>
        <source>Autoriser et charger mes listes Rappels</source>
        <translation>Allow and load my Reminders lists</translation>
    </message>
    <message>
        <source>Charge les listes puis choisis une destination avant de terminer ton zelmar.</source>
        <translation>Load the lists, then choose a destination before finishing your zelmar.</translation>
    </message>
    <message>
        <source>Les priorités sont créées puis relues dans la liste choisie. La synchronisation vers un autre appareil dépend de tes réglages. Le passage de secours n’exporte aucune tâche.</source>
        <translation>The priorities are created, then read back in the chosen list. Syncing to another device depends on your settings. The emergency pass exports no task.</translation>
    </message>
    <message>
        <source>Connexions de tâches par zelmar</source>
        <translation>Task connections per zelmar</translation>
    </message>
    <message>
        <source>Choisir les zelmars et leurs destinations</source>
        <translation>Choose the zelmars and their destinations</translation>
    </message>
    <message>
        <source>Envois vers mes outils</source>
        <translation>Sends to my tools</translation>
    </message>
    <message>
        <source>État général des envois</source>
        <translation>Overall status of the sends</translation>
    </message>
    <message>
        <source>Réessayer les demandes sélectionnées</source>
        <translation>Retry the selected requests</translation>
    </message>
    <message>
        <source>Afficher tout l’historique</source>
        <translation>Show the whole history</translation>
    </message>
</context>
<context>
    <name>TaskDeliveryHistory</name>
    <message>
        <source>Zelmar supprimé</source>
        <translation>Deleted zelmar</translation>
    </message>
    <message>
        <source>Destination choisie</source>
        <translation>Chosen destination</translation>
    </message>
    <message>
        <source>Destination par défaut</source>
        <translation>Default destination</translation>
    </message>
    <message>
        <source>Tout l’historique est affiché. Les créations confirmées et transmissions Things ne sont jamais renvoyées.</source>
        <translation>The whole history is shown. Confirmed creations and Things handovers are never sent again.</translation>
    </message>
    <message>
        <source>Les 30 dernières demandes sont affichées. Les créations confirmées et transmissions Things ne sont jamais renvoyées.</source>
        <translation>The last 30 requests are shown. Confirmed creations and Things handovers are never sent again.</translation>
    </message>
    <message>
        <source>Création confirmée</source>
        <translation>Creation confirmed</translation>
    </message>
    <message>
        <source>Transmission à vérifier dans Things</source>
        <translation>Handover to check in Things</translation>
    </message>
    <message>
        <source>Conservée sur cet ordinateur</source>
        <translation>Kept on this computer</translation>
    </message>
    <message>
        <source>Envoi en cours. Tu peux couper un connecteur pour arrêter les demandes suivantes ; un envoi déjà parti peut encore aboutir. Les destinations attendent la fin du lot.</source>
        <translation>Sending. You can switch a connector off to stop the next requests; a send already on its way may still succeed. The destinations wait for the end of the batch.</translation>
    </message>
    <message>
        <source>Journal d’envoi illisible. Aucun envoi automatique ; conserve ce fichier pour la récupération.</source>
        <translation>Send log unreadable. No automatic send; keep this file for recovery.</translation>
    </message>
    <message>
        <source>Aucun envoi pour ces trois connecteurs. Active uniquement les outils que tu souhaites recevoir après ton prochain zelmar.</source>
        <translation>No send for these three connectors. Turn on only the tools you want to send to after your next zelmar.</translation>
    </message>
    <message>
        <source>Aucun envoi enregistré pour cet outil.</source>
        <translation>No send recorded for this tool.</translation>
    </message>
    <message>
        <source>Zelmar supprimé ou destination modifiée : aucun reroutage. Vérifie l’ancien outil avant de recréer manuellement cette tâche dans la destination voulue.</source>
        <translation>Zelmar deleted or destination changed: no rerouting. Check the old tool before creating this task again by hand in the destination you want.</translation>
    </message>
    <message>
        <source>Envoi suspendu : configure puis active ce connecteur pour pouvoir sélectionner la demande.</source>
        <translation>Send suspended: set up and turn on this connector to be able to select the request.</translation>
    </message>
    <message>
        <source>Demandes sélectionnées pour cet envoi : %1</source>
        <translation>Requests selected for this send: %1</translation>
    </message>
</context>
<context>
    <name>TaskDeliveryPreviewSheet</name>
    <message>
        <source>Avant de renvoyer ces demandes</source>
        <translation>Before sending these requests again</translation>
    </message>
    <message>
        <source>Voici les titres et destinations réellement conservés sur cet ordinateur. Aucun envoi ne part avant ta confirmation. Un envoi déjà transmis à Things ou confirmé n’est pas rejoué.</source>
        <translation>Here are the titles and destinations actually kept on this computer. Nothing is sent before you confirm. A send already handed to Things or confirmed is not replayed.</translation>
    </message>
    <message>
        <source>Cette demande n’est plus autorisée avec les réglages actuels : elle restera conservée.</source>
        <translation>This request is no longer allowed with the current settings: it will stay kept.</translation>
    </message>
    <message>
        <source>Seules les demandes encore autorisées, pour la même destination, pourront partir. Les suivantes restent retenues si tu changes les réglages pendant le lot ; une requête déjà partie peut aboutir.</source>
        <translation>Only the requests still allowed, for the same destination, can go. The following ones are held back if you change the settings during the batch; a request already on its way may succeed.</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Confirmer l’envoi</source>
        <translation>Confirm sending</translation>
    </message>
</context>
<context>
    <name>TaskRoutePreviewSheet</name>
    <message>
        <source>Aperçu des envois de ce zelmar</source>
        <translation>Preview of this zelmar’s sends</translation>
    </message>
    <message>
        <source>Après une réalisation complète, chaque ligne non vide des étapes « Écrire une liste » devient une tâche datée du jour d’ouverture du zelmar. Tes textes libres et cases cochées ne sont pas exportés. L’essai, le secours et les blocages de nuit n’envoient rien.</source>
        <translation>After a full completion, each non-empty line of the “Write a list” steps becomes a task dated on the day the zelmar opened. Your free texts and ticked boxes are not exported. The trial, emergency passes and night blocks send nothing.</translation>
    </message>
    <message>
        <source>Les réponses saisies dans cette liste seront les titres des tâches. Les exemples ci-dessous ne sont pas des réponses enregistrées.</source>
        <translation>The answers typed in this list will be the tasks’ titles. The examples below are not saved answers.</translation>
    </message>
    <message>
        <source>Ce zelmar n’a aucune étape « Écrire une liste » : aucune tâche ne sera créée.</source>
        <translation>This zelmar has no “Write a list” step: no task will be created.</translation>
    </message>
    <message>
        <source>Aucun service choisi : les listes de ce zelmar restent sur cet ordinateur.</source>
        <translation>No service chosen: this zelmar’s lists stay on this computer.</translation>
    </message>
    <message>
        <source>Les anciennes demandes gardent leur destination d’origine. Un changement ne les réaffecte pas. Obsidian, Notes, LifeOS et Webhook restent limités au zelmar Matin.</source>
        <translation>Old requests keep their original destination. A change does not reassign them. Obsidian, Notes, LifeOS and Webhook stay limited to the Morning zelmar.</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Confirmer ces choix pour ce zelmar</source>
        <translation>Confirm these choices for this zelmar</translation>
    </message>
</context>
<context>
    <name>TaskRoutesEditor</name>
    <message>
        <source>Choisis chaque zelmar et ses destinations. L’activation globale de l’étape Configurer reste prioritaire. Les blocs de nuit n’exportent jamais.</source>
        <translation>Choose each zelmar and its destinations. The global switch of the Set up step takes precedence. Night blocks never export.</translation>
    </message>
    <message>
        <source>Zelmar à connecter</source>
        <translation>Zelmar to connect</translation>
    </message>
    <message>
        <source>Destinations et choix par zelmar figés pendant l’engagement. Tu peux toujours couper un service avec son interrupteur global.</source>
        <translation>Destinations and per-zelmar choices are frozen during the commitment. You can always switch a service off with its global switch.</translation>
    </message>
    <message>
        <source>Exporter les listes de ce zelmar vers Todoist</source>
        <translation>Export this zelmar’s lists to Todoist</translation>
    </message>
    <message>
        <source>Todoist est coupé globalement : reviens à l’étape Configurer pour l’activer avant un envoi.</source>
        <translation>Todoist is switched off globally: go back to the Set up step to turn it on before a send.</translation>
    </message>
    <message>
        <source>Projet Todoist</source>
        <translation>Todoist project</translation>
    </message>
    <message>
        <source>Chargement des projets…</source>
        <translation>Loading the projects…</translation>
    </message>
    <message>
        <source>Charger mes projets Todoist</source>
        <translation>Load my Todoist projects</translation>
    </message>
    <message>
        <source>Exporter les listes de ce zelmar vers Things 3</source>
        <translation>Export this zelmar’s lists to Things 3</translation>
    </message>
    <message>
        <source>Lien ou ID du projet ou de la zone Things — facultatif</source>
        <translation>Link or ID of the Things project or area — optional</translation>
    </message>
    <message>
        <source>Laisse vide pour la destination habituelle. Dans Things, fais un clic droit sur ton projet ou ta zone, puis Partager › Copier le lien. Colle le lien complet ici : Zelmar en extrait l’identifiant localement, sans ouvrir Things ni vérifier la destination.</source>
        <translation>Leave empty for the usual destination. In Things, right-click your project or area, then Share › Copy Link. Paste the whole link here: Zelmar takes the ID out of it locally, without opening Things or checking the destination.</translation>
    </message>
    <message>
        <source>Colle le lien d’un projet ou d’une zone Things, ou son identifiant seul. Les listes Aujourd’hui et Boîte de réception ne sont pas des projets.</source>
        <translation>Paste the link of a Things project or area, or its ID alone. The Today and Inbox lists are not projects.</translation>
    </message>
    <message>
        <source>Things 3 est coupé globalement : aucun envoi pour le moment.</source>
        <translation>Things 3 is switched off globally: no send for now.</translation>
    </message>
    <message>
        <source>Exporter les listes de ce zelmar vers Rappels</source>
        <translation>Export this zelmar’s lists to Reminders</translation>
    </message>
    <message>
        <source>Liste Rappels pour ce zelmar</source>
        <translation>Reminders list for this zelmar</translation>
    </message>
    <message>
        <source>Rappels est coupé globalement : aucun envoi pour le moment.</source>
        <translation>Reminders is switched off globally: no send for now.</translation>
    </message>
    <message>
        <source>Chargement des listes…</source>
        <translation>Loading the lists…</translation>
    </message>
    <message>
        <source>Autoriser et charger mes listes Rappels</source>
        <translation>Allow and load my Reminders lists</translation>
    </message>
    <message>
        <source>Voir l’aperçu avant d’enregistrer</source>
        <translation>See the preview before saving</translation>
    </message>
    <message>
        <source>Modifications non confirmées : l’aperçu doit être validé pour changer les envois de ce zelmar.</source>
        <translation>Changes not confirmed: the preview must be confirmed to change this zelmar’s sends.</translation>
    </message>
    <message>
        <source>Choix enregistré pour ce zelmar. Aucun envoi déclenché par ce réglage.</source>
        <translation>Choice saved for this zelmar. This setting triggers no send.</translation>
    </message>
</context>
<context>
    <name>TaskRoutesModel</name>
    <message>
        <source>Boîte de réception Todoist</source>
        <translation>Todoist Inbox</translation>
    </message>
    <message>
        <source>Choisir une liste…</source>
        <translation>Choose a list…</translation>
    </message>
    <message>
        <source>Liste enregistrée — recharger pour vérifier</source>
        <translation>Saved list — reload to check</translation>
    </message>
    <message>
        <source>Liste partielle : la limite de lecture a été atteinte. Tu peux garder la boîte de réception ou choisir un projet affiché.</source>
        <translation>Partial list: the reading limit was reached. You can keep the Inbox or choose one of the projects shown.</translation>
    </message>
    <message>
        <source>Projets chargés en lecture seule. Aucune tâche créée.</source>
        <translation>Projects loaded read-only. No task created.</translation>
    </message>
    <message>
        <source>Aucune liste modifiable. Crée une liste dans Rappels puis recharge ici.</source>
        <translation>No list you can edit. Create a list in Reminders, then reload here.</translation>
    </message>
    <message>
        <source>Choisis une liste. Aucune tâche créée.</source>
        <translation>Choose a list. No task created.</translation>
    </message>
    <message>
        <source>Rappels n’est pas disponible sur cet ordinateur : aucune liste ne peut être chargée ici.</source>
        <translation>Reminders is not available on this computer: no list can be loaded here.</translation>
    </message>
    <message>
        <source>Zelmar indisponible</source>
        <translation>Zelmar unavailable</translation>
    </message>
    <message>
        <source>coupé globalement</source>
        <translation>switched off globally</translation>
    </message>
    <message>
        <source>Destination par défaut</source>
        <translation>Default destination</translation>
    </message>
    <message>
        <source>L’enregistrement est indisponible dans cet aperçu.</source>
        <translation>Saving is unavailable in this preview.</translation>
    </message>
    <message>
        <source>Ces choix n’ont pas pu être enregistrés. Ils restent dans cet aperçu : vérifie le dossier et le trousseau, puis réessaie.</source>
        <translation>These choices could not be saved. They stay in this preview: check the folder and the keyring, then try again.</translation>
    </message>
</context>
<context>
    <name>TemplateApplication</name>
    <message>
        <source>Les étapes iront dans « %1 ».</source>
        <translation>The steps will go into “%1”.</translation>
    </message>
    <message>
        <source>Utiliser ce modèle ?</source>
        <translation>Use this template?</translation>
    </message>
    <message>
        <source>Ce zelmar a déjà des étapes.</source>
        <translation>This zelmar already has steps.</translation>
    </message>
    <message>
        <source>Remplacer mon zelmar</source>
        <translation>Replace my zelmar</translation>
    </message>
    <message>
        <source>Ajouter à la suite</source>
        <translation>Add after</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 étapes · environ %2 min</source>
        <translation>%1 steps · about %2 min</translation>
    </message>
    <message>
        <source>1 étape · environ %1 min</source>
        <translation>1 step · about %1 min</translation>
    </message>
</context>
<context>
    <name>TemplatesModel</name>
    <message>
        <source>Modèles</source>
        <translation>Templates</translation>
    </message>
    <message>
        <source>Choisir un modèle</source>
        <translation>Choose a model</translation>
    </message>
    <message>
        <source>Découvrir</source>
        <translation>Discover</translation>
    </message>
    <message>
        <source>Utiliser</source>
        <translation>Use</translation>
    </message>
    <message>
        <source>Utiliser ce modèle</source>
        <translation>Use this template</translation>
    </message>
</context>
<context>
    <name>TemplatesPage</name>
    <message>
        <source>Essaie un modèle, puis adapte ses étapes à ta journée.</source>
        <translation>Try a template, then adapt its steps to your day.</translation>
    </message>
    <message>
        <source>Choisis d’abord un modèle.</source>
        <translation>First choose a template.</translation>
    </message>
    <message>
        <source>Choisir un modèle</source>
        <translation>Choose a model</translation>
    </message>
    <message>
        <source>Aperçu</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Vérifie le modèle, puis utilise le bouton ci-dessous pour l’appliquer.</source>
        <translation>Check the template, then use the button below to apply it.</translation>
    </message>
</context>
<context>
    <name>TodayCard</name>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
</context>
<context>
    <name>TodayModel</name>
    <message>
        <source>Mon zelmar</source>
        <translation>My zelmar</translation>
    </message>
    <message>
        <source>Se préparer</source>
        <translation>Get ready</translation>
    </message>
    <message>
        <source>Ma journée</source>
        <translation>My day</translation>
    </message>
    <message>
        <source>Mon accompagnement</source>
        <translation>My guidance</translation>
    </message>
    <message>
        <source>Terminer</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Engagé jusqu&apos;au %1</source>
        <translation>Committed until %1</translation>
    </message>
    <message>
        <source>Déverrouillé · se reverrouille à %1</source>
        <translation>Unlocked · locks again at %1</translation>
    </message>
    <message>
        <source>Prochain matin : %1</source>
        <translation>Next morning: %1</translation>
    </message>
    <message>
        <source>Se reverrouille %1 après la fin du zelmar.</source>
        <translation>Locks again %1 after the end of the zelmar.</translation>
    </message>
    <message>
        <source>Débloqué pour le reste de la journée.</source>
        <translation>Unlocked for the rest of the day.</translation>
    </message>
    <message>
        <source>Nouveau fuseau horaire (%1) : ton zelmar le suivra à partir du %2. D&apos;ici là, il garde l&apos;heure de %3.</source>
        <translation>New time zone (%1): your zelmar will follow it from %2. Until then, it keeps the time of %3.</translation>
    </message>
    <message>
        <source>Essai du verrou réussi</source>
        <translation>Lock trial passed</translation>
    </message>
    <message>
        <source>Fais un essai du verrou jusqu&apos;au bout</source>
        <translation>Take a trial of the lock to the end</translation>
    </message>
    <message>
        <source>Code de secours choisi</source>
        <translation>Emergency code chosen</translation>
    </message>
    <message>
        <source>Choisis ton code de secours</source>
        <translation>Choose your emergency code</translation>
    </message>
    <message>
        <source>%1 jour d&apos;affilée</source>
        <translation>%1 day in a row</translation>
    </message>
    <message>
        <source>%1 jours d&apos;affilée</source>
        <translation>%1 days in a row</translation>
    </message>
    <message>
        <source>Jour %1 sur 7</source>
        <translation>Day %1 of 7</translation>
    </message>
    <message>
        <source>Passages de secours restants ce mois : %1 sur %2</source>
        <translation>Emergency passes left this month: %1 of %2</translation>
    </message>
</context>
<context>
    <name>TodayPage</name>
    <message>
        <source>Ton premier matin est fait</source>
        <translation>Your first morning is done</translation>
    </message>
    <message>
        <source>Retrouve tes écrits et choisis si ton zelmar te convient pour demain.</source>
        <translation>Find your writings and decide whether your zelmar suits you for tomorrow.</translation>
    </message>
    <message>
        <source>Relire mes écrits</source>
        <translation>Read my writings</translation>
    </message>
    <message>
        <source>Ajuster mon zelmar</source>
        <translation>Adjust my zelmar</translation>
    </message>
    <message>
        <source>Masquer ce conseil</source>
        <translation>Hide this tip</translation>
    </message>
    <message>
        <source>Préparer mon matin à 7:00</source>
        <translation>Prepare my morning at 7:00</translation>
    </message>
    <message>
        <source>Vérifie le récapitulatif avant de confirmer l’heure et l’activation.</source>
        <translation>Check the summary before confirming the time and turning on.</translation>
    </message>
    <message>
        <source>Pour commencer</source>
        <translation>To start</translation>
    </message>
    <message>
        <source>Essayer le verrou</source>
        <translation>Try the lock</translation>
    </message>
    <message>
        <source>Choisir mon code</source>
        <translation>Choose my code</translation>
    </message>
    <message>
        <source>Zelmars du jour</source>
        <translation>Today’s zelmars</translation>
    </message>
    <message>
        <source>Ton accompagnement commence avec ton premier zelmar.</source>
        <translation>Your guidance starts with your first zelmar.</translation>
    </message>
    <message>
        <source>Ouvrir le guide</source>
        <translation>Open the guide</translation>
    </message>
    <message>
        <source>Voir les réglages adaptés</source>
        <translation>See the suggested settings</translation>
    </message>
    <message>
        <source>Commence par ce qui compte.</source>
        <translation>Start with what matters.</translation>
    </message>
    <message>
        <source>Un moment pour toi. Puis, ta journée.</source>
        <translation>A moment for you. Then, your day.</translation>
    </message>
</context>
<context>
    <name>TodayStatusCard</name>
    <message>
        <source>MON ZELMAR PRINCIPAL</source>
        <translation>MY MAIN ZELMAR</translation>
    </message>
    <message>
        <source>Zelmar activé</source>
        <translation>Zelmar turned on</translation>
    </message>
    <message>
        <source>Requis pour désactiver</source>
        <translation>Required to turn off</translation>
    </message>
    <message>
        <source>Code de secours</source>
        <translation>Emergency code</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Désactiver</source>
        <translation>Turn off</translation>
    </message>
    <message>
        <source>Reverrouiller maintenant</source>
        <translation>Lock again now</translation>
    </message>
    <message>
        <source>Aperçu</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Parcourir les modèles</source>
        <translation>Browse the templates</translation>
    </message>
    <message>
        <source>Ton zelmar n&apos;a encore aucune étape.</source>
        <translation>Your zelmar has no step yet.</translation>
    </message>
    <message>
        <source>Choisir un modèle</source>
        <translation>Choose a model</translation>
    </message>
</context>
<context>
    <name>TodoistAccount</name>
    <message>
        <source>Lecture des projets interrompue. Réessaie ; aucune tâche n’a été créée.</source>
        <translation>Reading the projects was interrupted. Try again; no task was created.</translation>
    </message>
    <message>
        <source>Accès Todoist refusé. Vérifie ta clé avant de recharger les projets.</source>
        <translation>Todoist access refused. Check your key before reloading the projects.</translation>
    </message>
    <message>
        <source>Projets Todoist indisponibles. Réessaie plus tard ; aucune tâche n’a été créée.</source>
        <translation>Todoist projects unavailable. Try again later; no task was created.</translation>
    </message>
    <message>
        <source>Réseau indisponible. Réessaie la vérification plus tard.</source>
        <translation>Network unavailable. Try the check again later.</translation>
    </message>
    <message>
        <source>Accès refusé ou réponse invalide. Vérifie la clé dans Todoist › Paramètres › Intégrations.</source>
        <translation>Access refused or invalid answer. Check the key in Todoist › Settings › Integrations.</translation>
    </message>
    <message>
        <source>Accès autorisé. Aucune tâche créée par cette vérification.</source>
        <translation>Access allowed. No task created by this check.</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Essayer le verrou</source>
        <translation>Try the lock</translation>
    </message>
    <message>
        <source>Quitter Zelmar</source>
        <translation>Quit Zelmar</translation>
    </message>
</context>
<context>
    <name>TrayPanel</name>
    <message>
        <source>%1 jour d&apos;affilée</source>
        <translation>%1 day in a row</translation>
    </message>
    <message>
        <source>%1 jours d&apos;affilée</source>
        <translation>%1 days in a row</translation>
    </message>
    <message>
        <source>Temps d&apos;écran aujourd&apos;hui : %1</source>
        <translation>Screen time today: %1</translation>
    </message>
    <message>
        <source>Ouvrir Zelmar</source>
        <translation>Open Zelmar</translation>
    </message>
    <message>
        <source>Statistiques</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Faire un retour…</source>
        <translation>Send feedback…</translation>
    </message>
    <message>
        <source>Essayer le verrou</source>
        <translation>Try the lock</translation>
    </message>
</context>
<context>
    <name>UnlockPrompt</name>
    <message>
        <source>Empreinte non reconnue : réessaie ou tape ton mot de passe.</source>
        <translation>Fingerprint not recognised: try again or type your password.</translation>
    </message>
    <message>
        <source>Lecture de l&apos;empreinte interrompue (code %1) : clique sur Utiliser l&apos;empreinte ou tape ton mot de passe.</source>
        <translation>Fingerprint reading interrupted (code %1): click Use the fingerprint or type your password.</translation>
    </message>
    <message>
        <source>Lecteur d&apos;empreinte indisponible (écran fermé ?) : tape ton mot de passe.</source>
        <translation>Fingerprint reader unavailable (lid closed?): type your password.</translation>
    </message>
    <message>
        <source>Aucune empreinte enregistrée sur cet ordinateur : tape ton mot de passe.</source>
        <translation>No fingerprint enrolled on this computer: type your password.</translation>
    </message>
    <message>
        <source>Trop d&apos;essais d&apos;empreinte : tape ton mot de passe ici.</source>
        <translation>Too many fingerprint attempts: type your password here.</translation>
    </message>
    <message>
        <source>La lecture de l&apos;empreinte a échoué (code %1) : tape ton mot de passe.</source>
        <translation>Reading the fingerprint failed (code %1): type your password.</translation>
    </message>
    <message>
        <source>Patiente quelques secondes avant de réessayer.</source>
        <translation>Wait a few seconds before trying again.</translation>
    </message>
    <message>
        <source>Mot de passe incorrect.</source>
        <translation>Wrong password.</translation>
    </message>
    <message>
        <source>Le bureau n&apos;a pas laissé Zelmar lire ton empreinte : tape ton mot de passe.</source>
        <translation>The desktop did not let Zelmar read your fingerprint: type your password.</translation>
    </message>
</context>
<context>
    <name>Updates</name>
    <message>
        <source>Mises à jour de Zelmar</source>
        <translation>Zelmar updates</translation>
    </message>
    <message>
        <source>Termine ton zelmar et ton engagement avant de mettre Zelmar à jour.</source>
        <translation>Finish your zelmar and your commitment before updating Zelmar.</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Aucune source de mises à jour n’est réglée pour cette version de Zelmar.</source>
        <translation>No update source is set for this version of Zelmar.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Impossible de vérifier les mises à jour</source>
        <translation>Cannot check for updates</translation>
    </message>
    <message>
        <source>Vérifie ta connexion, puis réessaie.</source>
        <translation>Check your connection, then try again.</translation>
    </message>
    <message>
        <source>Zelmar %1 est disponible</source>
        <translation>Zelmar %1 is available</translation>
    </message>
    <message>
        <source>Tu as la version %1.</source>
        <translation>You have version %1.</translation>
    </message>
    <message>
        <source>Voir la mise à jour</source>
        <translation>See the update</translation>
    </message>
    <message>
        <source>Plus tard</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>Zelmar est à jour</source>
        <translation>Zelmar is up to date</translation>
    </message>
    <message>
        <source>Tu as la dernière version (%1).</source>
        <translation>You have the latest version (%1).</translation>
    </message>
</context>
<context>
    <name>VacationPauses</name>
    <message>
        <source>La fin doit suivre le début.</source>
        <translation>The end must come after the start.</translation>
    </message>
    <message>
        <source>Une pause se déclare au moins 48 heures à l&apos;avance.</source>
        <translation>A pause is declared at least 48 hours ahead.</translation>
    </message>
    <message>
        <source>%1 jours maximum par pause.</source>
        <translation>%1 days at most per pause.</translation>
    </message>
    <message>
        <source>Pause planifiée.</source>
        <translation>Pause planned.</translation>
    </message>
</context>
<context>
    <name>VacationZoneSection</name>
    <message>
        <source>%1 · %2 km</source>
        <translation>%1 · %2 km</translation>
    </message>
    <message>
        <source>Modifier sur la carte…</source>
        <translation>Edit on the map…</translation>
    </message>
    <message>
        <source>Choisir ma zone sur la carte…</source>
        <translation>Choose my zone on the map…</translation>
    </message>
</context>
<context>
    <name>WebhookTestRow</name>
    <message>
        <source>Envoyer un test</source>
        <translation>Send a test</translation>
    </message>
</context>
<context>
    <name>WebhookTester</name>
    <message>
        <source>Envoi…</source>
        <translation>Sending…</translation>
    </message>
    <message>
        <source>Échec de connexion : réessaie plus tard.</source>
        <translation>Connection failed: try again later.</translation>
    </message>
    <message>
        <source>Ce test visait une ancienne adresse ou clé : renvoie-le.</source>
        <translation>This test was for an older address or key: send it again.</translation>
    </message>
</context>
<context>
    <name>WeekCard</name>
    <message>
        <source>Ta semaine</source>
        <translation>Your week</translation>
    </message>
    <message>
        <source>Hier a été raté : ne rate pas deux fois de suite.</source>
        <translation>Yesterday was missed: don’t miss twice in a row.</translation>
    </message>
</context>
<context>
    <name>WeekMarks</name>
    <message>
        <source>%1 : zelmar fait</source>
        <translation>%1: zelmar done</translation>
    </message>
    <message>
        <source>%1 : passage de secours</source>
        <translation>%1: emergency pass</translation>
    </message>
    <message>
        <source>%1 : rien</source>
        <translation>%1: nothing</translation>
    </message>
    <message>
        <source>%1 : manqué</source>
        <translation>%1: missed</translation>
    </message>
    <message>
        <source>Série actuelle : %1 jour. Prochain palier : %2.</source>
        <translation>Current streak: %1 day. Next milestone: %2.</translation>
    </message>
    <message>
        <source>Série actuelle : %1 jours. Prochain palier : %2.</source>
        <translation>Current streak: %1 days. Next milestone: %2.</translation>
    </message>
</context>
<context>
    <name>WeeklyPracticeModel</name>
    <message>
        <source>Zelmars terminés sur les 7 derniers jours</source>
        <translation>Zelmars finished over the last 7 days</translation>
    </message>
    <message>
        <source>Durée habituelle cette semaine</source>
        <translation>Usual duration this week</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Non validée : %1 sur %2 matins terminés</source>
        <translation>Not validated: %1 of %2 mornings finished</translation>
    </message>
    <message>
        <source>Premier zelmar terminé</source>
        <translation>First zelmar finished</translation>
    </message>
    <message>
        <source>Pas encore</source>
        <translation>Not yet</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>J3 à partir du premier zelmar</source>
        <translation>D3 from the first zelmar</translation>
    </message>
    <message>
        <source>J7 à partir du premier zelmar</source>
        <translation>D7 from the first zelmar</translation>
    </message>
    <message>
        <source>Ton engagement est actif. Les ajustements qui allègent le zelmar attendront sa fin.</source>
        <translation>Your commitment is active. Adjustments that lighten the zelmar will wait for its end.</translation>
    </message>
    <message>
        <source>Essaie une semaine avec « %1 » plus courte, puis regarde si tu reviens plus souvent.</source>
        <translation>Try a week with a shorter “%1”, then see whether you come back more often.</translation>
    </message>
    <message>
        <source>Garde ce qui t’aide. Si une question devient répétitive, tu peux en faire alterner plusieurs sans rallonger ton zelmar.</source>
        <translation>Keep what helps you. If a question becomes repetitive, you can rotate several without making your zelmar longer.</translation>
    </message>
    <message>
        <source>Le premier objectif : terminer une étape qui compte pour toi.</source>
        <translation>The first goal: finish one step that matters to you.</translation>
    </message>
    <message>
        <source>%1 mots minimum</source>
        <translation>%1 words minimum</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutes</translation>
    </message>
    <message>
        <source>%1 matins terminés · %2 passages de secours</source>
        <translation>%1 mornings finished · %2 emergency passes</translation>
    </message>
    <message>
        <source>Avant : sept jours complets</source>
        <translation>Before: seven full days</translation>
    </message>
    <message>
        <source>Après : %1 jours complets observés sur 7</source>
        <translation>After: %1 full days observed out of 7</translation>
    </message>
    <message>
        <source>La restauration attend la fin de ton engagement.</source>
        <translation>Restoring waits for the end of your commitment.</translation>
    </message>
    <message>
        <source>Cette étape a changé depuis. Relis tes réglages avant de choisir un nouvel ajustement.</source>
        <translation>This step has changed since. Review your settings before choosing a new adjustment.</translation>
    </message>
    <message>
        <source>%1 min en général (prévu %2)</source>
        <translation>%1 min usually (planned %2)</translation>
    </message>
    <message>
        <source>« %1 » est passée %2 fois sur %3.</source>
        <translation>“%1” was skipped %2 times out of %3.</translation>
    </message>
    <message>
        <source>Relis les étapes souvent laissées de côté et, si utile, prévisualise un seul ajustement pour les prochains matins.</source>
        <translation>Review the steps often left aside and, if useful, preview a single adjustment for the next mornings.</translation>
    </message>
    <message>
        <source>Encore peu de matins observés : le bilan reste indicatif. Aucun ajustement n’est appliqué automatiquement.</source>
        <translation>Still few mornings observed: the review is only a hint. No adjustment is applied automatically.</translation>
    </message>
    <message>
        <source>Je préfère ne pas répondre</source>
        <translation>I would rather not answer</translation>
    </message>
    <message>
        <source>Je veux continuer</source>
        <translation>I want to continue</translation>
    </message>
    <message>
        <source>J’ai besoin d’ajuster mon zelmar</source>
        <translation>I need to adjust my zelmar</translation>
    </message>
    <message>
        <source>Je préfère arrêter</source>
        <translation>I would rather stop</translation>
    </message>
    <message>
        <source>Il ne m’a pas gêné</source>
        <translation>It did not bother me</translation>
    </message>
    <message>
        <source>Le zelmar est trop long</source>
        <translation>The zelmar is too long</translation>
    </message>
    <message>
        <source>Les questions sont répétitives</source>
        <translation>The questions are repetitive</translation>
    </message>
    <message>
        <source>L’horaire me gêne</source>
        <translation>The schedule bothers me</translation>
    </message>
    <message>
        <source>J’ai rencontré un problème technique</source>
        <translation>I ran into a technical problem</translation>
    </message>
    <message>
        <source>Un autre moment</source>
        <translation>Another moment</translation>
    </message>
    <message>
        <source>Tu peux raccourcir une étape ou changer sa question. Commence par un seul ajustement pour voir ce qui t’aide.</source>
        <translation>You can shorten a step or change its question. Start with a single adjustment to see what helps you.</translation>
    </message>
    <message>
        <source>Choisis une heure qui correspond à ton ouverture de l&apos;ordinateur et vérifie les jours prévus.</source>
        <translation>Choose a time that matches when you open the computer and check the planned days.</translation>
    </message>
    <message>
        <source>Commence par le guide pour vérifier le démarrage et les autorisations. Tu peux ensuite décrire le problème, sans partager tes clés ni tes écrits.</source>
        <translation>Start with the guide to check the start-up and the permissions. You can then describe the problem, without sharing your keys or your writings.</translation>
    </message>
    <message>
        <source>Ton engagement reste actif : ce choix ne le termine pas. Consulte sa date de fin et les règles conservées avant de préparer la suite.</source>
        <translation>Your commitment stays active: this choice does not end it. Look at its end date and the rules kept before preparing what comes next.</translation>
    </message>
    <message>
        <source>Ce choix n’a pas désactivé Zelmar. Dans Aujourd’hui, utilise l’interrupteur du zelmar pour le mettre en pause ; tes écrits restent conservés.</source>
        <translation>This choice did not turn Zelmar off. In Today, use the zelmar’s switch to pause it; your writings stay kept.</translation>
    </message>
    <message>
        <source>Revoir mon zelmar</source>
        <translation>Review my zelmar</translation>
    </message>
    <message>
        <source>Modifier mon horaire</source>
        <translation>Change my schedule</translation>
    </message>
    <message>
        <source>Consulter le guide</source>
        <translation>Look at the guide</translation>
    </message>
    <message>
        <source>Voir mon engagement</source>
        <translation>See my commitment</translation>
    </message>
    <message>
        <source>Ouvrir Aujourd’hui pour mettre en pause</source>
        <translation>Open Today to pause</translation>
    </message>
</context>
<context>
    <name>WeeklyPracticeSection</name>
    <message>
        <source>Tes sept derniers jours</source>
        <translation>Your last seven days</translation>
    </message>
    <message>
        <source>La comparaison se complète au fil des matins, à partir du lendemain du changement.</source>
        <translation>The comparison fills in morning after morning, from the day after the change.</translation>
    </message>
    <message>
        <source>Cette étape ou son horaire a changé depuis l’ajustement. Les chiffres ne représentent plus un seul changement.</source>
        <translation>This step or its schedule has changed since the adjustment. The numbers no longer stand for a single change.</translation>
    </message>
    <message>
        <source>Ta semaine, concrètement</source>
        <translation>Your week, in practice</translation>
    </message>
    <message>
        <source>Les propositions utilisent les sept derniers jours. Une nouvelle étape n’est pas considérée comme ignorée faute d’historique.</source>
        <translation>The proposals use the last seven days. A new step is not counted as ignored for lack of history.</translation>
    </message>
    <message>
        <source>Voir mon engagement</source>
        <translation>See my commitment</translation>
    </message>
    <message>
        <source>Voir le changement proposé</source>
        <translation>See the proposed change</translation>
    </message>
    <message>
        <source>Remplacer ou personnaliser cette étape</source>
        <translation>Replace or personalise this step</translation>
    </message>
    <message>
        <source>Modifier mon horaire</source>
        <translation>Change my schedule</translation>
    </message>
    <message>
        <source>Personnaliser mes questions</source>
        <translation>Personalise my questions</translation>
    </message>
    <message>
        <source>Préparer mon premier matin</source>
        <translation>Prepare my first morning</translation>
    </message>
    <message>
        <source>Ces repères comptent les zelmars terminés, pas les ouvertures de l’app. Un jour encore en cours reste « À venir ». Ils restent sur cet ordinateur, sauf si tu choisis d’envoyer le bilan ci-dessous.</source>
        <translation>These markers count finished zelmars, not app openings. A day still in progress stays “Coming”. They stay on this computer, unless you choose to send the review below.</translation>
    </message>
    <message>
        <source>Ton dernier ajustement</source>
        <translation>Your last adjustment</translation>
    </message>
    <message>
        <source>Tu peux revenir au réglage précédent si cette étape n’a pas été modifiée depuis.</source>
        <translation>You can go back to the previous setting if this step has not been changed since.</translation>
    </message>
    <message>
        <source>Revenir à mon réglage précédent</source>
        <translation>Go back to my previous setting</translation>
    </message>
    <message>
        <source>Réglage précédent restauré.</source>
        <translation>Previous setting restored.</translation>
    </message>
    <message>
        <source>Ton ajustement, avant et après : %1</source>
        <comment>step name</comment>
        <translation>Your adjustment, before and after: %1</translation>
    </message>
    <message>
        <source>Ce sont des observations, pas une preuve de causalité. Les jours de repos et autres changements peuvent influencer les résultats. Aucun réglage n’est modifié automatiquement.</source>
        <translation>These are observations, not proof of cause. Rest days and other changes can influence the results. No setting is changed automatically.</translation>
    </message>
</context>
<context>
    <name>WeeklyReview</name>
    <message>
        <source>délai dépassé</source>
        <translation>timed out</translation>
    </message>
    <message>
        <source>redirection refusée</source>
        <translation>redirect refused</translation>
    </message>
    <message>
        <source>requête impossible</source>
        <translation>request impossible</translation>
    </message>
    <message>
        <source>réponse trop longue</source>
        <translation>answer too long</translation>
    </message>
    <message>
        <source>connexion impossible</source>
        <translation>connection impossible</translation>
    </message>
    <message>
        <source>Tu aides une personne à tenir son zelmar du matin. Tu lis les notes qu&apos;elle a écrites ces derniers jours et tu rédiges, en français et en tutoyant, un bilan court : ce qui revient, ce qui avance, ce qui coince, et une seule suggestion concrète pour la semaine à venir. Pas de titre, pas de liste à rallonge : quelques paragraphes simples.</source>
        <translation>You help a person keep their morning zelmar. You read the notes they wrote over the last few days and you write, in English and in a warm, informal tone, a short review: what keeps coming back, what moves forward, what gets stuck, and a single concrete suggestion for the coming week. No title, no long list: a few simple paragraphs.</translation>
    </message>
    <message>
        <source>Voici mon journal des derniers jours :</source>
        <translation>Here is my journal of the last few days:</translation>
    </message>
    <message>
        <source>Échec : </source>
        <translation>Failed: </translation>
    </message>
    <message>
        <source>Réponse illisible (HTTP %1).</source>
        <translation>Unreadable answer (HTTP %1).</translation>
    </message>
    <message>
        <source>Erreur de l&apos;API : </source>
        <translation>API error: </translation>
    </message>
    <message>
        <source>inconnue</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>Claude n&apos;a pas pu rédiger ce bilan.</source>
        <translation>Claude could not write this review.</translation>
    </message>
    <message>
        <source>Réponse vide.</source>
        <translation>Empty answer.</translation>
    </message>
</context>
<context>
    <name>WeeklyReviewActions</name>
    <message>
        <source>Lecture du journal impossible. Vérifie l’accès au dossier et réessaie.</source>
        <translation>Cannot read the journal. Check access to the folder and try again.</translation>
    </message>
    <message>
        <source>Ton journal est encore vide : fais quelques zelmars d&apos;abord.</source>
        <translation>Your journal is still empty: do a few zelmars first.</translation>
    </message>
    <message>
        <source>Aucun écrit dans les sept derniers jours.</source>
        <translation>No writing in the last seven days.</translation>
    </message>
</context>
<context>
    <name>WeeklySummaryCard</name>
    <message>
        <source>Tes sept derniers jours</source>
        <translation>Your last seven days</translation>
    </message>
    <message>
        <source>Voir mon bilan et donner un retour</source>
        <translation>See my review and give feedback</translation>
    </message>
    <message>
        <source>Mon accompagnement de la semaine</source>
        <translation>My guidance this week</translation>
    </message>
</context>
<context>
    <name>WriteBody</name>
    <message>
        <source>Écris ta réponse, puis valide avec Ctrl et Entrée.</source>
        <translation>Write your answer, then validate with Ctrl and Enter.</translation>
    </message>
    <message>
        <source>Valider  Ctrl+↩</source>
        <translation>Validate  Ctrl+↩</translation>
    </message>
    <message>
        <source>%1 / %2 mots</source>
        <translation>%1 / %2 words</translation>
    </message>
</context>
<context>
    <name>ZoneEditor</name>
    <message>
        <source>Point choisi</source>
        <translation>Chosen point</translation>
    </message>
    <message>
        <source>Ma position</source>
        <translation>My position</translation>
    </message>
    <message>
        <source>Lieu introuvable, essaie une autre écriture.</source>
        <translation>Place not found, try another spelling.</translation>
    </message>
</context>
<context>
    <name>ZoneMapSheet</name>
    <message>
        <source>Ma zone</source>
        <translation>My zone</translation>
    </message>
    <message>
        <source>Hors de ce cercle, Zelmar passe en mode vacances : pas de verrou le matin.</source>
        <translation>Outside this circle, Zelmar switches to vacation mode: no lock in the morning.</translation>
    </message>
    <message>
        <source>Ville ou adresse</source>
        <translation>City or address</translation>
    </message>
    <message>
        <source>Ma position</source>
        <translation>My position</translation>
    </message>
    <message>
        <source>Rayon</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Clique sur la carte pour déplacer le centre.</source>
        <translation>Click on the map to move the centre.</translation>
    </message>
    <message>
        <source>Engagement en cours : une nouvelle zone compte après 48 heures.</source>
        <translation>Commitment in progress: a new zone counts after 48 hours.</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Enregistrer la zone</source>
        <translation>Save the zone</translation>
    </message>
    <message>
        <source>Ton ordinateur</source>
        <translation>Your computer</translation>
    </message>
    <message>
        <source>%1 km</source>
        <translation>%1 km</translation>
    </message>
</context>
<context>
    <name>ZoneStatus</name>
    <message>
        <source>Position en cours de lecture…</source>
        <translation>Reading the position…</translation>
    </message>
    <message>
        <source>Ton ordinateur est à %1 km : mode vacances.</source>
        <translation>Your computer is %1 km away: vacation mode.</translation>
    </message>
    <message>
        <source>Ton ordinateur est à %1 km : le zelmar s&apos;applique.</source>
        <translation>Your computer is %1 km away: the zelmar applies.</translation>
    </message>
</context>
</TS>
