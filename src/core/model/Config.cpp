/*
 * Converts the settings to and from JSON and works out two names shown for the morning ritual. The
 * public decoders share one private routine and so do the encoders; null pointers select the full
 * conversion. The shorter route reuses four lists (steps, export routes, pauses, programs):
 * encoding notes which ones it took from the earlier JSON, and decoding then copies those from the
 * earlier value. Decoding starts from a default Config and migrates as it reads, so its order
 * matters wherever one setting depends on another.
 */
#include "core/model/Config.h"

#include <QCoreApplication>

#include "core/policy/SimpleMode.h"

namespace {

// The file's keys, shared by the decoder and the encoder.
namespace Key {
// These strings are the stored format. Renaming one makes existing files look as if the key were
// missing, so the user's value gives way to the default at the next load. A new setting needs a
// key here, a read in decode and a put in encode; the defaulted comparison picks up the field by
// itself.
constexpr char advancedMode[] = "advancedMode";
constexpr char accentMigrated[] = "accentMigrated";
constexpr char enabled[] = "enabled";
constexpr char resetHour[] = "resetHour";
constexpr char resetMinute[] = "resetMinute";
constexpr char activeWeekdays[] = "activeWeekdays";
constexpr char steps[] = "steps";
constexpr char emergencyPerMonth[] = "emergencyPerMonth";
constexpr char emergencyCodeHash[] = "emergencyCodeHash";
constexpr char emergencySalt[] = "emergencySalt";
constexpr char idleLockMinutes[] = "idleLockMinutes";
constexpr char lockAtExactTime[] = "lockAtExactTime";
constexpr char todoistEnabled[] = "todoistEnabled";
constexpr char todoistKey[] = "todoistKey";
constexpr char todoistProjectID[] = "todoistProjectID";
constexpr char thingsListID[] = "thingsListID";
constexpr char taskExportRoutes[] = "taskExportRoutes";
constexpr char thingsEnabled[] = "thingsEnabled";
constexpr char remindersEnabled[] = "remindersEnabled";
constexpr char remindersCalendarID[] = "remindersCalendarID";
constexpr char obsidianEnabled[] = "obsidianEnabled";
constexpr char obsidianFolder[] = "obsidianFolder";
constexpr char webhookURL[] = "webhookURL";
constexpr char apiKey[] = "apiKey";
constexpr char requireKeyForSignal[] = "requireKeyForSignal";
constexpr char requireDevicePassword[] = "requireDevicePassword";
constexpr char showInDock[] = "showInDock";
constexpr char showMenuBarIcon[] = "showMenuBarIcon";
constexpr char trackScreenTime[] = "trackScreenTime";
constexpr char pauses[] = "pauses";
constexpr char vacationZone[] = "vacationZone";
constexpr char programs[] = "programs";
constexpr char reminderEnabled[] = "reminderEnabled";
constexpr char reminderHour[] = "reminderHour";
constexpr char reminderMinute[] = "reminderMinute";
constexpr char partnerEnabled[] = "partnerEnabled";
constexpr char partnerName[] = "partnerName";
constexpr char partnerHandle[] = "partnerHandle";
constexpr char anthropicModel[] = "anthropicModel";
constexpr char anthropicKey[] = "anthropicKey";
constexpr char iCloudBackup[] = "iCloudBackup";
constexpr char notesEnabled[] = "notesEnabled";
constexpr char why[] = "why";
constexpr char appearance[] = "appearance";
constexpr char appStyle[] = "appStyle";
constexpr char lockStyle[] = "lockStyle";
constexpr char lockLook[] = "lockLook";
constexpr char accent[] = "accent";
constexpr char monochrome[] = "monochrome";
constexpr char missedMark[] = "missedMark";
constexpr char firstName[] = "firstName";
constexpr char requiredSteps[] = "requiredSteps";
constexpr char relockAfterMinutes[] = "relockAfterMinutes";
constexpr char hideMissedCrosses[] = "hideMissedCrosses";
constexpr char monochromeSteps[] = "monochromeSteps";
constexpr char lifeOSEnabled[] = "lifeOSEnabled";
constexpr char lifeOSKey[] = "lifeOSKey";
constexpr char lifeOSDestinationID[] = "lifeOSDestinationID";
constexpr char lifeOSTarget[] = "lifeOSTarget";
constexpr char morningName[] = "morningName";
constexpr char morningSymbol[] = "morningSymbol";
constexpr char morningColor[] = "morningColor";
constexpr char wakeAlarm[] = "wakeAlarm";
constexpr char blockWarningMinutes[] = "blockWarningMinutes";
}  // namespace Key

// The accent name that older versions offered and that now means the system accent.
const QString retiredAccent = QStringLiteral("aube");

// A count where anything below 1 means "none".
qint64 zeroBelowOne(qint64 value)
{
    // For example -3 and 0 both give 0, while 1 and 20 pass unchanged. Only the decoder applies
    // this, so a value set in memory is not normalized until it is read back.
    return value < 1 ? 0 : value;
}

}  // namespace

