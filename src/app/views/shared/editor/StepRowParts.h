#pragma once

#include <optional>

#include <QFont>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class StepRowsModel;

/// What the step rows of both layouts do alike with their controls, whatever look draws them: each row
/// follows its step in place, so the control being typed in keeps its cursor.
namespace StepRowParts {

/// Shows `text` unless the field already does: setting the same text would move the cursor of the field
/// being typed in.
void showText(QLineEdit& field, const QString& text);

/// Shows `text` in a field of several lines unless it is being typed in.
void showText(QPlainTextEdit& field, const QString& text);

/// A field of wrapped text, in `font` when one is given, whose height follows its lines, from `least` to
/// `most` (it scrolls beyond).
QPlainTextEdit* growingText(int least, int most, QWidget* parent, const std::optional<QFont>& font = {});

/// The chosen application's icon in `image`, hidden while there is none.
void showAppIcon(const StepRowsModel& model, QLabel& image);

/// `prompt` then the shortcut `names` in `picker`, filled again only when the names changed, with `chosen`
/// selected (the prompt when it is none of them).
void showShortcutNames(QComboBox& picker,
                       const QString& prompt,
                       const QStringList& names,
                       const QString& chosen);

/// The browsers the model offers, in `browser`; the one picked goes to the model.
void offerBrowsers(StepRowsModel& model, QComboBox& browser);

/// The step's rotating questions in `field`, unless it is being typed in (a line past the limit is stored
/// cut); `reflection` shows while none is written.
void showRotatingQuestions(const StepRowsModel& model, QPlainTextEdit& field, QWidget& reflection);

}  // namespace StepRowParts
