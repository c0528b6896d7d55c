#pragma once

#include <map>
#include <optional>

#include <QObject>
#include <QString>

#include "core/search/SettingsSearch.h"
#include "core/shell/Page.h"

/// Where the main window stands: the page on show, the settings search and the result it follows, the stage
/// of each page's guided flow and the day chosen in the statistics.
class Navigation final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(std::optional<Page> page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(
        bool searchPresented READ searchPresented WRITE setSearchPresented NOTIFY searchPresentedChanged)
    Q_PROPERTY(std::optional<SettingsSearch::Target> searchTarget READ searchTarget WRITE setSearchTarget
                   NOTIFY searchTargetChanged)
    Q_PROPERTY(
        PageFlowSteps pageFlowSteps READ pageFlowSteps WRITE setPageFlowSteps NOTIFY pageFlowStepsChanged)
    Q_PROPERTY(
        std::optional<QString> selectedDay READ selectedDay WRITE setSelectedDay NOTIFY selectedDayChanged)

public:
    /// Stage of each page's guided flow, by page identifier; a missing key is stage 0.
    using PageFlowSteps = std::map<QString, int>;

    using QObject::QObject;

    const std::optional<Page>& page() const { return m_page; }

    bool searchPresented() const { return m_searchPresented; }

    const std::optional<SettingsSearch::Target>& searchTarget() const { return m_searchTarget; }

    const PageFlowSteps& pageFlowSteps() const { return m_pageFlowSteps; }

    const std::optional<QString>& selectedDay() const { return m_selectedDay; }

    /// The stage of a page's guided flow; 0 until the page writes one.
    int pageFlow(Page page) const;
    void setPageFlow(Page page, int stage);

    void setPage(std::optional<Page> page);
    void setSearchPresented(bool searchPresented);
    void setSearchTarget(std::optional<SettingsSearch::Target> searchTarget);
    void setPageFlowSteps(PageFlowSteps pageFlowSteps);
    void setSelectedDay(std::optional<QString> selectedDay);

signals:
    void pageChanged();
    void searchPresentedChanged();
    void searchTargetChanged();
    void pageFlowStepsChanged();
    void selectedDayChanged();

private:
    std::optional<Page> m_page{Page::today};
    bool m_searchPresented{false};
    std::optional<SettingsSearch::Target> m_searchTarget;
    PageFlowSteps m_pageFlowSteps;
    std::optional<QString> m_selectedDay;
};
