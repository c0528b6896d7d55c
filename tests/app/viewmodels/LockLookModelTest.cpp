/*
 * Checks how the lock look page turns a choice into a change of the settings draft: background,
 * veil, preset, photo, or a folder's own look. The tests call LockLookModel, then read the result
 * back from the MainModel it shares, so the draft is where both sides meet. Photo copying is
 * replaced by a callback that records its calls and can be told to fail, and file dialogs are
 * answered in advance through the fixture's dialogs. Photo imports report back later, so those
 * tests run the event loop until the draft or the message changes.
 */
#include "app/viewmodels/pages/looks/LockLookModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/model/Program.h"
#include "core/policy/Rituals.h"
#include "support/PageFixture.h"

using namespace Qt::StringLiterals;

namespace {

// Holds the page model together with the state its import callback reads. The callback looks at
// these fields when it runs, so a test can change importFailure between two imports without
// building the model again.
class LockLookModelTest : public PageFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the model below is built from the context that
        // PageFixture provides.
        PageFixture::SetUp();
        looks = std::make_unique<LockLookModel>(
            *context, [this](const QString& source, const QString& folder) -> Result<QString, QString> {
                // The call is recorded before the failure check, so a refused copy counts too. The
                // number in the returned name is the count of all calls: one refusal followed by
                // one success gives lock-photo-2.png.
                imports.push_back(source);
                if (importFailure) {
                    return make_unexpected(*importFailure);
                }
                // This check is reached on a successful copy alone, since a refusal has already
                // returned. The photo has to go to the store's directory, where the import test
                // looks for the files.
                EXPECT_EQ(folder, store->directory());
                return u"lock-photo-%1.png"_s.arg(imports.size());
            });
    }

    // Goes through the model's draft on each call, so an assertion placed after an edit sees that
    // edit.
    const LockLook& look() const { return model->settingsDraft().draft().lockLook; }

    // Writes a look straight into the draft, past LockLookModel. This is how a test stores values
    // that the page's own edits would correct, such as a veil of 0.9. The whole configuration is
    // copied, changed and put back, so the other settings stay as they were.
    void withLook(const std::function<void(LockLook&)>& change)
    {
        Config config = model->settingsDraft().draft();
        change(config.lockLook);
        model->settingsDraft().setDraft(config);
    }

    // Creates a file under the temporary root and returns its path. With image false the file gets
    // plain text under whatever name was asked for, so a .png name alone does not make it a
    // picture.
    QString picture(const QString& name, bool image) const
    {
        const QString path = root.path() + u'/' + name;
        if (image) {
            QImage(8, 8, QImage::Format_RGB32).save(path, "PNG");
        } else {
            QFile text(path);
            EXPECT_TRUE(text.open(QIODevice::WriteOnly));
            text.write("pas une image");
        }
        return path;
    }

    std::unique_ptr<LockLookModel> looks;
    QStringList imports;
    // Empty means the copy succeeds; a value is the reason the callback gives for refusing.
    std::optional<QString> importFailure;
};

// The veil has to end between 0 and 0.7 whatever was stored, even when the edit concerns another
// field: 0.9 becomes 0.7 after a change of showDate, and -0.2 becomes 0 after a change of card
// position. The older lockStyle follows the background where it has a matching style, light or
// dark; glass falls back to traditional.
TEST_F(LockLookModelTest, EveryEditKeepsTheVeilInRangeAndTheStyleInStep)
{
    const struct
    {
        double storedDim;
        std::function<void(LockLookModel&)> edit;
        QString background;
        double dim;
        QString style;
    } cases[] = {
        {0.9,
         [](LockLookModel& m) { m.set(&LockLook::showDate, false); },
         u"traditional"_s,
         0.7,
         u"traditional"_s},
        {-0.2,
         [](LockLookModel& m) { m.set(&LockLook::cardPosition, u"bottom"_s); },
         u"traditional"_s,
         0,
         u"traditional"_s},
        {0.3, [](LockLookModel& m) { m.chooseBackground(u"light"_s); }, u"light"_s, 0.3, u"light"_s},
        {0.3, [](LockLookModel& m) { m.chooseBackground(u"dark"_s); }, u"dark"_s, 0.3, u"dark"_s},
        {0.3, [](LockLookModel& m) { m.chooseBackground(u"glass"_s); }, u"glass"_s, 0.3, u"traditional"_s},
        {0.9, [](LockLookModel& m) { m.set(&LockLook::dim, 0.5); }, u"traditional"_s, 0.5, u"traditional"_s},
        {0.2, [](LockLookModel& m) { m.set(&LockLook::dim, 3.0); }, u"traditional"_s, 0.7, u"traditional"_s},
        {0.9, [](LockLookModel& m) { m.choosePreset(u"studio"_s); }, u"light"_s, 0.0, u"light"_s},
    };

    for (const auto& c : cases) {
        // Back to a default look, so that neither the background nor the veil of the previous case
        // reaches this one.
        configure([](Config& config) { config.lockLook = LockLook(); });
        // The veil is stored without correction here; the edit on the next line has to bring it
        // into range.
        withLook([&](LockLook& l) { l.dim = c.storedDim; });
        c.edit(*looks);
        SCOPED_TRACE(c.background.toStdString());
        EXPECT_EQ(look().background, c.background);
        EXPECT_DOUBLE_EQ(look().dim, c.dim);
        EXPECT_EQ(model->settingsDraft().draft().lockStyle, c.style);
    }
}

