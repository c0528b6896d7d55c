/*
 * Searches the settings' entries and carries a chosen result to the page it names. The panel
 * computes results from the query on demand, and `choose` leaves the target in the navigation
 * state, which the panel shares with the `SearchFollowing` functions. A target with an anchor is
 * consumed by `follow` after scrolling; one without is consumed by `pageShown`, or by `pageLeft`
 * when it leads into the folder editor. The policy can keep targets without an anchor.
 */
#include "app/viewmodels/window/SettingsSearchPanel.h"

#include <QTimer>

#include "app/viewmodels/window/MainModel.h"
#include "app/viewmodels/window/WindowPolicy.h"

namespace {

// Maps page ids to titles in the current language. Built anew for each search, so a change of
// language needs no refresh; entries sharing a page just write the same title again.
SettingsSearch::Titles titles()
{
    SettingsSearch::Titles all;
    for (const SettingsSearch::Entry& entry : SettingsSearch::entries()) {
        all[Pages::id(entry.page)] = Pages::title(entry.page);
    }
    return all;
}

/// Whether `target` names the rituals page and none of its sections: such a result shows every folder opened
/// in the advanced editor, so `pageShown` keeps it until that editor is left ("Revenir au composeur",
/// "Terminer") or the page is.
bool leadsIntoFolderEditor(const SettingsSearch::Target& target)
{
    return !target.anchor && target.page == Pages::id(Page::ritual);
}

}  // namespace

SettingsSearchPanel::SettingsSearchPanel(MainModel& model, QObject* parent)
    : QObject(parent)
    , m_model(model)
{}

void SettingsSearchPanel::setQuery(const QString& query)
{
    if (m_query != query) {
        m_query = query;
        emit queryChanged();
    }
}

std::vector<SettingsSearch::Target> SettingsSearchPanel::results() const
{
    return SettingsSearch::targets(m_query, titles());
}

QString SettingsSearchPanel::label(const SettingsSearch::Target& target)
{
    if (!target.anchor) {
        return target.title;
    }
    // An id that matches no page gives no value, which leaves the part before " › " empty.
    const std::optional<Page> page = Pages::fromId(target.page);
    // The titles of the settings' own sections follow the app's language; services keep their names.
    QString topic = target.title;
    if (*target.anchor == u"settings-backup") {
        topic = tr("Sauvegarde");
    } else if (*target.anchor == u"language") {
        topic = tr("Langue");
    }
    return (page ? Pages::title(*page) : QString()) + QStringLiteral(" › ") + topic;
}

QString SettingsSearchPanel::symbol(const SettingsSearch::Target& target)
{
    const std::optional<Page> page = Pages::fromId(target.page);
    return page ? Pages::symbol(*page) : QStringLiteral("magnifyingglass");
}

SettingsSearch::Target SettingsSearchPanel::guide()
{
    // Has no anchor, so `label` shows its title alone and choosing it only opens the page.
    return {QStringLiteral("guide"), QStringLiteral("guide"), std::nullopt, tr("Guide")};
}

void SettingsSearchPanel::choose(const SettingsSearch::Target& target)
{
    // The target goes first: `WindowModel` reads it when the page changes, and must find this
    // result there instead of an earlier one.
    m_model.navigation().setSearchTarget(target);
    m_model.navigation().setPage(Pages::fromId(target.page));
    m_model.navigation().setSearchPresented(false);
}

void SettingsSearchPanel::chooseFirst()
{
    const std::vector<SettingsSearch::Target> found = results();
    if (!found.empty()) {
        choose(found.front());
    }
}

void SettingsSearchPanel::close()
{
    m_model.navigation().setSearchPresented(false);
}

namespace SearchFollowing {

// The timer is tied to `context`: if that object is destroyed first, the scroll never runs.
// `model` is captured by reference and must outlive it, while the target is copied because the
// stored one may change before the timer fires.
void follow(MainModel& model,
            Page page,
            const WindowPolicy& policy,
            QObject* context,
            std::function<void(const QString& anchor)> scroll)
{
    const std::optional<SettingsSearch::Target>& target = model.navigation().searchTarget();
    if (!target || target->page != Pages::id(page)) {
        return;
    }
    if (!target->anchor) {
        pageShown(model, page, policy);
        return;
    }
    // After the stage change and the new layout; a newer result wins over this one.
    QTimer::singleShot(0, context, [&model, page, copy = *target, scroll = std::move(scroll)] {
        if (model.navigation().searchTarget() != copy || model.navigation().page() != page) {
            return;
        }
        scroll(*copy.anchor);
        // Checked again because `scroll` runs outside code that may have set another result, which
        // must not be erased.
        if (model.navigation().searchTarget() == copy) {
            model.navigation().setSearchTarget(std::nullopt);
        }
    });
}

void pageShown(MainModel& model, Page page, const WindowPolicy& policy)
{
    // A result leading into the folder editor stays pending here; `pageLeft` drops it later.
    const std::optional<SettingsSearch::Target>& target = model.navigation().searchTarget();
    if (policy.keepsSearchTargetWithoutSection() || !target || target->anchor
        || target->page != Pages::id(page) || leadsIntoFolderEditor(*target)) {
        return;
    }
    model.navigation().setSearchTarget(std::nullopt);
}

void pageLeft(MainModel& model, std::optional<Page> page, const WindowPolicy& policy)
{
    // Going to no page also counts as leaving, whereas a move to the result's own page keeps it.
    const std::optional<SettingsSearch::Target>& target = model.navigation().searchTarget();
    if (policy.keepsSearchTargetWithoutSection() || !target || !leadsIntoFolderEditor(*target)
        || (page && target->page == Pages::id(*page))) {
        return;
    }
    model.navigation().setSearchTarget(std::nullopt);
}

}  // namespace SearchFollowing
