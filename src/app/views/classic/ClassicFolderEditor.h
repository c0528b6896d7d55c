#pragma once

#include <functional>
#include <vector>

#include <QPointer>
#include <QTimeEdit>
#include <QWidget>

#include "app/views/classic/ClassicForm.h"
#include "app/views/classic/ClassicStepList.h"

class FolderEditorModel;
class FolderEditorModel;
class QGroupBox;
class RitualEditorModel;

/// A time of day in the home zone, hours and minutes. It hands its time over once the user has settled it
/// (Return, leaving the field, or a step of the arrows), never at each digit typed.
class ClassicTimeField final : public QTimeEdit
{
    Q_OBJECT

public:
    ClassicTimeField(const QTime& time, const QString& name, QWidget* parent = nullptr);

    void stepBy(int steps) override;

    /// Shows `time` without handing it over; a time being typed stays while it is still the one shown.
    void showTime(const QTime& time);

signals:
    void settled(const QTime& time);

private:
    QTime m_shown;
};

/// The classic editor of the open ritual folder, one grouped form: the name, colour and icon; when it runs
/// (the morning time and days, or a program's window and days) with the folder notice; then the steps and,
/// for the morning ritual, the unlock rules, or a night block's sections; and the deletion. Every control
/// goes to the folder editor's view-model, which the film editor uses too. The form is built once for the
/// open folder and follows each change in place, so the field typed in and the place on the page stay.
class ClassicFolderEditor final : public QWidget
{
    Q_OBJECT

public:
    ClassicFolderEditor(RitualEditorModel& page, QWidget* parent = nullptr);

    /// Shows the open folder: a new form when another folder opened, else the same form brought up to date
    /// (nothing while none is open).
    void rebuild();

    /// The form on show; null while no folder is open.
    ClassicForm* form() const { return m_form.data(); }

    /// The open folder's step list; null for a night block or while no folder is open.
    ClassicStepList* steps() const { return m_steps.data(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    /// Brings every control of the form to the folder as the draft holds it now.
    void sync();
    void header(FolderEditorModel& folder);
    void when(FolderEditorModel& folder);
    void blockSections(FolderEditorModel& folder);
    void unlockRules(FolderEditorModel& folder);
    /// Where the folder's steps are edited.
    void stepSections(FolderEditorModel& folder);
    void removal(FolderEditorModel& folder);

    RitualEditorModel& m_page;
    QPointer<ClassicForm> m_form;
    QPointer<ClassicStepList> m_steps;
    /// The folder the form was built for.
    QPointer<FolderEditorModel> m_shown;
    /// How each part of the form follows the folder; each holds its widgets.
    std::vector<std::function<void()>> m_syncs;
    bool m_syncPending = false;
};
