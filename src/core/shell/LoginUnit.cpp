/*
 * Only composes the unit's text and names; nothing is written to disk or enabled here. text()
 * escapes the program path first, then fills the template with it, the install target and an
 * optional user condition.
 */
#include "core/shell/LoginUnit.h"

namespace LoginUnit {

QString name()
{
    return QStringLiteral("com.daverlonix.zelmar.service");
}

QString wantedBy()
{
    return QStringLiteral("graphical-session.target");
}

QString text(const QString& program, std::optional<unsigned> onlyUser)
{
    // One quoted word for systemd: backslashes and quotes escaped, specifiers and variables doubled.
    QString quoted;
    // Each character is examined once, so an added backslash is not escaped again: a"b%c becomes
    // a\"b%%c.
    for (const QChar c : program) {
        if (c == u'\\' || c == u'"') {
            quoted += u'\\';
        } else if (c == u'%' || c == u'$') {
            quoted += c;
        }
        quoted += c;
    }
    // One arg() call fills all three places in a single pass, so digits after a percent sign in
    // the path are not taken for a placeholder.
    return QStringLiteral("# Started with the graphical session; started again whenever it ends.\n"
                          "[Unit]\n"
                          "Description=Zelmar\n"
                          "PartOf=graphical-session.target\n"
                          "After=graphical-session.target\n"
                          "%3"
                          "\n"
                          "[Service]\n"
                          "ExecStart=\"%1\" --background\n"
                          "Restart=always\n"
                          "RestartSec=2\n"
                          "\n"
                          "[Install]\n"
                          "WantedBy=%2\n")
        .arg(quoted, wantedBy(), onlyUser ? QStringLiteral("ConditionUser=%1\n").arg(*onlyUser) : QString());
}

}  // namespace LoginUnit
