/*
 * Edits the lock-screen look inside the window's draft settings and prepares the labels, choices
 * and previews the page shows. A control reads the current look from the draft, changes a copy and
 * hands the whole configuration back through apply; the draft's change signal then refreshes the
 * page. The page's steps and its message live in the window's look-editing object, not here.
 * Photos take a longer path: they are checked and copied on another thread, then written into the
 * draft, and only after that are unused files deleted.
 */
#include "app/viewmodels/pages/looks/LockLookModel.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>

#include "app/viewmodels/lock/LockLookNames.h"
#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/shared/OffThread.h"
#include "app/viewmodels/window/Dialogs.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/model/Config.h"
#include "core/model/Program.h"
#include "core/policy/DayClock.h"
#include "core/policy/Streak.h"
#include "core/store/Store.h"

namespace {

constexpr double lookDimLimit = 0.7;

// Keeps the veil between 0 and 0.7: a value of 0.9 becomes 0.7 and -0.1 becomes 0.
void clampLookDim(LockLook& look)
{
    look.dim = std::clamp(look.dim, 0.0, lookDimLimit);
}

}  // namespace

LockLookModel::LockLookModel(PageContext& context, PhotoImport import, QObject* parent)
    : PageModel(context, parent)
    , m_import(std::move(import))
{
    // The lambdas below capture this reference, which names the context's model and not a local,
    // so they stay valid after the constructor for as long as that model lives.
    MainModel& model = context.model;
    m_flow = new PageFlow(tr("Écran verrouillé"),
                          QString(),
                          {tr("Choisir un style"), tr("Personnaliser"), tr("Aperçu")},
                          tr("Terminer"),
                          PageFlow::Stored{[&model] { return model.looks().lockFlowStep(); },
                                           [&model](int stage) {
                                               model.looks().setLockFlowStep(stage);
                                           }},
                          this);
    m_flow->follow(&model.looks(), &LookEditing::lockFlowStepChanged);
    connect(m_flow, &PageFlow::finished, this, [&model] { model.navigation().setPage(Page::today); });
    follow(&model.settingsDraft(), &SettingsDraft::draftChanged);
    follow(&model.looks(), &LookEditing::lookMessageChanged);
    follow(&model.looks(), &LookEditing::lockDetailStepChanged);
    follow(&context.store, &Store::configChanged);
    follow(&context.store, &Store::stateChanged);
    // A search target that arrives while another page is shown is left pending here.
    connect(&model.navigation(), &Navigation::searchTargetChanged, this, [this] {
        if (shown()) {
            followSearch();
        }
    });
    connect(&model.navigation(), &Navigation::pageChanged, this, &LockLookModel::pageMoved);
}

LockLookModel::~LockLookModel() = default;

void LockLookModel::pageMoved()
{
    // A failed import's message belongs to this visit of the page only.
    if (context().model.navigation().page() != Page::lockScreen) {
        context().model.looks().setLookMessage(std::nullopt);
    }
}

int LockLookModel::detail() const
{
    return context().model.looks().lockDetailStep();
}

void LockLookModel::setDetail(int detail)
{
    context().model.looks().setLockDetailStep(detail);
}

// The reference points into the draft itself. Code that is about to replace the draft copies the
// look first, as edit does.
const LockLook& LockLookModel::look() const
{
    return context().model.settingsDraft().draft().lockLook;
}

// Replaces the whole draft, so callers start from a copy of the current one; otherwise the
// settings this page does not handle would be lost.
void LockLookModel::apply(Config config)
{
    context().model.settingsDraft().setDraft(std::move(config));
}

std::vector<LockLookModel::Choice> LockLookModel::presets()
{
    std::vector<Choice> choices;
    for (const QString& id : LockLook::presetIDs()) {
        choices.push_back({id, LockLookNames::presetName(id)});
    }
    return choices;
}

std::optional<QString> LockLookModel::selectedPreset() const
{
    return look().presetID();
}

void LockLookModel::choosePreset(const QString& id)
{
    context().model.looks().setLookMessage(std::nullopt);
    // The preset replaces every field of the look, so the current photo is put back afterwards,
    // and the veil is clamped because the preset's own value has not been through edit.
    LockLook chosen = LockLook::preset(id);
    chosen.photo = look().photo;
    clampLookDim(chosen);
    Config config = context().model.settingsDraft().draft();
    // The older style name is derived before the look is moved into the configuration; after the
    // move `chosen` could no longer be relied on.
    config.lockStyle = chosen.legacyStyle();
    config.lockLook = std::move(chosen);
    apply(std::move(config));
}

