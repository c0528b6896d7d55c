#pragma once

#include "app/viewmodels/window/Dialogs.h"

/// Dialogs nobody answers: the pages the benchmarks open ask none while they open.
class SilentDialogs final : public Dialogs
{
public:
    void confirm(const Confirmation&, QObject*, std::function<void(bool)>) override {}

    void pick(const Pick&, QObject*, std::function<void(std::optional<int>)>) override {}

    void chooseFileToOpen(const FileChoice&, QObject*, std::function<void(std::optional<QString>)>) override
    {}

    void chooseFileToSave(const FileChoice&, QObject*, std::function<void(std::optional<QString>)>) override
    {}

    void chooseFolder(const FileChoice&, QObject*, std::function<void(std::optional<QString>)>) override {}
};
