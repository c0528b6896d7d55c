/*
 * Gathers the controls of a staged page into one widget and hands them out through inline
 * accessors. Three stage builders and four detail builders return the widgets, and the pointers
 * and lists below keep hold of the parts that are updated or looked up later. Apart from the
 * model, every pointer starts null, and the accessors that return a reference dereference theirs
 * unchecked, so they may be called only once the matching part has been built.
 */
#pragma once

#include <map>
#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QImage>
#include <QUuid>

#include "app/viewmodels/pages/looks/LockLookModel.h"
#include "app/views/kit/PageWidget.h"
#include "app/views/lock/LockBackdrop.h"
#include "app/views/lock/LockScreenView.h"
#include "app/views/shared/looks/LookBackgroundTile.h"
#include "app/views/shared/looks/LookPresetTile.h"
#include "app/views/shared/looks/LookSwatch.h"
#include "core/model/Program.h"

// Forward declarations are enough even for accessors that return something like *m_flow, since
// binding a reference needs no complete type. Code that then uses the result has to include the
// class's own header.
class AccessibilityPrefs;
class Disclosure;
class FormSection;
class LockMiniature;
class LockMiniatures;
class LockPictures;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QStackedWidget;
class QVBoxLayout;
class RitualPageFlow;
class SwitchButton;
class SymbolLine;
class ToneLabel;

/// The lock-screen look page: gallery, customisation in four sub-steps and preview, in the staged flow.
class LockLookPage final : public PageWidget
{
    Q_OBJECT

public:
    LockLookPage(PageContext& context, QWidget* parent = nullptr);
    ~LockLookPage() override;

    LockLookModel& model() { return *m_model; }

    RitualPageFlow& flow() { return *m_flow; }

    // Hands out the live list and not a copy, so the reference follows later changes; copy it
    // before doing anything that could alter the list during a loop.
    const std::vector<LookPresetTile*>& presetTiles() const { return m_presetTiles; }

    QStackedWidget& details() { return *m_details; }

    const std::vector<QPushButton*>& detailTabs() const { return m_detailTabs; }

    const std::vector<LookBackgroundTile*>& backgroundTiles() const { return m_backgroundTiles; }

    /// The pictures the background tiles share.
    LockPictures& tilePictures() { return *m_tilePictures; }

    const std::vector<LookSwatch*>& swatches() const { return m_swatches; }

    // Returned as a pointer, unlike the menus, so a caller can see that it is null before the
    // control has been made.
    QPushButton* photoButton() const { return m_photoButton; }

    SwitchButton* blurSwitch() const { return m_blur; }

    QSlider* dimSlider() const { return m_dim; }

    QComboBox& positionMenu() { return *m_position; }

    QComboBox& fontMenu() { return *m_font; }

    QComboBox& weightMenu() { return *m_weight; }

    const std::vector<SwitchButton*>& informationSwitches() const { return m_information; }

    /// The per-folder pickers, with the program each one is for.
    const std::vector<std::pair<QUuid, QComboBox*>>& folderPickers() const { return m_folderPickers; }

    LockMiniature& previewMiniature() { return *m_preview; }

    /// What draws the gallery's and the preview's miniatures.
    LockMiniatures& miniatures() { return *m_miniatures; }

    QPushButton& fullPreviewButton() { return *m_fullPreview; }

    SymbolLine& galleryMessage() { return *m_galleryMessage; }

    SymbolLine& detailMessage() { return *m_detailMessage; }

protected:
    void sync() override;
    // Qt can deliver show and hide events many times in a widget's life, also when its window is
    // minimised and restored, so the work done in this pair has to bear repeating.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    LockLookPage(LockLookModel* model, QWidget* parent);
    QWidget* stageGallery();
    QWidget* stageCustomise();
    QWidget* stagePreview();
    QWidget* detailBackground();
    QWidget* detailLayout();
    QWidget* detailInformation();
    QWidget* detailFolders();
    QWidget* withFootnote(QWidget* content);
    void rebuildOptions();
    void rebuildFolders();
    void syncMiniatures();

    // Has no default value, so every constructor must set it before model() can be used.
    LockLookModel* m_model;
    LockMiniatures* m_miniatures = nullptr;
    RitualPageFlow* m_flow = nullptr;
    std::vector<LookPresetTile*> m_presetTiles;
    SymbolLine* m_galleryMessage = nullptr;
    QStackedWidget* m_details = nullptr;
    std::vector<QPushButton*> m_detailTabs;
    SymbolLine* m_detailMessage = nullptr;
    std::vector<LookBackgroundTile*> m_backgroundTiles;
    LockPictures* m_tilePictures = nullptr;
    QVBoxLayout* m_options = nullptr;
    QString m_optionsFor;
    std::vector<LookSwatch*> m_swatches;
    QLabel* m_photoState = nullptr;
    QPushButton* m_photoButton = nullptr;
    SwitchButton* m_blur = nullptr;
    QSlider* m_dim = nullptr;
    QComboBox* m_position = nullptr;
    QComboBox* m_font = nullptr;
    QComboBox* m_weight = nullptr;
    std::vector<SwitchButton*> m_information;

    /// A folder's row of the per-folder screens: its name and its picker.
    struct FolderRow
    {
        // All three start null: looking up a new id with m_folderRows[id] inserts a row without
        // widgets, which must be filled before use.
        QWidget* row = nullptr;
        SymbolLine* name = nullptr;
        QComboBox* picker = nullptr;
    };

    QVBoxLayout* m_folders = nullptr;
    FormSection* m_folderSection = nullptr;
    // Ordered by id, which says nothing about display order. Adding or removing one row leaves
    // references to the others valid.
    std::map<QUuid, FolderRow> m_folderRows;
    std::vector<std::pair<QUuid, QComboBox*>> m_folderPickers;
    // Holds programs by value, which needs the full type from Program.h, and does not follow later
    // changes to the originals.
    std::vector<Program> m_foldersShown;
    LockMiniature* m_preview = nullptr;
    ToneLabel* m_previewTitle = nullptr;
    ToneLabel* m_previewSummary = nullptr;
    QPushButton* m_fullPreview = nullptr;
};