QString LockLookModel::presetCaption(const QString& id)
{
    const LockLook preset = LockLook::preset(id);
    return LockLookNames::backgroundName(preset.background) + QStringLiteral(" · ")
           + positionName(preset.cardPosition);
}

std::vector<LockLookModel::Choice> LockLookModel::cardPositions()
{
    std::vector<Choice> choices;
    for (const QString& position : LockLook::cardPositions()) {
        choices.push_back({position, positionName(position)});
    }
    return choices;
}

std::vector<LockLookModel::Choice> LockLookModel::clockFonts()
{
    // The clock's designs, named by what they look like: the lock draws them with the desktop's fonts.
    std::vector<Choice> choices;
    // Only "pro" and "serif" are tested by name. A further font added to LockLook would be listed
    // as "Arrondie" until it gets its own case here.
    for (const QString& font : LockLook::clockFonts()) {
        choices.push_back({font,
                           font == u"pro"     ? tr("Standard")
                           : font == u"serif" ? tr("Avec empattements")
                                              : tr("Arrondie")});
    }
    return choices;
}

std::vector<LockLookModel::Choice> LockLookModel::clockWeights()
{
    std::vector<Choice> choices;
    // As with the fonts, the last label is the fallback: a weight other than the three tested
    // reads "Grasse".
    for (const QString& weight : LockLook::clockWeights()) {
        choices.push_back({weight,
                           weight == u"light"      ? tr("Fine")
                           : weight == u"regular"  ? tr("Normale")
                           : weight == u"semibold" ? tr("Demi-grasse")
                                                   : tr("Grasse")});
    }
    return choices;
}

std::vector<LockLookModel::Information> LockLookModel::informations()
{
    // Each label is paired with a pointer to the LockLook member it switches, so one generic
    // control can read the field and write it through set().
    return {
        {tr("Date"), &LockLook::showDate},
        {tr("Bonjour et phrase du jour"), &LockLook::showPhrase},
        {tr("Ton pourquoi"), &LockLook::showWhy},
        {tr("Série"), &LockLook::showStreak},
        {tr("Prochains zelmars de la journée"), &LockLook::showNext},
    };
}

QString LockLookModel::positionName(const QString& position)
{
    if (position == u"bottom") {
        return tr("En bas");
    }
    if (position == u"split-left") {
        return tr("Étapes à gauche");
    }
    if (position == u"split-right") {
        return tr("Étapes à droite");
    }
    return tr("Au centre");
}

QString LockLookModel::clockFontName() const
{
    // A stored font that is not in the list gets the label of the first entry instead of an empty
    // text.
    const QString& font = look().clockFont;
    for (const Choice& choice : clockFonts()) {
        if (choice.value == font) {
            return choice.label;
        }
    }
    return clockFonts().front().label;
}

void LockLookModel::edit(const std::function<void(LockLook&)>& change)
{
    // The callback works on a copy and the clamp comes after it, so whatever veil the callback
    // writes is back in range before the draft sees it. The older style name is computed last,
    // from the final look.
    LockLook copy = look();
    change(copy);
    clampLookDim(copy);
    Config config = context().model.settingsDraft().draft();
    config.lockStyle = copy.legacyStyle();
    config.lockLook = std::move(copy);
    apply(std::move(config));
}

std::vector<LockLookModel::Choice> LockLookModel::backgrounds()
{
    std::vector<Choice> choices;
    for (const QString& kind : LockLook::backgrounds()) {
        choices.push_back({kind, LockLookNames::backgroundName(kind)});
    }
    return choices;
}

std::vector<LockLookModel::Choice> LockLookModel::gradients()
{
    std::vector<Choice> choices;
    for (const LockLook::NamedGradient& gradient : LockLook::gradients()) {
        const QString id = QString::fromLatin1(gradient.id);
        choices.push_back({id, LockLookNames::gradientName(id)});
    }
    return choices;
}

std::vector<LockLookModel::Choice> LockLookModel::colors()
{
    std::vector<Choice> choices;
    for (const LockLook::NamedColor& color : LockLook::colors()) {
        const QString id = QString::fromLatin1(color.id);
        choices.push_back({id, LockLookNames::colorName(id)});
    }
    return choices;
}

LockLookModel::Options LockLookModel::optionsFor(const QString& background)
{
    // The kinds are compared as stored identifiers, and an unknown one shows no options at all.
    if (background == u"gradient") {
        return Options::gradients;
    }
    if (background == u"animated") {
        return Options::animated;
    }
    if (background == u"color") {
        return Options::colors;
    }
    if (background == u"photo") {
        return Options::photo;
    }
    if (background == u"wallpaper") {
        return Options::wallpaper;
    }
    if (background == u"glass") {
        return Options::glass;
    }
    if (background == u"traditional") {
        return Options::traditional;
    }
    return Options::none;
}

