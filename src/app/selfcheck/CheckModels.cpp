/*
 * Builds main-window models over this object's paths, clock and preferences, with UTC given in
 * place of the machine's zone.
 */
#include "app/selfcheck/CheckModels.h"

#include "app/viewmodels/window/MainModel.h"

CheckModels::CheckModels(const QString& root)
    : m_paths(Paths::under(root))
{}

std::unique_ptr<MainModel> CheckModels::make(const Config& draft)
{
    MainModel::Services services{m_paths, m_clock, m_preferences, QTimeZone::utc(), QString()};
    services.ignoreEngagementFile = true;
    return std::make_unique<MainModel>(draft, services);
}
