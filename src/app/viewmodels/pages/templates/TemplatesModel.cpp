/*
 * Ties the choice of one template to a page flow and to TemplateApplication. Only the chosen id is
 * stored; selected() looks it up again whenever the details, the preview or the flow need the
 * template. syncFlow() carries the result to the flow, which may continue only while a template is
 * found, and the flow's end leads to finish(), which uses the template.
 */
#include "app/viewmodels/pages/templates/TemplatesModel.h"

#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/records/RitualLength.h"

TemplatesModel::TemplatesModel(PageContext& context, QObject* parent)
    : PageModel(context, parent)
    , m_application(context)
{
    // Created before the connections below, because syncFlow() dereferences m_flow.
    m_flow = PageFlow::forPage(context.model,
                               Page::templates,
                               tr("Modèles"),
                               QStringLiteral("sparkles"),
                               {tr("Choisir un modèle"), tr("Découvrir"), tr("Utiliser")},
                               tr("Utiliser ce modèle"),
                               this);
    connect(m_flow, &PageFlow::finished, this, &TemplatesModel::finish);
    MainModel& model = context.model;
    follow(&model.settingsDraft(), &SettingsDraft::draftChanged);
    follow(&model.ritualEditor(), &RitualEditorState::folderIDChanged);
    follow(&model.ritualEditor(), &RitualEditorState::folderMessageChanged);
    // The choice belongs to one visit of the page.
    connect(&model.navigation(), &Navigation::pageChanged, this, [this] {
        if (this->context().model.navigation().page() != Page::templates) {
            m_selectedID.reset();
            syncFlow();
            emit changed();
        }
    });
    // Other sources of changed() can alter what selected() finds, so the flow is brought up to
    // date on each one.
    connect(this, &PageModel::changed, this, &TemplatesModel::syncFlow);
    syncFlow();
}

TemplatesModel::~TemplatesModel() = default;

std::optional<RitualTemplate> TemplatesModel::selected() const
{
    if (!m_selectedID) {
        return std::nullopt;
    }
    // An id that has left the list gives nothing, even though m_selectedID still holds it.
    for (const RitualTemplate& entry : templates()) {
        if (entry.id == *m_selectedID) {
            return entry;
        }
    }
    return std::nullopt;
}

void TemplatesModel::select(const QString& id)
{
    // An empty optional never equals a string, so the first choice always gets past this test.
    if (m_selectedID == id) {
        return;
    }
    m_selectedID = id;
    syncFlow();
    emit changed();
}

std::vector<TemplatesModel::StepLine> TemplatesModel::stepLines() const
{
    std::vector<StepLine> lines;
    if (const std::optional<RitualTemplate> entry = selected()) {
        for (const Step& step : entry->steps()) {
            lines.push_back({step.title, step.symbolName()});
        }
    }
    return lines;
}

QString TemplatesModel::lengthLabel() const
{
    const std::optional<RitualTemplate> entry = selected();
    return entry ? RitualLength::label(entry->steps()) : QString();
}

void TemplatesModel::previewSelected()
{
    if (const std::optional<RitualTemplate> entry = selected()) {
        m_application.preview(*entry);
    }
}

void TemplatesModel::finish()
{
    // The entry is a copy. use() can switch the page, which clears m_selectedID while the template
    // is still being applied.
    if (const std::optional<RitualTemplate> entry = selected()) {
        m_application.use(*entry);
    }
}

void TemplatesModel::syncFlow()
{
    m_flow->setCanContinue(selected().has_value());
}
