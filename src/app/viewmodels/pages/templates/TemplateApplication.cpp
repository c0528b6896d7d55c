/*
 * Moves the steps of a catalogue template into the ritual chosen in the editor and saves them
 * through the window's draft. use() records the template as pending, then either applies it at
 * once to an empty destination or leaves it pending until the question is answered.
 * applyTemplate() reads that pending id back, so it must be set first. Destinations are looked up
 * in the draft, which lets unsaved folder changes count, and a night block is swapped for the
 * morning ritual at each entry point.
 */
#include "app/viewmodels/pages/templates/TemplateApplication.h"

#include <algorithm>
#include <set>

#include <QCoreApplication>

#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/Dialogs.h"
#include "app/viewmodels/window/DraftSave.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/editor/StepList.h"
#include "core/model/LockLook.h"
#include "core/model/Plan.h"
#include "core/model/RitualFolder.h"
#include "core/policy/Rituals.h"
#include "core/records/RitualLength.h"
#include "core/store/Store.h"

namespace {

// Gives the anonymous helpers and static methods a tr() under the "TemplateApplication"
// translation context, since that class is not a QObject.
class TemplateApplicationTexts
{
    Q_DECLARE_TR_FUNCTIONS(TemplateApplication)
};

// Returns a pointer into the list behind RitualTemplate::all(), or null for an unknown id; the
// caller does not own it.
const RitualTemplate* catalogueTemplate(const QString& id)
{
    const std::vector<RitualTemplate>& all = RitualTemplate::all();
    const auto found =
        std::find_if(all.begin(), all.end(), [&](const RitualTemplate& entry) { return entry.id == id; });
    return found == all.end() ? nullptr : &*found;
}

bool isNightBlock(const Config& draft, const QString& id)
{
    // An unknown folder, or one without a program, counts as no night block, so its id passes
    // through destinationID() unchanged.
    const std::optional<RitualFolder> folder = Rituals::folder(draft, id);
    return folder && folder->program && folder->program->isBlock();
}

}  // namespace

TemplateApplication::TemplateApplication(PageContext& context)
    : m_context(context)
{}

std::vector<RitualTemplate> TemplateApplication::available() const
{
    std::set<QString> installed;
    // The application lookup is optional. Without it the set stays empty and only templates that
    // require no application are offered.
    if (m_context.applications) {
        for (const InstalledApplication& app : m_context.applications()) {
            installed.insert(app.id);
        }
    }
    std::vector<RitualTemplate> offered;
    for (const RitualTemplate& entry : RitualTemplate::all()) {
        if (!entry.requiresApp || installed.count(*entry.requiresApp) > 0) {
            offered.push_back(entry);
        }
    }
    return offered;
}

QString TemplateApplication::destinationID() const
{
    const QString id =
        m_context.model.ritualEditor().folderID().value_or(QLatin1String(RitualFolder::morningID));
    return isNightBlock(m_context.model.settingsDraft().draft(), id) ? QLatin1String(RitualFolder::morningID)
                                                                     : id;
}

QString TemplateApplication::destinationLine(WindowStyle style) const
{
    const Config& draft = m_context.model.settingsDraft().draft();
    const std::optional<RitualFolder> folder = Rituals::folder(draft, destinationID());
    if (!folder || (style == WindowStyle::classic && draft.programs.empty())) {
        return QString();
    }
    return TemplateApplicationTexts::tr("Les étapes iront dans « %1 ».").arg(folder->name);
}

QString TemplateApplication::destinationSymbol() const
{
    const std::optional<RitualFolder> folder =
        Rituals::folder(m_context.model.settingsDraft().draft(), destinationID());
    return folder ? folder->symbol : QString();
}

QString TemplateApplication::stepSummary(const RitualTemplate& entry)
{
    // One build serves both the count and the minutes, so the two figures describe the same steps.
    const std::vector<Step> steps = entry.steps();
    const int minutes = RitualLength::minutes(steps);
    const auto count = static_cast<qint64>(steps.size());
    if (count >= 2) {
        // Each arg() fills the lowest placeholder left: with 3 steps and 7 minutes, %1 becomes 3
        // first, then %2 becomes 7.
        return TemplateApplicationTexts::tr("%1 étapes · environ %2 min").arg(count).arg(minutes);
    }
    return TemplateApplicationTexts::tr("1 étape · environ %1 min").arg(minutes);
}