QString Config::morningDisplayName() const
{
    // Trimming happens only for display: a stored name of three spaces shows as the translated
    // default, while the field itself keeps the spaces.
    const QString trimmed = morningName.trimmed();
    return trimmed.isEmpty() ? QCoreApplication::translate("Config", "Matin") : trimmed;
}

QString Config::ritualDisplayName() const
{
    // Midnight counts only when the minute is 0 too, so 0:00 is a morning but 0:30 is not. For
    // hours 4 to 11 the minute is ignored: 4:00 and 11:59 qualify, 3:59 and 12:00 do not.
    const bool morning = (resetHour >= 4 && resetHour <= 11) || (resetHour == 0 && resetMinute == 0);
    return morning ? QCoreApplication::translate("Config", "Zelmar du matin")
                   : QCoreApplication::translate("Config", "Ton zelmar");
}

std::optional<Config> Config::fromJson(const QJsonValue& value, Json::DateForm form)
{
    // With no earlier value, every list is decoded from the JSON.
    return decode(value, form, nullptr, nullptr);
}

std::optional<Config> Config::fromJson(const QJsonValue& value,
                                       Json::DateForm form,
                                       const Config& earlier,
                                       const QStringList& taken)
{
    // Passing both addresses together matters, since decode tests only the first before it uses
    // the second.
    return decode(value, form, &earlier, &taken);
}