TEST_F(LockLookModelTest, TheGalleryOffersTwelvePresetsAndAPresetKeepsThePhoto)
{
    QStringList names;
    for (const LockLookModel::Choice& preset : LockLookModel::presets()) {
        names << preset.label;
    }
    // Compares labels and order together, so moving a preset in the gallery fails as surely as
    // renaming it.
    EXPECT_EQ(names,
              QStringList({u"Verre"_s,
                           u"Minimal"_s,
                           u"Aube"_s,
                           u"Nuit"_s,
                           u"Photo"_s,
                           u"Film"_s,
                           u"Studio"_s,
                           u"Zen"_s,
                           u"Océan"_s,
                           u"Forêt"_s,
                           u"Crépuscule"_s,
                           u"Lavande"_s}));

    withLook([](LockLook& l) { l.photo = u"lock-photo-A.jpg"_s; });
    // Set once, before the loop: the first preset chosen has to clear it, and the later passes
    // check that no message comes back.
    model->looks().setLookMessage(u"Photo impossible à copier : non"_s);
    for (const LockLookModel::Choice& preset : LockLookModel::presets()) {
        looks->choosePreset(preset.value);
        SCOPED_TRACE(preset.value.toStdString());
        // The look carries the stored photo during the whole loop, so a preset has to be
        // recognised with that photo in place.
        EXPECT_EQ(looks->selectedPreset(), preset.value);
        EXPECT_EQ(looks->previewTitle(), preset.label);
        EXPECT_EQ(look().photo, u"lock-photo-A.jpg"_s);
        EXPECT_EQ(model->settingsDraft().draft().lockStyle, look().legacyStyle());
        EXPECT_FALSE(model->looks().lookMessage());
    }

    // A switch away from the preset makes the look custom; turning it back selects the preset again.
    looks->choosePreset(u"minimal"_s);
    // The preset's own value is read rather than assumed, so the test holds whether the preset
    // shows the date or not.
    const bool date = look().showDate;
    looks->set(&LockLook::showDate, !date);
    EXPECT_FALSE(looks->selectedPreset());
    EXPECT_EQ(looks->previewTitle(), u"Personnalisé"_s);
    looks->set(&LockLook::showDate, date);
    EXPECT_EQ(looks->selectedPreset(), u"minimal"_s);
}

TEST_F(LockLookModelTest, LabelsAndSummariesReadTheStoredValues)
{
    const struct
    {
        QString position;
        QString label;
    } positions[] = {{u"center"_s, u"Au centre"_s},
                     {u"bottom"_s, u"En bas"_s},
                     {u"split-left"_s, u"Étapes à gauche"_s},
                     {u"split-right"_s, u"Étapes à droite"_s},
                     {u"ailleurs"_s, u"Au centre"_s}};

    // The last row is a position that does not exist; it has to read like the centre instead of
    // giving an empty label.
    for (const auto& p : positions) {
        EXPECT_EQ(LockLookModel::positionName(p.position), p.label);
    }
    // Three things are resolved at once for the summary: a photo background with no photo, a clock
    // font that does not exist, which reads Standard, and a valid split position.
    withLook([](LockLook& l) {
        l.background = u"photo"_s;
        l.photo.clear();
        l.clockFont = u"inconnue"_s;
        l.cardPosition = u"split-left"_s;
    });
    // A photo look without a photo is drawn, and named, as the desktop picture.
    EXPECT_EQ(looks->effectiveLook().background, u"wallpaper"_s);
    EXPECT_EQ(looks->previewSummary(), u"Fond d'écran · Standard · Étapes à gauche"_s);
    EXPECT_EQ(LockLookModel::presetCaption(u"verre"_s).split(u" · "_s).size(), 2);
}

