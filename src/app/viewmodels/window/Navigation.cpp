/*
 * Stores where the window stands and announces changes: each setter hands its value to
 * ModelField::assign and emits its signal only when that returns true. Page stages share one map
 * and one signal, which doesn't say which page moved.
 */
#include "app/viewmodels/window/Navigation.h"

#include "app/viewmodels/shared/ModelField.h"

// Looks up with find, so reading an unwritten page adds no entry.
int Navigation::pageFlow(Page page) const
{
    const auto found = m_pageFlowSteps.find(Pages::id(page));
    return found == m_pageFlowSteps.end() ? 0 : found->second;
}

// Edits a copy and passes it to setPageFlowSteps, so the signal is decided in one place.
void Navigation::setPageFlow(Page page, int stage)
{
    PageFlowSteps steps = m_pageFlowSteps;
    steps[Pages::id(page)] = stage;
    setPageFlowSteps(std::move(steps));
}

void Navigation::setPage(std::optional<Page> page)
{
    if (ModelField::assign(m_page, std::move(page))) {
        emit pageChanged();
    }
}

void Navigation::setSearchPresented(bool searchPresented)
{
    if (ModelField::assign(m_searchPresented, std::move(searchPresented))) {
        emit searchPresentedChanged();
    }
}

void Navigation::setSearchTarget(std::optional<SettingsSearch::Target> searchTarget)
{
    if (ModelField::assign(m_searchTarget, std::move(searchTarget))) {
        emit searchTargetChanged();
    }
}

void Navigation::setPageFlowSteps(PageFlowSteps pageFlowSteps)
{
    if (ModelField::assign(m_pageFlowSteps, std::move(pageFlowSteps))) {
        emit pageFlowStepsChanged();
    }
}

void Navigation::setSelectedDay(std::optional<QString> selectedDay)
{
    if (ModelField::assign(m_selectedDay, std::move(selectedDay))) {
        emit selectedDayChanged();
    }
}
