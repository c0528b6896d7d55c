#pragma once

#include <random>

#include <QList>
#include <QPointer>
#include <QTest>

#include "app/views/shared/MilestoneBadge.h"
#include "app/views/shared/stats/StatsSections.h"
#include "app/views/shared/stats/StatsViews.h"
#include "core/json/Json.h"
#include "support/WindowFixture.h"

/// The window over a store that holds a practice worth a statistics page.
class StatsFixture : public WindowFixture
{
protected:
    /// Two years of mornings up to yesterday, drawn with a fixed seed: most days done with a record, a few
    /// closed by a pass; each step done on most of them; screen time every day with seven applications; a
    /// night block with a few pauses.
    void twoYears()
    {
        Step journal = Step::make(StepKind::write, QStringLiteral("Journal"));
        Step breathe = Step::make(StepKind::timer, QStringLiteral("Respirer"));
        Step tasks = Step::make(StepKind::checklist);
        tasks.title.clear();
        Program block;
        block.name = QStringLiteral("Coupure du soir");
        block.kind = QLatin1String(Program::kindBlock);
        Program evening;
        evening.name = QStringLiteral("Lecture");
        configure([&](Config& c) {
            c.steps = {journal, breathe, tasks};
            c.programs = {block, evening};
        });
        std::mt19937 random(20261217);
        std::uniform_real_distribution<double> chance(0, 1);
        const QDate today = fakeClock.now().toTimeZone(zone).date();
        progress([&](AppState& s) {
            s.onboarded = true;
            s.firstLaunch = QDateTime(today.addDays(-730), QTime(9, 0), zone);
            for (int i = 730; i >= 1; --i) {
                const QDate day = today.addDays(-i);
                const QString key = day.toString(Qt::ISODate);
                const double roll = chance(random);
                const QDateTime locked(day, QTime(6, static_cast<int>(chance(random) * 50)), zone);
                if (roll < 0.8) {
                    s.completedDays << key;
                    s.history.push_back(
                        {key, locked, locked.addSecs(600 + static_cast<int>(chance(random) * 900)), false});
                    for (const Step& step : {journal, breathe, tasks}) {
                        if (chance(random) < 0.85) {
                            s.stepDays[Json::uuidText(step.id)] << key;
                        }
                    }
                } else if (roll < 0.86) {
                    s.history.push_back({key, locked, locked.addSecs(60), true});
                    s.emergencyUses.push_back(locked.addSecs(60));
                }
            }
            s.nightPauses = {{fakeClock.now().addDays(-2), QStringLiteral("Appel tardif")},
                             {fakeClock.now().addDays(-1), {}}};
        });
        for (int i = 6; i >= 0; --i) {
            const QString key = today.addDays(-i).toString(Qt::ISODate);
            for (int app = 0; app < 7; ++app) {
                store->record(600.0 * (app + 1) + 60 * i,
                              QStringLiteral("org.example.app%1").arg(app),
                              QStringLiteral("Application %1").arg(app),
                              key,
                              fakeClock.now().addSecs(3600));
            }
        }
        ASSERT_TRUE(store->saveUsage());
    }

    /// What a statistics page shows of the folders and milestones, held across an update.
    struct KeptLines
    {
        QPointer<StatsFolderRow> reading;
        QList<QPointer<QWidget>> tiles;
        QList<QPointer<QWidget>> apps;
    };

    /// The line of the folder "Lecture", the milestones' tiles and the applications' rows that `page` shows.
    static KeptLines keptLines(const QWidget& page)
    {
        KeptLines kept;
        for (StatsFolderRow* row : page.findChildren<StatsFolderRow*>()) {
            if (row->accessibleName().startsWith(QStringLiteral("Lecture, "))) {
                kept.reading = row;
            }
        }
        for (MilestoneBadge* badge : page.findChildren<MilestoneBadge*>()) {
            kept.tiles << badge->parentWidget();
        }
        for (ScreenTimeAppRow* app : page.findChildren<ScreenTimeAppRow*>()) {
            kept.apps << app;
        }
        return kept;
    }

    /// Renames the folder "Lecture" and expects `kept`'s line to show the new name and the milestones and
    /// applications to keep their tiles and rows: the lists are updated in place, not rebuilt.
    void expectKeptThroughARename(const KeptLines& kept)
    {
        configure([](Config& c) { c.programs[1].name = QStringLiteral("Lire"); });
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return kept.reading && kept.reading->accessibleName().startsWith(QStringLiteral("Lire, "));
        })) << "the folder's line was rebuilt";
        for (const QPointer<QWidget>& tile : kept.tiles) {
            EXPECT_TRUE(tile) << "a milestone's tile was rebuilt";
        }
        for (const QPointer<QWidget>& app : kept.apps) {
            EXPECT_TRUE(app) << "an application's row was rebuilt";
        }
    }
};
