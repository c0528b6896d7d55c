/*
 * Reads and writes one GNOME key, a list of strings, by running `gsettings` and translating its
 * text form. Reading passes the printed text through `parse`, writing builds the argument with
 * `format`, and `parse` gives back the same list from what `format` makes.
 */
#include "platform/linux/GSettingsGrabRules.h"

namespace {
const QString grabSchema = QStringLiteral("org.gnome.mutter.wayland");
const QString grabKey = QStringLiteral("xwayland-grab-access-rules");
}  // namespace

GSettingsGrabRules::GSettingsGrabRules(ProgramRunner runner)
    : m_runner(std::move(runner))
{}

std::optional<QStringList> GSettingsGrabRules::read()
{
    const std::optional<QByteArray> printed =
        m_runner.read(QStringLiteral("gsettings"), {QStringLiteral("get"), grabSchema, grabKey});
    // Nothing means that the list is unknown, which differs from a list that was read and is
    // empty.
    if (!printed) {
        return std::nullopt;
    }
    return parse(QString::fromUtf8(*printed));
}

bool GSettingsGrabRules::write(const QStringList& rules)
{
    // One argument, never through a shell: the names travel as GVariant text only.
    return m_runner
        .read(QStringLiteral("gsettings"), {QStringLiteral("set"), grabSchema, grabKey, format(rules)})
        .has_value();
}

std::optional<QStringList> GSettingsGrabRules::parse(const QString& printed)
{
    QString text = printed.trimmed();
    // An empty array is printed with its type: "@as []" becomes "[]", and the loop below is then
    // skipped.
    if (text.startsWith(QStringLiteral("@as "))) {
        text = text.mid(4).trimmed();
    }
    if (text.size() < 2 || text.front() != u'[' || text.back() != u']') {
        return std::nullopt;
    }
    QStringList rules;
    qsizetype at = 1;
    // Index of the closing bracket, which bounds every scan: in "['a']" it is 4.
    const qsizetype end = text.size() - 1;
    const auto skipSpaces = [&text, &at, end] {
        while (at < end && text.at(at).isSpace()) {
            ++at;
        }
    };
    skipSpaces();
    while (at < end) {
        const QChar quote = text.at(at);
        if (quote != u'\'' && quote != u'"') {
            return std::nullopt;
        }
        QString value;
        // Runs to the same kind of quote that opened the string, so "it's" in double quotes keeps
        // its apostrophe.
        for (++at; at < end && text.at(at) != quote; ++at) {
            // GLib escapes the quote and the backslash with a backslash.
            if (text.at(at) == u'\\' && at + 1 < end) {
                ++at;
            }
            value.append(text.at(at));
        }
        if (at >= end) {
            return std::nullopt;  // no closing quote
        }
        rules.append(value);
        ++at;
        skipSpaces();
        if (at < end) {
            if (text.at(at) != u',') {
                return std::nullopt;
            }
            ++at;
            skipSpaces();
        }
    }
    return rules;
}

QString GSettingsGrabRules::format(const QStringList& rules)
{
    QStringList quoted;
    for (QString rule : rules) {
        // Backslashes are doubled first; the other way round, those added before quotes would be
        // doubled too. The rule it's becomes 'it\'s'.
        rule.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
        quoted.append(u'\'' + rule + u'\'');
    }
    return u'[' + quoted.join(QStringLiteral(", ")) + u']';
}
