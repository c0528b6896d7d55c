#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QString>
#include <QStringList>

/// The questions a page asks the user in a window of its own: a confirmation, a file to read or to write.
/// The main window answers them with window-modal dialogs; tests answer them with a fake. Every answer comes
/// later, through the callback, and is dropped when `context` is gone by then.
class Dialogs
{
public:
    struct Confirmation
    {
        QString title;
        QString message;
        /// The button that says yes; Return presses it.
        QString confirm;
        /// The button that says no; Escape presses it.
        QString cancel;
        /// The yes button destroys or undoes something.
        bool destructive = false;
    };

    /// A question answered by one of several buttons, or dismissed.
    struct Pick
    {
        QString title;
        QString message;
        /// One button each, in this order.
        QStringList options;
        /// The button that dismisses; Escape presses it.
        QString cancel;
    };

    struct FileChoice
    {
        QString title;
        /// Where the dialog opens; for a file to write, the suggested name too.
        QString suggested;
        /// Name filters, "Markdown (*.md)" and the like; empty: every file.
        QStringList filters;
    };

    virtual ~Dialogs() = default;

    /// Asks `question`; `answered(true)` when the user confirms, `answered(false)` otherwise.
    virtual void
    confirm(const Confirmation& question, QObject* context, std::function<void(bool)> answered) = 0;

    /// Asks `question`; `answered` with the index of the option chosen, nothing when dismissed.
    virtual void
    pick(const Pick& question, QObject* context, std::function<void(std::optional<int>)> answered) = 0;

    /// Asks for an existing file to read; nothing when the user cancels.
    virtual void chooseFileToOpen(const FileChoice& choice,
                                  QObject* context,
                                  std::function<void(std::optional<QString>)> answered) = 0;

    /// Asks where to write a file; nothing when the user cancels.
    virtual void chooseFileToSave(const FileChoice& choice,
                                  QObject* context,
                                  std::function<void(std::optional<QString>)> answered) = 0;

    /// Asks for an existing folder (`filters` unused); nothing when the user cancels.
    virtual void chooseFolder(const FileChoice& choice,
                              QObject* context,
                              std::function<void(std::optional<QString>)> answered) = 0;

protected:
    Dialogs() = default;
    Dialogs(const Dialogs&) = default;
    Dialogs& operator=(const Dialogs&) = default;
};
