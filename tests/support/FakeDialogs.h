#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QPointer>

#include "app/viewmodels/window/Dialogs.h"

/// Dialogs that tests answer: every question is recorded; it is answered at once with `answerNow` when that
/// is set, else it waits for `answer`.
class FakeDialogs final : public Dialogs
{
public:
    /// Every confirmation asked, oldest first.
    std::vector<Confirmation> asked;
    /// Every pick asked, oldest first.
    std::vector<Pick> picks;
    /// Every file choice asked, oldest first.
    std::vector<FileChoice> files;
    /// When set, confirmations are answered with it as soon as they are asked.
    std::optional<bool> answerNow;
    /// When set, file choices are answered with it as soon as they are asked (an empty text: cancelled).
    std::optional<QString> fileNow;

    void confirm(const Confirmation& question, QObject* context, std::function<void(bool)> answered) override
    {
        asked.push_back(question);
        m_confirmation = {QPointer<QObject>(context), std::move(answered)};
        if (answerNow) {
            answer(*answerNow);
        }
    }

    /// Picks wait for `answerPick`.
    void
    pick(const Pick& question, QObject* context, std::function<void(std::optional<int>)> answered) override
    {
        picks.push_back(question);
        m_pick = {QPointer<QObject>(context), std::move(answered)};
    }

    /// Answers the waiting pick with an option's index; nothing means dismissed.
    void answerPick(std::optional<int> option)
    {
        Pending<std::optional<int>> pending = std::exchange(m_pick, {});
        if (pending.answered && pending.context) {
            pending.answered(option);
        }
    }

    void chooseFileToOpen(const FileChoice& choice,
                          QObject* context,
                          std::function<void(std::optional<QString>)> answered) override
    {
        choose(choice, context, std::move(answered));
    }

    void chooseFileToSave(const FileChoice& choice,
                          QObject* context,
                          std::function<void(std::optional<QString>)> answered) override
    {
        choose(choice, context, std::move(answered));
    }

    void chooseFolder(const FileChoice& choice,
                      QObject* context,
                      std::function<void(std::optional<QString>)> answered) override
    {
        choose(choice, context, std::move(answered));
    }

    /// A confirmation waits for its answer.
    bool waiting() const { return static_cast<bool>(m_confirmation.answered); }

    /// Answers the waiting confirmation; dropped when its context is gone.
    void answer(bool yes)
    {
        Pending<bool> pending = std::exchange(m_confirmation, {});
        if (pending.answered && pending.context) {
            pending.answered(yes);
        }
    }

    /// Answers the waiting file choice; nothing means cancelled.
    void answerFile(const std::optional<QString>& path)
    {
        Pending<std::optional<QString>> pending = std::exchange(m_file, {});
        if (pending.answered && pending.context) {
            pending.answered(path);
        }
    }

private:
    template <typename T>
    struct Pending
    {
        QPointer<QObject> context;
        std::function<void(T)> answered;
    };

    void
    choose(const FileChoice& choice, QObject* context, std::function<void(std::optional<QString>)> answered)
    {
        files.push_back(choice);
        m_file = {QPointer<QObject>(context), std::move(answered)};
        if (fileNow) {
            answerFile(fileNow->isEmpty() ? std::nullopt : std::optional<QString>(*fileNow));
        }
    }

    Pending<bool> m_confirmation;
    Pending<std::optional<QString>> m_file;
    Pending<std::optional<int>> m_pick;
};
