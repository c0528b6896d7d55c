/*
 * Fills and refreshes the controls of a step row from its model, writing only where the shown
 * value differs or the field is not being typed in. Where a refill could be taken for an edit, the
 * control's signals are blocked meanwhile.
 */
#include "app/views/shared/editor/StepRowParts.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "app/viewmodels/pages/editor/StepRowsModel.h"
#include "core/editor/RotatingQuestions.h"

namespace StepRowParts {

void showText(QLineEdit& field, const QString& text)
{
    // Focus is not looked at here: a different text replaces the field's own even during typing.
    if (field.text() != text) {
        field.setText(text);
    }
}

void showText(QPlainTextEdit& field, const QString& text)
{
    if (field.toPlainText() != text && !field.hasFocus()) {
        // Keeps the field's `textChanged` from reporting this as typing. The document's layout is
        // another object and still signals, so a field from `growingText` keeps adjusting its
        // height.
        const QSignalBlocker quiet(&field);
        field.setPlainText(text);
    }
}

QPlainTextEdit* growingText(int least, int most, QWidget* parent, const std::optional<QFont>& font)
{
    auto* field = new QPlainTextEdit(parent);
    if (font) {
        field->setFont(*font);
    }
    field->setTabChangesFocus(true);
    field->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    const auto fit = [field, least, most] {
        // A plain text edit's document gives its height in lines, not pixels. With `least` 2 and
        // `most` 6, one line gives 2 and nine wrapped lines give 6.
        const int lines = std::clamp(static_cast<int>(field->document()->size().height()), least, most);
        field->setFixedHeight(lines * field->fontMetrics().lineSpacing()
                              + 2 * static_cast<int>(field->document()->documentMargin())
                              + 2 * field->frameWidth() + 2);
    };
    QObject::connect(
        field->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, field, fit);
    fit();
    return field;
}

void showAppIcon(const StepRowsModel& model, QLabel& image)
{
    const QString icon = model.appIcon();
    image.setVisible(!icon.isEmpty());
    if (!icon.isEmpty()) {
        // The value is tried as a theme icon name first, then as a file.
        image.setPixmap(QIcon::fromTheme(icon, QIcon(icon)).pixmap(18, 18));
    }
}

void showShortcutNames(QComboBox& picker,
                       const QString& prompt,
                       const QStringList& names,
                       const QString& chosen)
{
    QStringList shown;
    // Starts at 1 because item 0 is the prompt, which is not among `names`.
    for (int i = 1; i < picker.count(); ++i) {
        shown.append(picker.itemData(i).toString());
    }
    // The count is tested too: an empty picker with no names would compare equal and never get its
    // prompt.
    if (picker.count() == 0 || shown != names) {
        const QSignalBlocker quiet(&picker);
        picker.clear();
        picker.addItem(prompt, QString());
        for (const QString& entry : names) {
            picker.addItem(entry, entry);
        }
    }
    // `findData` gives -1 for a name that is not listed, which `max` turns into 0, the prompt.
    picker.setCurrentIndex(std::max(0, picker.findData(chosen)));
}

void offerBrowsers(StepRowsModel& model, QComboBox& browser)
{
    // Entries are appended without clearing, so call this once per combo box.
    for (const StepRowsModel::Entry& entry : model.browserEntries()) {
        browser.addItem(entry.label, entry.value);
    }
    QObject::connect(&browser, &QComboBox::activated, &model, [&model, &browser](int index) {
        model.setBrowser(browser.itemData(index).toString());
    });
}

void showRotatingQuestions(const StepRowsModel& model, QPlainTextEdit& field, QWidget& reflection)
{
    const QStringList prompts = model.step().alternativePrompts;
    const QString text = RotatingQuestions::toText(prompts);
    if (!field.hasFocus() && field.toPlainText() != text) {
        const QSignalBlocker quiet(&field);
        field.setPlainText(text);
    }
    reflection.setVisible(RotatingQuestions::allBlank(prompts));
}

}  // namespace StepRowParts