void LockLookModel::chooseBackground(const QString& background)
{
    // A message from an earlier import no longer applies once another background is picked.
    context().model.looks().setLookMessage(std::nullopt);
    set(&LockLook::background, background);
    // The draft already holds the new kind at this point, so cancelling the file choice that
    // follows leaves the photo background selected with no photo.
    if (background == u"photo" && look().photo.isEmpty()) {
        choosePhoto();
    }
}

void LockLookModel::choosePhoto()
{
    Dialogs::FileChoice choice;
    choice.title = tr("Choisis la photo de ton écran verrouillé");
    choice.filters = {tr("Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp *.tif *.tiff *.heic *.avif)")};
    // Where photos usually are, rather than wherever the program happened to be started from.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The pictures folder is suggested only if the system names one and it exists; the home folder
    // is used otherwise.
    choice.suggested = !pictures.isEmpty() && QDir(pictures).exists() ? pictures : QDir::homePath();
    context().dialogs.chooseFileToOpen(choice, this, [this](std::optional<QString> chosen) {
        // A cancelled dialog gives no value and an empty path is treated the same way: neither
        // starts an import.
        if (chosen && !chosen->isEmpty()) {
            importPhoto(*chosen);
        }
    });
}

// The source path, the data folder and the import function are copied into the first function, so
// the work off the thread reads neither the model nor the store. The second function receives its
// result and is the one that touches the draft.
void LockLookModel::importPhoto(const QString& source)
{
    // The file is the person's choice: a picture with gigabytes after it is refused before it is read, and
    // the check and the copy run off the window's thread.
    runOffThread(
        this,
        [source, folder = context().store.directory(), import = m_import]() -> Result<QString, QString> {
            const QFileInfo info(source);
            // Only a plain file is read to see whether it holds a picture; the import refuses everything
            // else.
            if (info.isFile() && !info.isSymLink()) {
                // The limit itself is accepted: 104857600 bytes pass and one more is refused. The
                // message divides the same constant back, giving 100.
                if (info.size() > maxPhotoBytes) {
                    return make_unexpected(
                        tr("cette photo dépasse %1 Mo.").arg(maxPhotoBytes / (1024 * 1024)));
                }
                // canRead makes a quick test of the format and does not decode the whole picture.
                // Its answer comes from the file, not from the dialog's extension filter.
                if (!QImageReader(source).canRead()) {
                    return make_unexpected(tr("ce fichier n'est pas une image lisible."));
                }
            }
            return import(source, folder);
        },
        [this](Result<QString, QString> imported) {
            // Returning here, before any edit, is what leaves the previous photo and background in
            // place after a failure.
            if (!imported) {
                context().model.looks().setLookMessage(tr("Photo impossible à copier : ") + imported.error());
                return;
            }
            // Photo and background change in a single edit, so the draft never holds the photo
            // kind paired with the old file name.
            edit([&](LockLook& changed) {
                changed.photo = *imported;
                changed.background = QStringLiteral("photo");
            });
            // This must follow the edit: until the draft names the new file, the cleanup would
            // count it as unused and delete it.
            removeUnusedPhotos();
        });
}

// Collects every photo name in use, from the general look and the programs' own looks, then
// deletes the other photo files. If the stored settings name lock-photo-A, the draft lock-photo-B,
// and lock-photo-C is left over, only C goes; A becomes removable at a later import, once the
// settings naming B are saved.
void LockLookModel::removeUnusedPhotos() const
{
    // Any photo a look still names stays: the stored settings' (a draft not saved yet leaves them behind) and
    // the draft's.
    QStringList named;
    for (const Config* config : {&context().store.config(), &context().model.settingsDraft().draft()}) {
        named.append(config->lockLook.photo);
        for (const Program& program : config->programs) {
            if (program.look) {
                named.append(program.look->photo);
            }
        }
    }
    const QDir folder(context().store.directory());
    for (const QString& name :
         folder.entryList({QStringLiteral("lock-photo-*")}, QDir::Files | QDir::Hidden)) {
        // A file is deleted only if its name passes both tests, so one that merely starts with the
        // prefix but is not an accepted photo name is left alone.
        if (LockLook::isSafePhotoName(name) && !named.contains(name)) {
            QFile::remove(folder.filePath(name));
        }
    }
}

QString LockLookModel::photoState() const
{
    return look().photo.isEmpty() ? tr("Aucune photo choisie") : tr("Photo choisie");
}

