#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "app/viewmodels/pages/PageModel.h"
#include "app/viewmodels/pages/templates/TemplateApplication.h"

class PageFlow;

/// The "Modèles" page in three stages (choose, discover, use) over the templates this machine can run. The
/// page itself changes nothing: its choice lives only while the page is on show, and its preview and use go
/// to the template application shared with the ritual editor.
class TemplatesModel final : public PageModel
{
    Q_OBJECT

public:
    enum Stage
    {
        choose,
        discover,
        apply,
    };

    /// One line of the discover stage.
    struct StepLine
    {
        QString title;
        QString symbol;
    };

    explicit TemplatesModel(PageContext& context, QObject* parent = nullptr);
    ~TemplatesModel() override;

    PageFlow& flow() { return *m_flow; }

    TemplateApplication& application() { return m_application; }

    std::vector<RitualTemplate> templates() const { return m_application.available(); }

    const std::optional<QString>& selectedID() const { return m_selectedID; }

    /// The offered template whose id is the chosen one; nothing when none is chosen or it is no longer
    /// offered.
    std::optional<RitualTemplate> selected() const;
    /// Chooses a template; the stage stays.
    void select(const QString& id);

    /// The chosen template's steps, freshly built, in its order.
    std::vector<StepLine> stepLines() const;
    /// Its estimated length, from another fresh build of its steps.
    QString lengthLabel() const;

    QString destination() const { return m_application.destinationLine(WindowStyle::film); }

    void previewSelected();

private:
    void finish();
    void syncFlow();

    TemplateApplication m_application;
    PageFlow* m_flow = nullptr;
    std::optional<QString> m_selectedID;
};
