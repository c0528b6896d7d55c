/*
 * Supplies the rows of a step's editor with their values, limits and choices. Each setter goes
 * through `edit`, which reads the step from the binding, changes it, writes it back and emits
 * `changed`; no copy of the step is kept here. Applications and browsers come from the page
 * context, shortcuts from the ritual editor. Applications are asked for at each call, whereas the
 * browser entries are built once and kept.
 */
#include "app/viewmodels/pages/editor/StepRowsModel.h"

#include <algorithm>

#include <QCoreApplication>

#include "app/viewmodels/window/MainModel.h"
#include "core/editor/RotatingQuestions.h"
#include "core/policy/StepRules.h"

StepRowsModel::StepRowsModel(PageContext& context, Binding binding, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_binding(std::move(binding))
{}

// Writes and emits even when the callback altered nothing, as with an item index outside the list.
// Both functions of the binding must be set, since they are called unchecked.
template <typename Change>
void StepRowsModel::edit(Change&& change)
{
    Step step = m_binding.read();
    change(step);
    m_binding.write(step);
    emit changed();
}

void StepRowsModel::setTitle(const QString& title)
{
    edit([&](Step& s) { s.title = title; });
}

void StepRowsModel::setColor(const QString& color)
{
    edit([&](Step& s) { s.color = color; });
}

void StepRowsModel::setPrompt(const QString& prompt)
{
    edit([&](Step& s) { s.prompt = prompt; });
}

void StepRowsModel::setAlternativePrompts(const QString& text)
{
    edit([&](Step& s) { s.alternativePrompts = RotatingQuestions::fromText(text); });
}

// Replaces the alternative questions already there; the main prompt stays.
void StepRowsModel::useReflectionQuestions()
{
    edit([&](Step& s) { s.alternativePrompts = RotatingQuestions::reflection(); });
}

void StepRowsModel::setMinWords(qint64 words)
{
    // 0 becomes 1 and 5000 becomes 1000.
    edit([&](Step& s) { s.minWords = std::clamp(words, wordsRange.first, wordsRange.second); });
}

QString StepRowsModel::minWordsText() const
{
    return tr("Au moins %1 mots").arg(step().minWords);
}

void StepRowsModel::setItem(int index, const QString& text)
{
    edit([&](Step& s) {
        if (index >= 0 && index < s.items.size()) {
            s.items[index] = text;
        }
    });
}

void StepRowsModel::removeItem(int index)
{
    edit([&](Step& s) {
        if (index >= 0 && index < s.items.size()) {
            s.items.removeAt(index);
        }
    });
}

// Adds an empty line for `setItem` to fill: after three items, the new one has index 3.
void StepRowsModel::addItem()
{
    edit([](Step& s) { s.items.append(QString()); });
}

QString StepRowsModel::appLabel() const
{
    const Step s = step();
    if (!s.appName.isEmpty()) {
        return s.appName;
    }
    return s.bundleID.isEmpty() ? tr("Aucune") : s.bundleID;
}

// The id decides, not the name: a step with only an application name counts as having none.
bool StepRowsModel::hasApp() const
{
    return !step().bundleID.isEmpty();
}

std::vector<InstalledApplication> StepRowsModel::applications() const
{
    std::vector<InstalledApplication> apps =
        m_context.applications ? m_context.applications() : std::vector<InstalledApplication>{};
    // Names follow the reader's language here, unlike the browsers, and equal names keep the order
    // the context gave them.
    std::stable_sort(apps.begin(), apps.end(), [](const auto& a, const auto& b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    return apps;
}

namespace {

/// `text` without case and accents, for the application search.
QString foldedApplicationName(const QString& text)
{
    // The decomposition splits an accented letter into its base and a combining mark, and the loop
    // drops the mark: "Éditeur" ends as "editeur". Without it the accent would be part of a single
    // character and could not be removed.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString kept;
    kept.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing) {
            kept.append(c);
        }
    }
    return kept.toCaseFolded();
}

}  // namespace

std::vector<InstalledApplication> StepRowsModel::applications(const QString& query) const
{
    std::vector<InstalledApplication> apps = applications();
    // The query is folded the same way as the names, so " edit" finds "Éditeur".
    const QString needle = foldedApplicationName(query.trimmed());
    if (needle.isEmpty()) {
        return apps;
    }
    std::erase_if(apps, [&](const InstalledApplication& app) {
        return !foldedApplicationName(app.name).contains(needle);
    });
    return apps;
}

void StepRowsModel::chooseApp(const InstalledApplication& app)
{
    if (app.id.isEmpty()) {
        return;
    }
    edit([&](Step& s) {
        // A title typed by hand is kept. So is a name taken from an earlier application: after
        // "Agenda" has become the title, choosing another application leaves it, as it is neither
        // empty nor the kind's label.
        const bool titleFollows = s.title.isEmpty() || s.title == StepKinds::label(s.kind);
        s.bundleID = app.id;
        s.appName = app.name;
        if (titleFollows) {
            s.title = s.appName;
        }
    });
}

// Looks the id up among the applications installed now; the icon is not stored in the step, so it
// is empty once the application is gone.
QString StepRowsModel::appIcon() const
{
    const QString id = step().bundleID;
    if (id.isEmpty() || !m_context.applications) {
        return {};
    }
    for (const InstalledApplication& app : m_context.applications()) {
        if (app.id == id) {
            return app.icon;
        }
    }
    return {};
}

void StepRowsModel::setURL(const QString& url)
{
    edit([&](Step& s) { s.url = url; });
}

std::optional<StepRowsModel::Hint> StepRowsModel::urlHint() const
{
    const QString url = step().url;
    if (url.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<QUrl> resolved = StepRules::pageURL(url);
    if (!resolved) {
        return Hint{false, tr("Adresse invalide")};
    }
    // Shows the resolved address, not the typed text, so any difference between them is visible
    // while typing.
    return Hint{true, resolved->toString()};
}

std::vector<StepRowsModel::Entry> StepRowsModel::browserEntries() const
{
    // Read once: a browser installed later shows after a restart.
    if (!m_browsers) {
        std::vector<InstalledApplication> found =
            m_context.browsers ? m_context.browsers() : std::vector<InstalledApplication>{};
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
            return codePointLess(a.name, b.name);
        });
        // The default browser is always the first entry and carries an empty id, the value
        // `setBrowser` then stores.
        std::vector<Entry> entries{{tr("Navigateur par défaut"), QString()}};
        for (const InstalledApplication& browser : found) {
            entries.push_back({browser.name, browser.id});
        }
        m_browsers = std::move(entries);
    }
    return *m_browsers;
}

