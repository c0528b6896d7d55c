#pragma once

#include <functional>

#include "app/viewmodels/window/Dialogs.h"

class QWidget;

/// The pages' questions as window-modal dialogs over the window `parent` gives at the time of asking (the
/// main window); application-modal when it gives none.
class WidgetDialogs final : public Dialogs
{
public:
    explicit WidgetDialogs(std::function<QWidget*()> parent);

    void confirm(const Confirmation& question, QObject* context, std::function<void(bool)> answered) override;
    void
    pick(const Pick& question, QObject* context, std::function<void(std::optional<int>)> answered) override;
    void chooseFileToOpen(const FileChoice& choice,
                          QObject* context,
                          std::function<void(std::optional<QString>)> answered) override;
    void chooseFileToSave(const FileChoice& choice,
                          QObject* context,
                          std::function<void(std::optional<QString>)> answered) override;
    void chooseFolder(const FileChoice& choice,
                      QObject* context,
                      std::function<void(std::optional<QString>)> answered) override;

private:
    std::function<QWidget*()> m_parent;
};