TEST_F(LockLookModelTest, EachBackgroundShowsItsOwnOptions)
{
    using Options = LockLookModel::Options;
    const std::pair<QString, Options> cases[] = {
        {u"traditional"_s, Options::traditional},
        {u"light"_s, Options::none},
        {u"dark"_s, Options::none},
        {u"glass"_s, Options::glass},
        {u"wallpaper"_s, Options::wallpaper},
        {u"gradient"_s, Options::gradients},
        {u"color"_s, Options::colors},
        {u"photo"_s, Options::photo},
        {u"animated"_s, Options::animated},
    };
    // Ties the table to the list of backgrounds. A tenth background would stop the test here until
    // its options are added above.
    ASSERT_EQ(LockLookModel::backgrounds().size(), std::size(cases));
    for (const auto& [background, options] : cases) {
        EXPECT_EQ(LockLookModel::optionsFor(background), options) << background.toStdString();
    }
    // A swatch never changes the kind.
    looks->chooseBackground(u"animated"_s);
    looks->set(&LockLook::gradient, u"ocean"_s);
    EXPECT_EQ(look().background, u"animated"_s);
    EXPECT_EQ(look().gradient, u"ocean"_s);
}

TEST_F(LockLookModelTest, ThePhotoTileAsksForAPhotoOnlyWhenNoneIsSet)
{
    model->looks().setLookMessage(u"ancien message"_s);
    // An empty answer stands for a dialog the user cancelled.
    dialogs.fileNow = QString();
    looks->chooseBackground(u"photo"_s);
    // An assertion that stops the test, because the next lines index the first dialog.
    ASSERT_EQ(dialogs.files.size(), 1U);
    EXPECT_EQ(dialogs.files[0].title, u"Choisis la photo de ton écran verrouillé"_s);
    // It opens on the pictures folder (or the home folder), never wherever the program was started.
    EXPECT_TRUE(QFileInfo(dialogs.files[0].suggested).isDir()) << dialogs.files[0].suggested.toStdString();
    EXPECT_NE(QFileInfo(dialogs.files[0].suggested).absoluteFilePath(), QDir::currentPath());
    EXPECT_FALSE(model->looks().lookMessage());
    // Cancelled: the kind stays, without a photo, and the lock draws the desktop picture.
    EXPECT_EQ(look().background, u"photo"_s);
    EXPECT_EQ(looks->photoState(), u"Aucune photo choisie"_s);
    EXPECT_TRUE(imports.isEmpty());

    looks->chooseBackground(u"light"_s);
    // The photo is put in the draft while another background is active. Returning to the photo
    // tile then finds it, and the dialog count stays at 1.
    withLook([](LockLook& l) { l.photo = u"lock-photo-A.jpg"_s; });
    looks->chooseBackground(u"photo"_s);
    EXPECT_EQ(dialogs.files.size(), 1U);
    EXPECT_EQ(looks->photoState(), u"Photo choisie"_s);
}

