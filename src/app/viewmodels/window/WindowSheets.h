#pragma once

#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>

#include "app/viewmodels/location/ZoneEditor.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/viewmodels/shared/RecipeProposal.h"

/// The sheets the main window shows over its pages and what they show: the lock-screen preview, the
/// vacation-zone map and its editor, the recipe proposed by an address and the template waiting for its
/// confirmation. The preview and the editor are owned here.
class WindowSheets final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool zoneSheet READ zoneSheet WRITE setZoneSheet NOTIFY zoneSheetChanged)
    Q_PROPERTY(std::optional<RecipeProposal> recipeProposal READ recipeProposal WRITE setRecipeProposal NOTIFY
                   recipeProposalChanged)
    Q_PROPERTY(std::optional<QString> pendingTemplate READ pendingTemplate WRITE setPendingTemplate NOTIFY
                   pendingTemplateChanged)

public:
    using QObject::QObject;

    bool zoneSheet() const { return m_zoneSheet; }

    const std::optional<RecipeProposal>& recipeProposal() const { return m_recipeProposal; }

    const std::optional<QString>& pendingTemplate() const { return m_pendingTemplate; }

    /// The lock-screen preview on show; the sheets take it over and release the one it replaces. Nothing
    /// closes the preview sheet.
    LockModel* preview() const { return m_preview.data(); }

    void setPreview(LockModel* preview);

    /// The editor of the vacation-zone map sheet; taken over like `preview`.
    ZoneEditor* zoneEditor() const { return m_zoneEditor.data(); }

    void setZoneEditor(ZoneEditor* editor);

    void setZoneSheet(bool zoneSheet);
    void setRecipeProposal(std::optional<RecipeProposal> recipeProposal);
    void setPendingTemplate(std::optional<QString> pendingTemplate);

signals:
    void zoneSheetChanged();
    void recipeProposalChanged();
    void pendingTemplateChanged();
    void previewChanged();
    void zoneEditorChanged();

private:
    /// Replaces an owned child object and releases the previous one once the event loop is back.
    template <typename T>
    bool replaceOwned(QPointer<T>& field, T* value);

    QPointer<LockModel> m_preview;
    QPointer<ZoneEditor> m_zoneEditor;
    bool m_zoneSheet{false};
    std::optional<RecipeProposal> m_recipeProposal;
    std::optional<QString> m_pendingTemplate;
};
