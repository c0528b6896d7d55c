#pragma once

#include <functional>
#include <memory>

#include "LockBenchStore.h"
#include "SilentDialogs.h"
#include "app/viewmodels/MainModel.h"
#include "app/viewmodels/pages/PageContext.h"
#include "core/Paths.h"

/// What a page opened by a benchmark stands on: the store of a three-step ritual at 9:15 on 29 March 2026,
/// the window's model and the page context.
struct PageBenchWorld
{
    /// `prepare` fills the store before the window's model reads it; false when anything cannot be written.
    bool open(const std::function<bool(LockBenchStore&)>& prepare)
    {
        if (!base.open({Step::make(StepKind::write),
                        Step::make(StepKind::timer),
                        Step::make(StepKind::checklist)})) {
            return false;
        }
        base.fake->clock().setNow(QDateTime(QDate(2026, 3, 29), QTime(9, 15), base.zone));
        if (!prepare(base)) {
            return false;
        }
        paths = std::make_unique<Paths>(Paths::under(base.root.path()));
        model = std::make_unique<MainModel>(
            base.store->config(),
            MainModel::Services{
                *paths, base.fake->clock(), base.fake->preferences(), base.zone, QStringLiteral("Camille")});
        context = std::make_unique<PageContext>(PageContext{
            *base.store, *model, base.fake->clock(), base.zone, dialogs, base.fake->preferences(), [] {
            }});
        return true;
    }

    LockBenchStore base;
    std::unique_ptr<Paths> paths;
    SilentDialogs dialogs;
    std::unique_ptr<MainModel> model;
    std::unique_ptr<PageContext> context;
};
