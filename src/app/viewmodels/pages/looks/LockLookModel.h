#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QUuid>

#include "app/viewmodels/lock/LockModel.h"
#include "app/viewmodels/pages/PageModel.h"
#include "core/Result.h"
#include "core/model/LockLook.h"

class PageFlow;
struct Program;

/// The lock-screen look page: a gallery of ready-made looks, the customisation of the general look
/// (background, layout, information lines, a look per ritual folder) and a preview. It keeps nothing of its
/// own: every change goes into the window's draft at once, which the window saves.
class LockLookModel final : public PageModel
{
    Q_OBJECT

public:
    enum Stage
    {
        gallery,
        customise,
        preview,
    };

    enum Detail
    {
        backgroundStep,
        layoutStep,
        informationStep,
        perFolderStep,
    };

    /// What shows under the background tiles.
    enum class Options
    {
        none,
        traditional,
        glass,
        wallpaper,
        gradients,
        colors,
        photo,
        animated,
    };

    /// One entry of a menu or picker: the stored value and its label.
    struct Choice
    {
        QString value;
        QString label;

        bool operator==(const Choice&) const = default;
    };

    /// An information line the lock may show, with its switch's label.
    struct Information
    {
        QString label;
        bool LockLook::*field;
    };

    /// Copies a chosen picture into the data folder and gives the new file's name, or the reason it failed
    /// as the user reads it.
    using PhotoImport = std::function<Result<QString, QString>(const QString& source, const QString& folder)>;

    LockLookModel(PageContext& context, PhotoImport import, QObject* parent = nullptr);
    ~LockLookModel() override;

    PageFlow& flow() { return *m_flow; }

    /// The customisation's sub-step, as stored; anything past the table shows "Par dossier".
    int detail() const;
    void setDetail(int detail);

    const LockLook& look() const;

    // Gallery
    static std::vector<Choice> presets();
    /// The preset the general look equals, photo aside; nothing for a custom look.
    std::optional<QString> selectedPreset() const;
    /// Applies a preset to the general look, keeping its photo.
    void choosePreset(const QString& id);
    /// "Fond · position" under a preset's name.
    static QString presetCaption(const QString& id);

    // Layout and information
    static std::vector<Choice> cardPositions();
    static std::vector<Choice> clockFonts();
    static std::vector<Choice> clockWeights();
    static std::vector<Information> informations();
    /// A card position's label; "Au centre" for an unknown one.
    static QString positionName(const QString& position);
    QString clockFontName() const;

    /// The one way every control changes the general look: change a copy, keep the veil in range, write it
    /// back and keep the older style name in step.
    void edit(const std::function<void(LockLook&)>& change);

    template <typename T, typename V>
    void set(T LockLook::*field, V value)
    {
        edit([&](LockLook& look) { look.*field = T(std::move(value)); });
    }

    // Background
    static std::vector<Choice> backgrounds();
    static std::vector<Choice> gradients();
    static std::vector<Choice> colors();
    static Options optionsFor(const QString& background);
    /// Picks a background kind; the photo kind without a photo asks for one at once.
    void chooseBackground(const QString& background);
    /// Asks for a picture and imports it; a cancelled choice changes nothing.
    void choosePhoto();
    /// The largest picture taken as the lock photo.
    static constexpr qint64 maxPhotoBytes = 100 * 1024 * 1024;

    /// Imports `source` as the lock photo, off the window's thread: a link, a folder, a file larger than
    /// `maxPhotoBytes` or one that is no readable picture is refused with a message and the look keeps its
    /// photo. Once a new photo is taken, the photos no look names any more are removed.
    void importPhoto(const QString& source);
    /// "Aucune photo choisie" or "Photo choisie".
    QString photoState() const;

    // Per folder
    /// The picker's choices for a program: its default, every preset, and "Personnalisé" when its own look
    /// is none of them.
    static std::vector<Choice> folderChoices(const Program& program);
    /// The picker's value: empty for no own look, a preset id, or "custom".
    QString folderValue(const QUuid& program) const;
    void setFolderValue(const QUuid& program, const QString& value);

    // Preview
    /// The look the lock draws from the general look.
    LockLook effectiveLook() const;
    /// The preset's name, or "Personnalisé".
    QString previewTitle() const;
    /// Background, clock font and card position of the drawn look.
    QString previewSummary() const;
    /// The streak the miniatures show: the current one, at least 1.
    int previewStreak() const;
    /// The first two enabled timed rituals, at their start time today.
    std::vector<LockModel::NextRitual> previewNext() const;
    /// Opens the full-size preview of the drawn look; nothing is written.
    void showFullPreview();

    /// A pending search result for this page opens "Personnalisé", then is cleared.
    void followSearch();

private:
    void apply(Config config);
    void pageMoved();

    void removeUnusedPhotos() const;

    PhotoImport m_import;
    PageFlow* m_flow = nullptr;
};
