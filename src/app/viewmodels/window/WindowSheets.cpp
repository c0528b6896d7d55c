#include "app/viewmodels/window/WindowSheets.h"

#include "app/viewmodels/shared/ModelField.h"

template <typename T>
bool WindowSheets::replaceOwned(QPointer<T>& field, T* value)
{
    if (field.data() == value) {
        return false;
    }
    QPointer<T> previous = field;
    field = value;
    if (value != nullptr) {
        value->setParent(this);
    }
    // Views may still hold the previous object while they handle the change: it goes once they are done.
    if (previous) {
        previous->deleteLater();
    }
    return true;
}

void WindowSheets::setPreview(LockModel* preview)
{
    if (replaceOwned(m_preview, preview)) {
        emit previewChanged();
    }
}

void WindowSheets::setZoneEditor(ZoneEditor* editor)
{
    if (replaceOwned(m_zoneEditor, editor)) {
        emit zoneEditorChanged();
    }
}

void WindowSheets::setZoneSheet(bool zoneSheet)
{
    if (ModelField::assign(m_zoneSheet, std::move(zoneSheet))) {
        emit zoneSheetChanged();
    }
}

void WindowSheets::setRecipeProposal(std::optional<RecipeProposal> recipeProposal)
{
    if (ModelField::assign(m_recipeProposal, std::move(recipeProposal))) {
        emit recipeProposalChanged();
    }
}

void WindowSheets::setPendingTemplate(std::optional<QString> pendingTemplate)
{
    if (ModelField::assign(m_pendingTemplate, std::move(pendingTemplate))) {
        emit pendingTemplateChanged();
    }
}