std::optional<Config>
Config::decode(const QJsonValue& value, Json::DateForm form, const Config* earlier, const QStringList* taken)
{
    // The reader gathers failures while the fields are filled, and they are checked once at the
    // end. Until then c may hold a mix of file values and defaults, so it must not leave this
    // function early.
    Json::Reader in(value, form);
    Config c;
    const auto list = [&](const char* key, auto member) {
        // A list named in `taken` is never looked up in the JSON, so a change or an error in that
        // entry would go unnoticed. This is why the names must come from an encoding made against
        // this same earlier value. The test for `earlier` has to come first, as `taken` is null
        // whenever it is.
        if (earlier && taken->contains(QLatin1String(key))) {
            return earlier->*member;
        }
        // The default is moved out of the field to serve as the fallback, which leaves the field
        // unspecified until the caller assigns the result back. Calls must therefore keep the form
        // `c.x = list(key, &Config::x)`.
        return in.strict(key, std::move(c.*member));
    };

    // The current field value is passed as the fallback, so the defaults live only in the struct's
    // initializers. Changing one there also changes what files without that key load as. The reads
    // that pass a literal instead do so on purpose.
    c.enabled = in.strict(Key::enabled, c.enabled);
    c.resetHour = in.strict(Key::resetHour, c.resetHour);
    c.resetMinute = in.strict(Key::resetMinute, c.resetMinute);
    c.activeWeekdays = in.strict(Key::activeWeekdays, std::move(c.activeWeekdays));
    c.steps = list(Key::steps, &Config::steps);
    c.emergencyPerMonth = in.strict(Key::emergencyPerMonth, c.emergencyPerMonth);
    c.emergencyCodeHash = in.strict(Key::emergencyCodeHash, c.emergencyCodeHash);
    c.emergencySalt = in.strict(Key::emergencySalt, c.emergencySalt);
    c.idleLockMinutes = in.strict(Key::idleLockMinutes, c.idleLockMinutes);
    c.lockAtExactTime = in.strict(Key::lockAtExactTime, c.lockAtExactTime);
    c.todoistEnabled = in.strict(Key::todoistEnabled, c.todoistEnabled);
    c.todoistKey = in.strict(Key::todoistKey, c.todoistKey);
    c.todoistProjectID = in.strict(Key::todoistProjectID, c.todoistProjectID);
    c.thingsListID = in.strict(Key::thingsListID, c.thingsListID);
    c.taskExportRoutes = list(Key::taskExportRoutes, &Config::taskExportRoutes);
    c.thingsEnabled = in.strict(Key::thingsEnabled, c.thingsEnabled);
    c.remindersEnabled = in.strict(Key::remindersEnabled, c.remindersEnabled);
    c.remindersCalendarID = in.strict(Key::remindersCalendarID, c.remindersCalendarID);
    c.obsidianEnabled = in.strict(Key::obsidianEnabled, c.obsidianEnabled);
    c.obsidianFolder = in.strict(Key::obsidianFolder, c.obsidianFolder);
    c.webhookURL = in.strict(Key::webhookURL, c.webhookURL);
    c.apiKey = in.strict(Key::apiKey, c.apiKey);
    // Files from before the switch existed accepted unkeyed signals; they keep doing so until the user
    // changes it.
    c.requireKeyForSignal = in.strict(Key::requireKeyForSignal, false);
    // The literal above differs from the struct's initializer, which is true: a fresh Config
    // requires the key, a file without the entry does not. Once saved, the entry is always written
    // and this fallback no longer applies.
    c.requireDevicePassword = in.strict(Key::requireDevicePassword, c.requireDevicePassword);
    c.showInDock = in.strict(Key::showInDock, c.showInDock);
    c.showMenuBarIcon = in.strict(Key::showMenuBarIcon, c.showMenuBarIcon);
    c.trackScreenTime = in.strict(Key::trackScreenTime, c.trackScreenTime);
    c.pauses = list(Key::pauses, &Config::pauses);
    c.vacationZone = in.strict(Key::vacationZone, std::move(c.vacationZone));
    c.programs = list(Key::programs, &Config::programs);
    c.reminderEnabled = in.strict(Key::reminderEnabled, c.reminderEnabled);
    c.reminderHour = in.strict(Key::reminderHour, c.reminderHour);
    c.reminderMinute = in.strict(Key::reminderMinute, c.reminderMinute);
    c.partnerEnabled = in.strict(Key::partnerEnabled, c.partnerEnabled);
    c.partnerName = in.strict(Key::partnerName, c.partnerName);
    c.partnerHandle = in.strict(Key::partnerHandle, c.partnerHandle);
    c.anthropicModel = in.strict(Key::anthropicModel, c.anthropicModel);
    c.anthropicKey = in.strict(Key::anthropicKey, c.anthropicKey);
    c.iCloudBackup = in.strict(Key::iCloudBackup, c.iCloudBackup);
    c.notesEnabled = in.strict(Key::notesEnabled, c.notesEnabled);
    c.why = in.strict(Key::why, c.why);
    c.appearance = in.strict(Key::appearance, c.appearance);
    // Read leniently, so an unsuitable value here does not cost the user the whole file as it
    // would with a strict read.
    c.appStyle = in.lenient(Key::appStyle, c.appStyle);
    // Must be read before the look below, which falls back on this name.
    c.lockStyle = in.strict(Key::lockStyle, c.lockStyle);

    // Files older than the look carry only a background name.
    std::optional<LockLook> look = in.lenientOptional<LockLook>(Key::lockLook);
    // A stored look wins over the background name. Otherwise the look is built from the lock style
    // just read, or from its default when the file has neither key.
    c.lockLook = look ? std::move(*look) : LockLook::withBackground(c.lockStyle);

    // The retired accent name is mapped once; the marker keeps a later choice of that name untouched.
    c.accent = in.strict(Key::accent, c.accent);
    // The fallback is false although the struct starts at true: a missing marker means the file
    // predates the migration, while a fresh Config has nothing to migrate.
    c.accentMigrated = in.strict(Key::accentMigrated, false);
    if (!c.accentMigrated) {
        if (c.accent == retiredAccent) {
            c.accent = QStringLiteral("system");
        }
        // Set even when the accent was not the retired one. A file with "aube" and no marker loads
        // as "system"; after a save the marker is stored, so "aube" chosen later is kept.
        c.accentMigrated = true;
    }

    c.monochrome = in.strict(Key::monochrome, c.monochrome);
    c.missedMark = in.strict(Key::missedMark, c.missedMark);
    c.firstName = in.strict(Key::firstName, c.firstName);
    // The fallback goes through the same normalization, so neither this count nor the relock delay
    // below is ever negative after decoding.
    c.requiredSteps = zeroBelowOne(in.strict(Key::requiredSteps, c.requiredSteps));
    c.relockAfterMinutes = zeroBelowOne(in.strict(Key::relockAfterMinutes, c.relockAfterMinutes));
    c.hideMissedCrosses = in.strict(Key::hideMissedCrosses, c.hideMissedCrosses);
    c.monochromeSteps = in.strict(Key::monochromeSteps, c.monochromeSteps);
    c.lifeOSEnabled = in.strict(Key::lifeOSEnabled, c.lifeOSEnabled);
    c.lifeOSKey = in.strict(Key::lifeOSKey, c.lifeOSKey);
    // Has no default: a missing key stays an empty optional, which the encoder leaves out again.
    c.lifeOSDestinationID = in.strictOptional<QString>(Key::lifeOSDestinationID);
    c.lifeOSTarget = in.lenient(Key::lifeOSTarget, c.lifeOSTarget);
    c.morningName = in.lenient(Key::morningName, c.morningName);
    c.morningSymbol = in.lenient(Key::morningSymbol, c.morningSymbol);
    c.morningColor = in.lenient(Key::morningColor, c.morningColor);
    c.wakeAlarm = in.lenient(Key::wakeAlarm, std::move(c.wakeAlarm));
    c.blockWarningMinutes = in.lenient(Key::blockWarningMinutes, c.blockWarningMinutes);

    // Files from before the simple page set open in advanced mode when they already use an advanced feature.
    std::optional<bool> advanced = in.strictOptional<bool>(Key::advancedMode);
    // Kept last among the reads because the inference is given c and needs the fields already
    // decoded and migrated. The test is on presence, not on the value: a stored false is respected
    // whatever features are in use.
    c.advancedMode = advanced ? *advanced : SimpleMode::inferAdvanced(c);

    // One strict failure anywhere discards the whole result, so the caller gets either complete
    // settings or nothing, never a file's values mixed with defaults for its broken entries.
    if (!in.ok()) {
        return std::nullopt;
    }
    return c;
}