void TemplateApplication::preview(const RitualTemplate& entry) const
{
    // The stored look, not the draft's: the preview shows the lock as it would come up now.
    const LockLook look = LockLook::forProgram(nullptr, m_context.store.config().lockLook).effective();
    m_context.model.showPreview(Plan::executionSteps(entry.steps()), entry.name, look, 0);
}

void TemplateApplication::use(const RitualTemplate& entry)
{
    MainModel& model = m_context.model;
    const QString id = model.ritualEditor().folderID().value_or(QLatin1String(RitualFolder::morningID));
    // Moves the editor itself off the night block, so the folder it shows matches the destination
    // while the question is open.
    if (isNightBlock(model.settingsDraft().draft(), id)) {
        model.ritualEditor().setFolderID(QLatin1String(RitualFolder::morningID));
    }
    model.sheets().setPendingTemplate(entry.id);
    // Read after the folder switch. When steps exist, nothing more happens here and the pending id
    // stays set for the answer.
    if (StepList::of(model.settingsDraft().draft(), destinationID()).steps().empty()) {
        static_cast<void>(applyTemplate(true));
    }
}

bool TemplateApplication::applyTemplate(bool replace)
{
    MainModel& model = m_context.model;
    const RitualTemplate* entry =
        model.sheets().pendingTemplate() ? catalogueTemplate(*model.sheets().pendingTemplate()) : nullptr;
    if (entry == nullptr) {
        return false;
    }
    // Checked again because the answer may come well after use(), and the editor's folder or the
    // draft may have changed meanwhile.
    const QString current = model.ritualEditor().folderID().value_or(QLatin1String(RitualFolder::morningID));
    if (isNightBlock(model.settingsDraft().draft(), current)) {
        model.ritualEditor().setFolderID(QLatin1String(RitualFolder::morningID));
    }
    // Held in a local so that the folder written to and the folder opened after the save are the
    // same.
    const QString target = destinationID();
    // With 2 steps in the ritual and 3 in the template, replacing gives 3 steps; appending gives
    // 5, the existing ones first.
    std::vector<Step> steps =
        replace ? std::vector<Step>() : StepList::of(model.settingsDraft().draft(), target).steps();
    // steps() builds a new list on each call, so moving out of it leaves the catalogue entry
    // intact.
    for (Step& step : entry->steps()) {
        steps.push_back(std::move(step));
    }
    // Edits a copy, which becomes the draft only when storeInto() accepts the target.
    Config config = model.settingsDraft().draft();
    if (StepList(std::move(steps)).storeInto(config, target)) {
        model.settingsDraft().setDraft(config);
    }
    // saveChange() is not handed the config, so the new steps must already be in the model's
    // draft.
    const bool saved = DraftSave::saveChange(model, m_context.store, m_context.now());
    // Cleared before the result is tested, so a failed save does not leave the question open.
    model.sheets().setPendingTemplate(std::nullopt);
    if (!saved) {
        return false;
    }
    model.ritualEditor().setFolderID(target);
    model.navigation().setPage(Page::ritual);
    return true;
}

void TemplateApplication::cancel()
{
    m_context.model.sheets().setPendingTemplate(std::nullopt);
}

void TemplateApplication::ask(QObject* context, std::function<void()> answered) const
{
    // The callback captures the page context instead of this, as the short-lived
    // TemplateApplication may be gone when the answer arrives. The context itself must outlive the
    // dialog.
    PageContext* pages = &m_context;
    m_context.dialogs.pick(
        Dialogs::Pick{questionTitle(), questionMessage(), {replaceTitle(), appendTitle()}, cancelTitle()},
        context,
        [pages, answered = std::move(answered)](std::optional<int> option) {
            TemplateApplication application(*pages);
            // The indexes follow the order of the titles passed above: 0 replaces, 1 appends. A
            // dismissed dialog gives an empty optional, which equals neither and so cancels.
            if (option == 0 || option == 1) {
                static_cast<void>(application.applyTemplate(option == 0));
            } else {
                application.cancel();
            }
            if (answered) {
                answered();
            }
        });
}

QString TemplateApplication::questionTitle()
{
    return TemplateApplicationTexts::tr("Utiliser ce modèle ?");
}

QString TemplateApplication::questionMessage()
{
    return TemplateApplicationTexts::tr("Ce zelmar a déjà des étapes.");
}

QString TemplateApplication::replaceTitle()
{
    return TemplateApplicationTexts::tr("Remplacer mon zelmar");
}

QString TemplateApplication::appendTitle()
{
    return TemplateApplicationTexts::tr("Ajouter à la suite");
}

QString TemplateApplication::cancelTitle()
{
    return TemplateApplicationTexts::tr("Annuler");
}
