/*
 * Carries out parsed addresses against the lock control and the main model. The first four kinds
 * go to the lock control alone. The other two prepare the main model first and then ask for the
 * window, so it comes up with its content already set. While a lock is up the model still changes,
 * but the window is not asked for.
 */
#include "app/shell/AddressHandler.h"

#include <algorithm>

#include <QCoreApplication>

#include "app/viewmodels/lock/LockControl.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/StoredInt.h"
#include "core/model/Config.h"
#include "core/model/Plan.h"
#include "core/model/RitualTemplate.h"
#include "core/shell/Page.h"

AddressHandler::AddressHandler(Services services)
    : m_services(std::move(services))
{}

void AddressHandler::open(const QStringList& addresses)
{
    for (const QString& address : addresses) {
        open(address);
    }
}

void AddressHandler::open(const QString& address)
{
    if (const std::optional<AddressRequest> request = Address::parse(address)) {
        handle(*request);
    }
}

void AddressHandler::handle(const AddressRequest& request)
{
    LockControl& lock = m_services.lock;
    MainModel& model = m_services.mainModel;
    switch (request.kind) {
    case AddressRequest::Kind::done:
        // The key is passed on even when there is none; judging it is left to the lock control.
        lock.handleSignal(request.key);
        return;
    case AddressRequest::Kind::essai:
        lock.lock(true);
        return;
    case AddressRequest::Kind::essaiBlocage:
        lock.lockBlockTrial();
        return;
    case AddressRequest::Kind::finEssai:
        // A real ritual cannot be ended from outside.
        if (lock.isLocked() && lock.isTest()) {
            lock.endTest();
        }
        return;
    case AddressRequest::Kind::apercu: {
        const auto& templates = RitualTemplate::all();
        const auto found = std::find_if(templates.begin(), templates.end(), [&](const RitualTemplate& t) {
            return t.id == request.lastComponent;
        });
        // A known template also switches the page behind the preview. An empty or unknown id falls
        // back to a preview of the user's own steps and look, and leaves the page as it was.
        if (found != templates.end()) {
            model.navigation().setPage(Page::templates);
            model.showPreview(Plan::executionSteps(found->steps()),
                              found->name,
                              LockLook::withBackground(QStringLiteral("traditional")),
                              0);
        } else {
            const Config& config = m_services.config();
            model.showPreview(Plan::executionSteps(config.steps),
                              QCoreApplication::translate("AddressHandler", "Mon zelmar"),
                              config.lockLook.effective(),
                              storedInt(config.requiredSteps));
        }
        showWindowUnlessLocked();
        return;
    }
    case AddressRequest::Kind::ouvrir: {
        // A name that matches no page keeps the current one; the step selections below are still
        // handled.
        if (const std::optional<Page> page = Json::enumFromText<Page>(request.lastComponent)) {
            model.navigation().setPage(*page);
        }
        // Both selections are cleared first, so that an address without "etape" or "icone" does
        // not leave the step of an earlier one selected.
        model.ritualEditor().setStatsStepID(std::nullopt);
        model.ritualEditor().setIconStepID(std::nullopt);
        const std::vector<Step>& steps = m_services.config().steps;
        // The bound and the lookup use the same list, so the index is valid. With three steps,
        // "etape=2" selects steps[1]; "etape=4" selects nothing.
        if (const auto index = Address::stepIndex(request.etape, steps.size())) {
            model.ritualEditor().setStatsStepID(steps[*index].id);
        }
        if (const auto index = Address::stepIndex(request.icone, steps.size())) {
            model.ritualEditor().setIconStepID(steps[*index].id);
        }
        showWindowUnlessLocked();
        return;
    }
    }
}

void AddressHandler::showWindowUnlessLocked()
{
    if (!m_services.lock.isLocked() && m_services.showMainWindow) {
        m_services.showMainWindow();
    }
}