QJsonObject Config::toJson(Json::DateForm form) const
{
    // With no earlier value to compare against, all the lists are encoded afresh.
    return encode(form, nullptr, nullptr, nullptr);
}

QJsonObject Config::toJson(Json::DateForm form,
                           const Config& earlier,
                           const QJsonObject& earlierJson,
                           QStringList* taken) const
{
    return encode(form, &earlier, &earlierJson, taken);
}

QJsonObject Config::encode(Json::DateForm form,
                           const Config* earlier,
                           const QJsonObject* earlierJson,
                           QStringList* taken) const
{
    // Nothing in this function normalizes or migrates; the fields are written as they stand in
    // memory.
    Json::Writer out(form);
    const auto list = [&](const char* key, const auto member) {
        // Comparing the lists costs less than building their JSON again. If only the accent
        // changed, all four lists are equal and their earlier entries are reused; if one program
        // changed, the programs are encoded in full and the other three reused.
        if (earlier && this->*member == earlier->*member) {
            // An equal list whose key is absent from the earlier JSON falls through to normal
            // encoding, so no key is lost.
            if (const auto found = earlierJson->constFind(QLatin1String(key));
                found != earlierJson->constEnd()) {
                out.putJson(key, *found);
                if (taken) {
                    // Recorded only after the entry was really reused. A list that was encoded
                    // afresh must stay out, or decode would skip its new JSON. Names are appended,
                    // so the caller should pass a list without leftovers from another save.
                    taken->append(QLatin1String(key));
                }
                return;
            }
        }
        out.put(key, this->*member);
    };
    // Writing the lists ahead of the other keys does not affect the file, as QJsonObject keeps its
    // keys sorted.
    list(Key::steps, &Config::steps);
    list(Key::taskExportRoutes, &Config::taskExportRoutes);
    list(Key::pauses, &Config::pauses);
    list(Key::programs, &Config::programs);
    // Values equal to their defaults are written too, so a later change of a default does not
    // alter settings already saved. A field left out of this chain would silently return to its
    // fallback at the next load.
    out.put(Key::advancedMode, advancedMode)
        .put(Key::accentMigrated, accentMigrated)
        .put(Key::enabled, enabled)
        .put(Key::resetHour, resetHour)
        .put(Key::resetMinute, resetMinute)
        .put(Key::activeWeekdays, activeWeekdays)
        .put(Key::emergencyPerMonth, emergencyPerMonth)
        .put(Key::emergencyCodeHash, emergencyCodeHash)
        .put(Key::emergencySalt, emergencySalt)
        .put(Key::idleLockMinutes, idleLockMinutes)
        .put(Key::lockAtExactTime, lockAtExactTime)
        .put(Key::todoistEnabled, todoistEnabled)
        .put(Key::todoistKey, todoistKey)
        .put(Key::todoistProjectID, todoistProjectID)
        .put(Key::thingsListID, thingsListID)
        .put(Key::thingsEnabled, thingsEnabled)
        .put(Key::remindersEnabled, remindersEnabled)
        .put(Key::remindersCalendarID, remindersCalendarID)
        .put(Key::obsidianEnabled, obsidianEnabled)
        .put(Key::obsidianFolder, obsidianFolder)
        .put(Key::webhookURL, webhookURL)
        .put(Key::apiKey, apiKey)
        .put(Key::requireKeyForSignal, requireKeyForSignal)
        .put(Key::requireDevicePassword, requireDevicePassword)
        .put(Key::showInDock, showInDock)
        .put(Key::showMenuBarIcon, showMenuBarIcon)
        .put(Key::trackScreenTime, trackScreenTime)
        .put(Key::vacationZone, vacationZone)
        .put(Key::reminderEnabled, reminderEnabled)
        .put(Key::reminderHour, reminderHour)
        .put(Key::reminderMinute, reminderMinute)
        .put(Key::partnerEnabled, partnerEnabled)
        .put(Key::partnerName, partnerName)
        .put(Key::partnerHandle, partnerHandle)
        .put(Key::anthropicModel, anthropicModel)
        .put(Key::anthropicKey, anthropicKey)
        .put(Key::iCloudBackup, iCloudBackup)
        .put(Key::notesEnabled, notesEnabled)
        .put(Key::why, why)
        .put(Key::appearance, appearance)
        .put(Key::appStyle, appStyle)
        .put(Key::lockStyle, lockStyle)
        .put(Key::lockLook, lockLook)
        .put(Key::accent, accent)
        .put(Key::monochrome, monochrome)
        .put(Key::missedMark, missedMark)
        .put(Key::firstName, firstName)
        .put(Key::requiredSteps, requiredSteps)
        .put(Key::relockAfterMinutes, relockAfterMinutes)
        .put(Key::hideMissedCrosses, hideMissedCrosses)
        .put(Key::monochromeSteps, monochromeSteps)
        .put(Key::lifeOSEnabled, lifeOSEnabled)
        .put(Key::lifeOSKey, lifeOSKey)
        .put(Key::lifeOSDestinationID, lifeOSDestinationID)
        .put(Key::lifeOSTarget, lifeOSTarget)
        .put(Key::morningName, morningName)
        .put(Key::morningSymbol, morningSymbol)
        .put(Key::morningColor, morningColor)
        .put(Key::wakeAlarm, wakeAlarm)
        .put(Key::blockWarningMinutes, blockWarningMinutes);
    return out.object();
}
