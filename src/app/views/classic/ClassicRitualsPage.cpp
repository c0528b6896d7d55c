/*
 * Switches between the folder list and the folder editor according to whether the model has an
 * editor open. Both bodies are built once and stay in the stack; sync() picks one and refreshes
 * only that one. Changes arrive through ClassicPageRefresh, which groups them into one later pass.
 */
#include "app/views/classic/ClassicRitualsPage.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/viewmodels/pages/editor/FolderEditorModel.h"
#include "app/viewmodels/pages/editor/RitualEditorModel.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/views/classic/ClassicFolderEditor.h"
#include "app/views/classic/ClassicFolderList.h"
#include "app/views/classic/ClassicPageRefresh.h"

ClassicRitualsPage::ClassicRitualsPage(PageContext& context, QWidget* parent)
    : QWidget(parent)
    , m_model(new RitualEditorModel(context, context.policy(), this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_bodies = new QStackedWidget(this);
    m_list = new ClassicFolderList(*m_model, m_bodies);
    m_bodies->addWidget(m_list);
    m_editor = new ClassicFolderEditor(*m_model, m_bodies);
    m_bodies->addWidget(m_editor);
    column->addWidget(m_bodies);
    m_refresh = new ClassicPageRefresh(*m_model, *this, [this] { sync(); });
    // Another folder opened: its form is a new one.
    connect(m_model, &RitualEditorModel::editorChanged, m_refresh, &ClassicPageRefresh::request);
    // Reads at once rather than through request(), which would only mark a page that is not yet
    // visible as dirty.
    m_refresh->sync();
}

ClassicRitualsPage::~ClassicRitualsPage() = default;

bool ClassicRitualsPage::showsList() const
{
    return m_bodies->currentWidget() == m_list;
}

void ClassicRitualsPage::sync()
{
    FolderEditorModel* open = m_model->editor();
    // No open editor means the list is the body to show.
    if (open == nullptr) {
        m_bodies->setCurrentWidget(m_list);
        m_list->sync();
        return;
    }
    m_bodies->setCurrentWidget(m_editor);
    m_editor->rebuild();
    // The editor's own changes (its notice, the advanced flag) build it again too.
    if (!open->property("classicFollowed").toBool()) {
        open->setProperty("classicFollowed", true);
        connect(open, &FolderEditorModel::changed, m_refresh, &ClassicPageRefresh::request);
    }
}
