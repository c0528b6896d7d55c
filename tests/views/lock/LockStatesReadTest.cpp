// Every state of the lock screen, with the real step, password and night pieces, read by the readable-text
// check at the usual screen sizes over the backdrops that are hardest to read on: a gradient, a light photo
// and a dark photo. Each picture lands in the build folder.

#include <functional>

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include "LockViewFixture.h"
#include "app/views/lock/LockBackdrop.h"
#include "app/views/lock/LockImage.h"
#include "app/views/lock/LockPictures.h"
#include "app/views/lock/LockScreenPieces.h"
#include "app/views/lock/LockScreenView.h"
#include "support/ReadableText.h"

using namespace Qt::Literals::StringLiterals;

namespace {

/// A made-up photo: a wash between two colours with soft blobs, so that the texts cross light and dark.
QImage photo(QColor from, QColor to, QColor blob)
{
    // The format has no alpha channel, so the photo is opaque whatever is painted on it.
    QImage image(1600, 1000, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wash(0, 0, image.width(), image.height());
    wash.setColorAt(0, from);
    wash.setColorAt(1, to);
    // A new QImage starts with undefined pixels; the wash covers all of them before the blobs are
    // blended in.
    painter.fillRect(image.rect(), wash);
    painter.setPen(Qt::NoPen);
    // Six ellipses step across from x 150 to 1450 while their height cycles through 300, 520 and
    // 740. For i = 4 the centre is (1190, 520) and the horizontal radius 208. At an alpha of 140
    // out of 255 the wash still shows through.
    for (int i = 0; i < 6; ++i) {
        QColor tint = blob;
        tint.setAlpha(140);
        painter.setBrush(tint);
        painter.drawEllipse(QPointF(150 + i * 260, 300 + (i % 3) * 220), 160 + i * 12, 120);
    }
    return image;
}

// One backdrop to test over: a name for files and test names, a background id for the look, and a
// maker for the photo. The maker is empty when there is no photo, and the test uses that emptiness
// to skip the photo's setup and wait.
struct Backdrop
{
    const char* name;
    const char* background;
    std::function<QImage()> photo;
};

// The photos are made by functions called from the running test, so nothing is painted while this
// table is being initialised. The order of the entries is the order of the first test parameter.
const Backdrop backdrops[] = {
    {"gradient", "gradient", nullptr},
    {"lightphoto",
     "photo",
     [] {
         return photo(QColor(250, 244, 230), QColor(196, 224, 245), Qt::white);
     }},
    {"darkphoto",
     "photo",
     [] {
         return photo(QColor(12, 18, 40), QColor(40, 30, 60), QColor(90, 80, 140));
     }},
};

// The second test parameter is an index into this array. The ranges given at the instantiation
// have to follow the lengths of both tables.
const QSize lockStateSizes[] = {{1366, 768}, {1920, 1080}, {2560, 1440}};

// Fills the fields of all kinds whatever the kind asked for, so one helper gives any card
// something to show. The number appears in the title only and is the caller's to keep in step with
// the position.
Step stepOf(StepKind kind, int number)
{
    Step step = Step::make(kind, u"Étape %1 : %2"_s.arg(number).arg(StepKinds::id(kind)));
    step.items = {u"Verre d'eau"_s, u"Fenêtre ouverte"_s, u"Téléphone dans l'autre pièce"_s};
    step.appName = u"Agenda"_s;
    step.url = u"https://exemple.fr/journal"_s;
    step.shortcutName = u"Matin"_s;
    step.prompt = u"Qu'est-ce qui rendrait cette journée réussie ?"_s;
    step.minWords = 12;
    step.minutes = 2;
    return step;
}

/// Four steps with `kind` second, the first one done: the card, the list and the footer all show.
void ritualAround(LockModel& model, StepKind kind)
{
    // At most one of these equals the kind asked for, so at least two remain and the list always
    // reaches four. For write the result is bullets, write, checklist, timer; for bullets it is
    // bullets, bullets, write, checklist.
    const StepKind others[] = {StepKind::write, StepKind::checklist, StepKind::timer};
    std::vector<Step> steps{stepOf(StepKind::bullets, 1), stepOf(kind, 2)};
    for (const StepKind other : others) {
        if (steps.size() < 4 && other != kind) {
            // The number is the place the step is about to take: with two steps present it becomes
            // 3.
            steps.push_back(stepOf(other, static_cast<int>(steps.size()) + 1));
        }
    }
    model.setSteps(steps);
    model.setIndex(1);
    // The count and the list of done ids have to tell the same story: one step done, and it is the
    // first.
    model.setCompleted(1);
    model.setRequired(4);
    model.setDoneIDs({steps.front().id});
    model.setChecked({0});
    // An answer is given for writing and for list steps alike; the current kind decides which one
    // is of use.
    model.setText(u"Finir le chapitre, puis marcher."_s);
    model.setLines({u"Appeler Léa"_s, u"Relire le plan"_s});
}

// A state's name and the change that brings a fresh fixture into it. The change runs after the
// common settings and before the screen is built, so it may override them.
struct State
{
    QString name;
    std::function<void(LockViewFixture&)> enter;
};

// Lists one state for each step kind, then the footer, password, night, recovery and celebration
// states.
std::vector<State> states()
{
    std::vector<State> all;
    for (const StepKind kind : StepKinds::all) {
        // The kind is caught by value because the function runs long after this loop has ended.
        all.push_back({u"step-"_s + StepKinds::id(kind), [kind](LockViewFixture& f) {
                           ritualAround(f.model, kind);
                       }});
    }
    // The block ends 7 h 12 min after the fake clock's time, that is 25,920 seconds. The night
    // states catch this helper by value, since it is a local of a function that will have
    // returned.
    const auto night = [](LockViewFixture& f, BlockDifficulty difficulty) {
        f.model.setBlockEnd(f.clock.now().addSecs(7 * 3600 + 12 * 60));
        f.model.setBlockDifficulty(difficulty);
        f.model.setPausesLeft(2);
    };
    all.insert(all.end(),
               {
                   {u"footer-emergency"_s,
                    [](LockViewFixture& f) {
                        ritualAround(f.model, StepKind::write);
                        f.model.setInterrupted(true);
                        f.model.setResumeNotice(u"Reprise là où tu t'étais arrêté : étape 2 sur 4."_s);
                        f.model.setShowEmergency(true);
                        f.model.setRemaining(2);
                        f.model.setMessage(u"Code incorrect. Encore 2 essais avant une attente."_s);
                    }},
                   {u"password-help"_s,
                    [](LockViewFixture& f) {
                        ritualAround(f.model, StepKind::write);
                        f.model.setAskPassword(true);
                        f.model.setShowPasswordHelp(true);
                        f.model.setFullName(u"Camille Martin"_s);
                    }},
                   {u"night-strict"_s,
                    [night](LockViewFixture& f) {
                        night(f, BlockDifficulty::stricte);
                        f.model.setAskingPause(true);
                    }},
                   {u"night-pauses"_s,
                    [night](LockViewFixture& f) {
                        night(f, BlockDifficulty::souple);
                    }},
                   {u"recovery"_s,
                    [](LockViewFixture& f) {
                        ritualAround(f.model, StepKind::checklist);
                        f.model.setResumeChoice(true);
                    }},
                   {u"celebration"_s,
                    [](LockViewFixture& f) {
                        ritualAround(f.model, StepKind::timer);
                        // This has to follow the ritual's setup, which sets the count to 1.
                        f.model.setCompleted(4);
                        f.model.setStreakAfter(7);
                        f.model.setCelebrating(true);
                    }},
               });
    return all;
}

// The parameters are two indexes: the backdrop first, then the size.
class LockStatesRead : public ::testing::TestWithParam<std::tuple<int, int>>
{};

TEST_P(LockStatesRead, EveryStateReadsCleanly)
{
    const Backdrop& backdrop = backdrops[std::get<0>(GetParam())];
    const QSize size = lockStateSizes[std::get<1>(GetParam())];
    LockPictures pictures;
    if (backdrop.photo) {
        // The photo is handed over before any screen exists, so each screen of this run finds it.
        pictures.setDemoPictures(std::nullopt, backdrop.photo());
    }
    for (const State& state : states()) {
        const QString name = u"lock-%1-%2-%3x%4"_s.arg(state.name, QString::fromLatin1(backdrop.name))
                                 .arg(size.width())
                                 .arg(size.height());
        SCOPED_TRACE(name.toStdString());
        // Each state gets its own fixture, so flags such as the password prompt or a night block
        // do not leak into the next one. Only the pictures are shared.
        LockViewFixture fixture;
        fixture.environment.fixedTime = QDateTime(QDate(2026, 3, 2), QTime(7, 41), fixture.model.zone());
        fixture.model.setFirstName(u"Camille"_s);
        fixture.model.setStreak(6);
        fixture.model.setWhy(u"Commencer la journée les idées claires"_s);
        LockLook look = LockLook::withBackground(QString::fromLatin1(backdrop.background));
        look.showStreak = true;
        fixture.model.setLook(look);
        state.enter(fixture);
        fixture.environment.pieces = lockScreenPieces(fixture.model, &fixture.actions, [&fixture] {
            return StepAreaContext{fixture.clock, fixture.model.zone(), StepPalette(), true, false};
        });

        LockScreenView screen(
            fixture.model, {&pictures, std::nullopt, std::nullopt, true}, fixture.environment, true);
        screen.resize(size);
        screen.show();
        pictures.waitForWorker();
        const std::shared_ptr<LockImage> picture = screen.backdrop()->state().photo;
        if (backdrop.photo) {
            // Without a photo there is nothing to wait for. With one, a missing picture fails
            // after ten seconds, because the pointer was copied once above.
            ASSERT_TRUE(QTest::qWaitFor([&] { return picture && picture->settled(); }, 10000));
        }
        QApplication::processEvents();
        EXPECT_TRUE(readsCleanly(screen, name));
    }
}

// Three backdrops by three sizes give nine tests, with names such as "lightphoto_1920". Test names
// must be unique and may hold only letters, digits and underscores, so the widths have to differ
// and the backdrop names go without spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(BackdropsAndSizes,
                         LockStatesRead,
                         ::testing::Combine(::testing::Range(0, 3), ::testing::Range(0, 3)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& shown) {
                             const QSize size = lockStateSizes[std::get<1>(shown.param)];
                             return std::string(backdrops[std::get<0>(shown.param)].name) + "_"
                                    + std::to_string(size.width());
                         });

}  // namespace