// Follows an import through its refusals and then a success. A refusal leaves the draft untouched.
// A success also cleans the data folder, where a photo survives if the general look or a folder's
// look still names it.
TEST_F(LockLookModelTest, AnImportSetsThePhotoOrExplainsWhyNotAndRemovesTheReplacedPhoto)
{
    // A folder's own look keeps its photo; the general look's is replaced below; one no look names.
    Program night = Rituals::make(u"blocage"_s);
    night.look = LockLook::preset(u"zen"_s);
    night.look->photo = u"lock-photo-night.jpg"_s;
    configure([&](Config& config) { config.programs = {night}; });
    withLook([](LockLook& l) {
        // Starts from a gradient, so that the switch to the photo background after the success is
        // visible.
        l.background = u"gradient"_s;
        l.photo = u"lock-photo-A.jpg"_s;
    });
    const QDir data(store->directory());
    // These files really exist on disk, since the clean-up is checked by whether they are still
    // there at the end.
    for (const QString& name : {u"lock-photo-A.jpg"_s, u"lock-photo-night.jpg"_s, u"lock-photo-old.png"_s}) {
        QFile photo(data.filePath(name));
        ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
        photo.write("photo");
    }
    const Config before = model->settingsDraft().draft();
    // Runs an import that is expected to fail and returns its message. The old message is cleared
    // first; otherwise the wait would end at once on the text of the previous refusal.
    const auto refusal = [&](const QString& source) {
        model->looks().setLookMessage(std::nullopt);
        looks->importPhoto(source);
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->looks().lookMessage().has_value(); }));
        return model->looks().lookMessage().value_or(QString());
    };

    // A file that holds no picture, or a picture with a huge tail, never reaches the copy.
    EXPECT_EQ(refusal(picture(u"notes.png"_s, false)),
              u"Photo impossible à copier : ce fichier n'est pas une image lisible."_s);
    const QString huge = picture(u"grande.png"_s, true);
    // Lengthens a valid picture to one byte over the limit, so its size is what gets it refused
    // and not its content.
    ASSERT_TRUE(QFile::resize(huge, LockLookModel::maxPhotoBytes + 1));
    EXPECT_EQ(refusal(huge), u"Photo impossible à copier : cette photo dépasse 100 Mo."_s);
    EXPECT_TRUE(imports.isEmpty());
    EXPECT_EQ(model->settingsDraft().draft(), before);

    // From here the file passes the checks and the refusal comes from the copy itself. This is the
    // first call to the callback, and its reason is shown after the usual prefix.
    importFailure = u"refusé"_s;
    EXPECT_EQ(refusal(picture(u"vacances.png"_s, true)), u"Photo impossible à copier : refusé"_s);
    EXPECT_EQ(model->settingsDraft().draft(), before);

    // A success leaves the message as it was, switches to the photo and removes those no look names.
    importFailure.reset();
    dialogs.fileNow = picture(u"plage.png"_s, true);
    looks->choosePhoto();
    // The import finishes later, so the draft is polled. The name ends in 2 because the refused
    // copy was call 1 and the two files rejected earlier never reached the callback.
    ASSERT_TRUE(QTest::qWaitFor([&] { return look().photo == u"lock-photo-2.png"_s; }));
    EXPECT_EQ(look().background, u"photo"_s);
    EXPECT_EQ(model->settingsDraft().draft().lockStyle, u"traditional"_s);
    EXPECT_EQ(model->looks().lookMessage(), u"Photo impossible à copier : refusé"_s);
    EXPECT_FALSE(data.exists(u"lock-photo-A.jpg"_s));
    EXPECT_FALSE(data.exists(u"lock-photo-old.png"_s));
    EXPECT_TRUE(data.exists(u"lock-photo-night.jpg"_s));
}

TEST_F(LockLookModelTest, EachFolderFollowsTheGeneralLookOrHasItsOwn)
{
    Program morningLike = Rituals::make(u"midi"_s);
    Program night = Rituals::make(u"blocage"_s);
    Program custom = Rituals::make(u"soir"_s);
    custom.look = LockLook::preset(u"zen"_s);
    // One switch away from the zen preset is enough for the look to match no preset and be listed
    // as custom.
    custom.look->showWhy = !custom.look->showWhy;
    configure([&](Config& config) {
        config.programs = {morningLike, night, custom};
        config.lockLook.photo = u"lock-photo-A.jpg"_s;
    });

    EXPECT_EQ(LockLookModel::folderChoices(morningLike).front().label, u"Comme le Matin"_s);
    EXPECT_EQ(LockLookModel::folderChoices(night).front().label, u"Nuit (par défaut)"_s);
    // Twelve presets plus the leading entry that follows the default. A custom look adds one more
    // entry at the end, checked just below.
    EXPECT_EQ(LockLookModel::folderChoices(night).size(), 13U);
    EXPECT_EQ(LockLookModel::folderChoices(custom).back(),
              (LockLookModel::Choice{u"custom"_s, u"Personnalisé"_s}));
    EXPECT_EQ(looks->folderValue(night.id), QString());
    EXPECT_EQ(looks->folderValue(custom.id), u"custom"_s);

    const Config before = model->settingsDraft().draft();
    // Neither call may change the draft: choosing custom keeps the look the folder already has,
    // and the second identifier belongs to no folder.
    looks->setFolderValue(custom.id, u"custom"_s);
    looks->setFolderValue(QUuid::createUuid(), u"zen"_s);
    EXPECT_EQ(model->settingsDraft().draft(), before);

    looks->setFolderValue(morningLike.id, u"aube"_s);
    EXPECT_EQ(looks->folderValue(morningLike.id), u"aube"_s);
    // The folder had no look of its own, so its new one takes over the photo of the general look,
    // while the general look and its style stay as they were.
    EXPECT_EQ(model->settingsDraft().draft().programs[0].look->photo, u"lock-photo-A.jpg"_s);
    EXPECT_EQ(model->settingsDraft().draft().lockLook, before.lockLook);
    EXPECT_EQ(model->settingsDraft().draft().lockStyle, before.lockStyle);

    // An empty value removes the folder's own look, which makes it follow the default again.
    looks->setFolderValue(custom.id, QString());
    EXPECT_FALSE(model->settingsDraft().draft().programs[2].look);
}

