#include "app/viewmodels/window/WindowPolicy.h"

#include "app/viewmodels/shared/SettingsActions.h"
#include "app/viewmodels/shared/SettingsSaveFailure.h"
#include "app/viewmodels/window/DraftSave.h"
#include "app/viewmodels/window/MainModel.h"

namespace {

/// The film layout shows a failed save in its banner and in the ritual editor (the fields `DraftSave`
/// sets), and a page reached again
/// starts its guided flow over.
class FilmWindowPolicy final : public WindowPolicy
{
public:
    bool save(MainModel& model, Store& store, const QDateTime& now) const override
    {
        return DraftSave::saveShowingBanner(model, store, now);
    }

    void didNavigate(MainModel& model, std::optional<Page> page) const override { model.didNavigate(page); }

    void didSelectFolder(MainModel& model) const override { model.didSelectFolder(); }

    void didEditWebhook(MainModel& model) const override
    {
        // A result belongs to the address and key it was sent with; a test still on its way is forgotten
        // too, so that its answer cannot land under an address it never reached.
        model.connections().setWebhookStatus(std::nullopt);
        model.connections().setWebhookRequest(std::nullopt);
    }

    CommitmentConfirmation::Form commitmentConfirmation() const override
    {
        return CommitmentConfirmation::Form::ok;
    }

    ScheduleFreeze::EngagedMorning engagedMorning() const override
    {
        return ScheduleFreeze::EngagedMorning::frozen;
    }

    bool countsUnknownAgentLoaded() const override { return false; }

    bool listsAnomaliesNewestFirst() const override { return false; }

    bool keepsSearchTargetWithoutSection() const override { return false; }

    bool overlapsWebhookTests() const override { return false; }
};

/// The classic layout has no save banner: a failed save shows in the page's notice line, once, and the next
/// save that works takes it away. Its pages are forms without stages, so a change of page forgets only the
/// messages and the folder.
class ClassicWindowPolicy final : public WindowPolicy
{
public:
    bool save(MainModel& model, Store& store, const QDateTime& now) const override
    {
        const QString failure = SettingsSaveFailure::text();
        if (SettingsActions::commit(
                DraftSave::storable(model, store, now), store, model, SettingsActions::DraftAfter::stored)) {
            // A failure said earlier is no longer true.
            if (model.settingsDraft().notice() == failure) {
                model.settingsDraft().setNotice(std::nullopt);
            }
            if (model.ritualEditor().folderMessage() == failure) {
                model.ritualEditor().setFolderMessage(std::nullopt);
            }
            return true;
        }
        model.settingsDraft().setSaveError(std::nullopt);
        model.settingsDraft().setNotice(failure);
        return false;
    }

    void didNavigate(MainModel& model, std::optional<Page> page) const override
    {
        model.settingsDraft().setNotice(std::nullopt);
        model.ritualEditor().setFolderMessage(std::nullopt);
        if (!MainModel::sharesFolder(page)) {
            model.ritualEditor().setFolderID(std::nullopt);
        }
        model.reloadEngagement();
    }

    void didSelectFolder(MainModel& model) const override { static_cast<void>(model); }

    /// The last result stays until the next test replaces it; an answer still on its way is judged against
    /// the stored address and key when it comes.
    void didEditWebhook(MainModel& model) const override { static_cast<void>(model); }

    /// A signature in words rather than "OK".
    CommitmentConfirmation::Form commitmentConfirmation() const override
    {
        return CommitmentConfirmation::Form::signature;
    }

    /// The morning's controls stay open and say that the times stored at the commitment apply.
    ScheduleFreeze::EngagedMorning engagedMorning() const override
    {
        return ScheduleFreeze::EngagedMorning::open;
    }

    bool countsUnknownAgentLoaded() const override { return true; }

    bool listsAnomaliesNewestFirst() const override { return true; }

    /// A form page has no stage to start over at.
    bool keepsSearchTargetWithoutSection() const override { return true; }

    bool overlapsWebhookTests() const override { return true; }
};

}  // namespace

WindowStyle WindowPolicy::styleOf(const Config& config)
{
    return config.appStyle == u"macos" ? WindowStyle::classic : WindowStyle::film;
}

const WindowPolicy& WindowPolicy::current(const MainModel& model)
{
    return of(model.windowStyle().value_or(WindowStyle::film));
}

const WindowPolicy& WindowPolicy::of(WindowStyle style)
{
    static const FilmWindowPolicy film;
    static const ClassicWindowPolicy classic;
    if (style == WindowStyle::classic) {
        return classic;
    }
    return film;
}