void StepRowsModel::setBrowser(const QString& id)
{
    edit([&](Step& s) { s.browserBundleID = id; });
}

bool StepRowsModel::showsBrowser() const
{
    const Step s = step();
    return s.kind == StepKind::openURL || (s.kind == StepKind::signal && !s.url.isEmpty());
}

std::pair<qint64, qint64> StepRowsModel::minutesRange() const
{
    return step().kind == StepKind::timer ? std::pair<qint64, qint64>{1, 60}
                                          : std::pair<qint64, qint64>{1, 120};
}

// The limits depend on the step's kind: 90 becomes 60 for a timer and stays 90 for a page.
void StepRowsModel::setMinutes(qint64 minutes)
{
    const auto [low, high] = minutesRange();
    // The captures `low = low` and `high = high` make ordinary variables of the structured
    // bindings, which not every compiler lets a lambda capture directly.
    edit([&, low = low, high = high](Step& s) { s.minutes = std::clamp(minutes, low, high); });
}

QString StepRowsModel::durationText() const
{
    return tr("Durée : %1 min").arg(step().minutes);
}

QStringList StepRowsModel::shortcutNames() const
{
    return m_context.model.ritualEditor().shortcutNames();
}

void StepRowsModel::setShortcutName(const QString& name)
{
    edit([&](Step& s) { s.shortcutName = name; });
}

// The wording concerns the machine, not the step: it appears whenever the ritual editor reports
// shortcuts missing, whatever name is chosen.
std::optional<QString> StepRowsModel::shortcutsNote() const
{
    if (!m_context.model.ritualEditor().shortcutsMissing()) {
        return std::nullopt;
    }
    return tr("Aucun raccourci ne peut être lancé sur cet ordinateur : le programme « shortcuts » est "
              "introuvable. Le matin, cette étape sera remplacée par une écriture.");
}

void StepRowsModel::setAutoStart(bool on)
{
    edit([&](Step& s) { s.autoStart = on; });
}

void StepRowsModel::setBreathingGuide(bool on)
{
    edit([&](Step& s) { s.breathingGuide = on; });
}

// Composing first makes "é" compare alike whether it was stored as one character or as a letter
// plus an accent. UCS-4 then compares whole code points; UTF-16 units would put characters beyond
// U+FFFF before some lower ones. So "Zoo" (90) comes before "agenda" (97), and "École" (201) after
// both.
bool StepRowsModel::codePointLess(const QString& a, const QString& b)
{
    return a.normalized(QString::NormalizationForm_C).toUcs4()
           < b.normalized(QString::NormalizationForm_C).toUcs4();
}

// Works on its own copy of the list; an empty name would otherwise sort first and show as a blank
// row.
QStringList StepRowsModel::sortedShortcutNames(QStringList names)
{
    names.removeAll(QString());
    std::stable_sort(names.begin(), names.end(), codePointLess);
    return names;
}