std::vector<LockLookModel::Choice> LockLookModel::folderChoices(const Program& program)
{
    std::vector<Choice> choices;
    // The empty value stands for a program without a look of its own; folderValue and
    // setFolderValue use the same convention.
    choices.push_back(
        {QString(),
         program.kind == QLatin1String(Program::kindBlock) ? tr("Nuit (par défaut)") : tr("Comme le Matin")});
    for (const Choice& preset : presets()) {
        choices.push_back(preset);
    }
    // "custom" is offered only while the program's look matches no preset, so that the picker has
    // an entry for its current value.
    if (program.look && !program.look->presetID()) {
        choices.push_back({QStringLiteral("custom"), tr("Personnalisé")});
    }
    return choices;
}

QString LockLookModel::folderValue(const QUuid& program) const
{
    // A program that is not in the draft and one without its own look both give the empty value.
    for (const Program& candidate : context().model.settingsDraft().draft().programs) {
        if (candidate.id == program && candidate.look) {
            return candidate.look->presetID().value_or(QStringLiteral("custom"));
        }
    }
    return {};
}

void LockLookModel::setFolderValue(const QUuid& program, const QString& value)
{
    Config config = context().model.settingsDraft().draft();
    const auto found = std::ranges::find(config.programs, program, &Program::id);
    // "custom" describes a look that already exists and holds nothing to apply, so choosing it
    // returns before the draft is touched, as an unknown program does.
    if (found == config.programs.end() || value == u"custom") {
        return;
    }
    if (value.isEmpty()) {
        found->look.reset();
    } else {
        LockLook chosen = LockLook::preset(value);
        // The program's look takes the general photo's name as it is now. A later change of the
        // general photo does not update it, which is why the cleanup also reads the programs'
        // looks.
        chosen.photo = config.lockLook.photo;
        found->look = std::move(chosen);
    }
    apply(std::move(config));
}

LockLook LockLookModel::effectiveLook() const
{
    return look().effective();
}

QString LockLookModel::previewTitle() const
{
    const std::optional<QString> preset = selectedPreset();
    return preset ? LockLookNames::presetName(*preset) : tr("Personnalisé");
}

QString LockLookModel::previewSummary() const
{
    const QString dot = QStringLiteral(" · ");
    return LockLookNames::backgroundName(effectiveLook().background) + dot + clockFontName() + dot
           + positionName(look().cardPosition);
}

int LockLookModel::previewStreak() const
{
    // The day is worked out with the stored reset time, not the draft's, to go with the completed
    // days, which come from the store too. A streak of 0 is shown as 1.
    const Config& stored = context().store.config();
    const QString today = DayClock::dayKey(context().now(),
                                           static_cast<int>(stored.resetHour),
                                           static_cast<int>(stored.resetMinute),
                                           context().calendar());
    return std::max(Streak::current(context().store.state().completedDays, today), 1);
}

std::vector<LockModel::NextRitual> LockLookModel::previewNext() const
{
    std::vector<LockModel::NextRitual> next;
    // The conversion comes first because the date is taken from it: 23:30 UTC on 1 March is
    // already 2 March in a home zone one hour ahead.
    const QDateTime now = context().now().toTimeZone(context().homeZone);
    for (const Program& program : context().model.settingsDraft().draft().programs) {
        // Programs are taken in the draft's order, not sorted by time, and the loop stops once two
        // are kept.
        if (next.size() == 2) {
            break;
        }
        if (!program.enabled || program.kind == QLatin1String(Program::kindBlock)) {
            continue;
        }
        const QTime start(static_cast<int>(program.startHour), static_cast<int>(program.startMinute));
        // An hour or minute out of range, such as 24:00, makes an invalid QTime; the entry is then
        // kept with the present moment in place of its start.
        QDateTime at = start.isValid() ? QDateTime(now.date(), start, context().homeZone) : QDateTime();
        if (!at.isValid()) {
            at = now;
        }
        next.push_back(
            {program.id.toString(QUuid::WithoutBraces), program.name, at, program.symbol, program.color});
    }
    return next;
}

void LockLookModel::showFullPreview()
{
    // Steps and their required number come from the draft, so the preview shows edits that are not
    // saved yet.
    const Config& draft = context().model.settingsDraft().draft();
    context().model.showPreview(
        draft.steps, tr("Écran verrouillé"), effectiveLook(), static_cast<int>(draft.requiredSteps));
}

void LockLookModel::followSearch()
{
    // This refers to the navigation's own target, so it is read before the target is cleared below
    // and not after. A target meant for another page is left for that page.
    const std::optional<SettingsSearch::Target>& target = context().model.navigation().searchTarget();
    if (target && target->page == Pages::id(Page::lockScreen)) {
        context().model.looks().setLockFlowStep(customise);
        // Followed once: the next visit of the page starts as any visit does.
        context().model.navigation().setSearchTarget(std::nullopt);
    }
}