TEST_F(LockLookModelTest, TheMiniaturesShowTheStreakAndTheFirstTwoTimedRituals)
{
    // With no completed day the miniature shows 1, not 0.
    EXPECT_EQ(looks->previewStreak(), 1);
    progress([](AppState& state) {
        // Five days in a row ending on the 26th, the day before the fixture's today. Today is not
        // done yet, and that does not break the streak.
        state.completedDays = {
            u"2026-03-22"_s, u"2026-03-23"_s, u"2026-03-24"_s, u"2026-03-25"_s, u"2026-03-26"_s};
    });
    EXPECT_EQ(looks->previewStreak(), 5);

    Program first = Program::make(u"Midi"_s, 12, 30, 13, 0, {}, u"sun.max"_s, u"orange"_s);
    Program off = Program::make(u"Éteint"_s, 8, 0, 9, 0, {}, u"sun.max"_s, u"vert"_s);
    off.enabled = false;
    Program block = Rituals::make(u"blocage"_s);
    Program second = Program::make(u"Soir"_s, 5, 0, 6, 0, {}, u"moon"_s, u"indigo"_s);
    Program third = Program::make(u"Nuit"_s, 21, 0, 22, 0, {}, u"moon"_s, u"indigo"_s);
    // The order matters. The disabled ritual and the block are passed over, Midi and Soir fill the
    // two places, and the ritual at 21:00 comes too late in the list. Soir at 5:00 stays after
    // Midi at 12:30, so the list follows the configuration and not the clock.
    configure([&](Config& config) { config.programs = {first, off, block, second, third}; });

    const std::vector<LockModel::NextRitual> next = looks->previewNext();
    ASSERT_EQ(next.size(), 2U);
    EXPECT_EQ(next[0].name, u"Midi"_s);
    EXPECT_EQ(next[0].time, QDateTime(QDate(2026, 3, 27), QTime(12, 30), zone));
    // Already past today, still shown at today's time.
    EXPECT_EQ(next[1].name, u"Soir"_s);
    EXPECT_EQ(next[1].time, QDateTime(QDate(2026, 3, 27), QTime(5, 0), zone));
    EXPECT_EQ(next[1].id, second.id.toString(QUuid::WithoutBraces));
}

TEST_F(LockLookModelTest, StagesSearchAndLeavingThePage)
{
    model->navigation().setPage(Page::lockScreen);
    looks->flow().forward();
    looks->flow().forward();
    EXPECT_EQ(model->looks().lockFlowStep(), 2);
    looks->showFullPreview();
    EXPECT_EQ(model->looks().previewTitle(), u"Écran verrouillé"_s);
    // The flow is already at its last stage, 2, so going forward leaves the page for today and the
    // stage itself does not move.
    looks->flow().forward();
    EXPECT_EQ(model->navigation().page(), Page::today);
    EXPECT_EQ(model->looks().lockFlowStep(), 2);

    model->navigation().setPage(Page::lockScreen);
    // Starts from 0, so that stage 1 below can come from the search alone.
    model->looks().setLockFlowStep(0);
    looks->setShown(true);
    SettingsSearch::Target target;
    target.page = u"lockScreen"_s;
    model->navigation().setSearchTarget(target);
    EXPECT_EQ(model->looks().lockFlowStep(), 1);
    EXPECT_FALSE(model->navigation().searchTarget()) << "followed once";
    // The next visit starts where the user leaves it, not on the search's stage again.
    model->looks().setLockFlowStep(0);
    // The target was used up above, so following the search again has nothing to do and keeps the
    // user's stage.
    looks->followSearch();
    EXPECT_EQ(model->looks().lockFlowStep(), 0);

    model->looks().setLookMessage(u"Photo impossible à copier : non"_s);
    model->navigation().setPage(Page::general);
    EXPECT_FALSE(model->looks().lookMessage());
}

}  // namespace
