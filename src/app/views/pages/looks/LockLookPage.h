#pragma once

#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QImage>
#include <QUuid>

#include "app/viewmodels/pages/looks/LockLookModel.h"
#include "app/views/lock/LockBackdrop.h"
#include "app/views/lock/LockScreenView.h"
#include "app/views/pages/PageWidget.h"
#include "core/model/Program.h"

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

/// A ready-made look of the gallery: its miniature, its name and what it is made of; the whole card clicks.
class LookPresetTile final : public QAbstractButton
{
    Q_OBJECT

public:
    LookPresetTile(PageContext& context,
                   LockMiniatures& miniatures,
                   const LockLookModel::Choice& preset,
                   QWidget* parent = nullptr);

    void setSelected(bool selected);

    bool selected() const { return m_selected; }

    LockMiniature& miniature() { return *m_miniature; }

    const QString& id() const { return m_id; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    bool hasHeightForWidth() const override { return true; }

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_id;
    bool m_selected = false;
    const AccessibilityPrefs* m_prefs;
    LockMiniature* m_miniature = nullptr;
    ToneLabel* m_name = nullptr;
};

/// A named colour or gradient to pick: a filled circle, the name and a mark while chosen.
class LookSwatch final : public QAbstractButton
{
    Q_OBJECT

public:
    LookSwatch(const QString& name, QBrush fill, const AccessibilityPrefs* prefs, QWidget* parent = nullptr);

    void setSelected(bool selected);

    bool selected() const { return m_selected; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QBrush m_fill;
    bool m_selected = false;
    const AccessibilityPrefs* m_prefs;
};

/// A background kind to pick: a still miniature of the edited look with that background, drawn as the lock
/// draws it, with the kind's symbol over it, then the kind's name. Checked while it is the look's background;
/// only the page changes that, a click merely asks for the kind.
class LookBackgroundTile final : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr QSize miniatureSize{60, 44};

    LookBackgroundTile(const LockLookModel::Choice& background,
                       LockPictures& pictures,
                       const AccessibilityPrefs* prefs,
                       QWidget* parent = nullptr);

    /// Shows `look` with this tile's background in place of its own, with the pictures `pictures` names.
    void setLook(const LockLook& look, const LockScreenView::Pictures& pictures);

    void setSelected(bool selected) { setChecked(selected); }

    bool selected() const { return isChecked(); }

    const QString& id() const { return m_id; }

    /// What the miniature draws.
    const LockBackdropState& miniature() const { return m_state; }

    /// Where the miniature sits in the tile.
    QRectF miniatureRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

    void nextCheckState() override {}

private:
    void follow(const std::shared_ptr<LockImage>& picture);
    const QImage& still();

    QString m_id;
    LockPictures& m_pictures;
    const AccessibilityPrefs* m_prefs;
    LockBackdropState m_state;
    /// The miniature drawn once per state and picture: the page repaints far more often.
    QImage m_still;
};

/// The lock-screen look page: gallery, customisation in four sub-steps and preview, in the staged flow.
class LockLookPage final : public PageWidget
{
    Q_OBJECT

public:
    LockLookPage(PageContext& context, QWidget* parent = nullptr);
    ~LockLookPage() override;

    LockLookModel& model() { return *m_model; }

    RitualPageFlow& flow() { return *m_flow; }

    const std::vector<LookPresetTile*>& presetTiles() const { return m_presetTiles; }

    QStackedWidget& details() { return *m_details; }

    const std::vector<QPushButton*>& detailTabs() const { return m_detailTabs; }

    const std::vector<LookBackgroundTile*>& backgroundTiles() const { return m_backgroundTiles; }

    /// The pictures the background tiles share.
    LockPictures& tilePictures() { return *m_tilePictures; }

    const std::vector<LookSwatch*>& swatches() const { return m_swatches; }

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
    QVBoxLayout* m_folders = nullptr;
    std::vector<std::pair<QUuid, QComboBox*>> m_folderPickers;
    std::vector<Program> m_foldersShown;
    LockMiniature* m_preview = nullptr;
    ToneLabel* m_previewTitle = nullptr;
    ToneLabel* m_previewSummary = nullptr;
    QPushButton* m_fullPreview = nullptr;
};
