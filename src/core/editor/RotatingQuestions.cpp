/*
 * Converts between the multi-line text of an editor and a list of questions, limiting how many
 * there are and how long each is. `toText` gives back the text `fromText` read unless a limit cut
 * something.
 */
#include "core/editor/RotatingQuestions.h"

#include <algorithm>

#include <QCoreApplication>

#include "core/text/Graphemes.h"

namespace RotatingQuestions {

QStringList fromText(const QString& text)
{
    QStringList questions = text.split(u'\n');
    // Blank lines use up places too: after fourteen empty lines a fifteenth line with a real
    // question is dropped.
    if (questions.size() > mostQuestions) {
        questions = questions.mid(0, mostQuestions);
    }
    for (QString& question : questions) {
        // Characters as the user sees them: a cut never splits an emoji or an accented letter.
        question = Graphemes::prefix(question, longestQuestion);
    }
    return questions;
}

QString toText(const QStringList& questions)
{
    return questions.join(u'\n');
}

bool allBlank(const QStringList& questions)
{
    // An empty list also counts as blank, since `all_of` is true when there is nothing to test.
    return std::all_of(questions.begin(), questions.end(), [](const QString& question) {
        return question.trimmed().isEmpty();
    });
}

QStringList reflection()
{
    return {
        QCoreApplication::translate("RotatingQuestions", "Qu’est-ce qui compte pour moi aujourd’hui ?"),
        QCoreApplication::translate("RotatingQuestions",
                                    "Qu’est-ce qui m’aiderait à commencer sereinement ?"),
        QCoreApplication::translate("RotatingQuestions",
                                    "De quoi suis-je reconnaissant ce matin, et pourquoi ?"),
    };
}

}  // namespace RotatingQuestions
