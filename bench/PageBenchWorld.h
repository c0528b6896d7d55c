#pragma once

#include <functional>
#include <memory>

#include "LockBenchStore.h"
#include "SilentDialogs.h"
#include "app/composition/ProgramAssembly.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/MainModel.h"

/// What a page opened by a benchmark stands on: the program's world over the store of a three-step ritual at
/// 9:15 on 29 March 2026, with the window's model and the page context.
struct PageBenchWorld
{
    /// `prepare` fills the store before the window's model reads it; false when anything cannot be written.
    bool open(const std::function<bool(LockBenchStore&)>& prepare)
    {
        AssemblyOptions options;
        options.storeDirectory = base.directory();
        world = std::make_unique<ProgramAssembly>(AssemblyBackends{Paths::under(base.root.path()),
                                                                   base.fake->clock(),
                                                                   base.fake->preferences(),
                                                                   base.keychain,
                                                                   base.zone,
                                                                   dialogs,
                                                                   nullptr,
                                                                   nullptr,
                                                                   QStringLiteral("Camille")},
                                                  std::move(options));
        if (!base.adopt(world->store(),
                        {Step::make(StepKind::write),
                         Step::make(StepKind::timer),
                         Step::make(StepKind::checklist)})) {
            return false;
        }
        base.fake->clock().setNow(QDateTime(QDate(2026, 3, 29), QTime(9, 15), base.zone));
        if (!prepare(base)) {
            return false;
        }
        world->assemble();
        model = &world->model();
        context = &world->pages();
        return true;
    }

    LockBenchStore base;
    SilentDialogs dialogs;
    std::unique_ptr<ProgramAssembly> world;
    MainModel* model = nullptr;
    PageContext* context = nullptr;
};
