/*
 * Counts and cuts text by stepping a QTextBoundaryFinder from one grapheme boundary to the next,
 * so a cut never splits a cluster.
 */
#include "core/text/Graphemes.h"

#include <QTextBoundaryFinder>

namespace Graphemes {

qsizetype count(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype clusters = 0;
    while (finder.toNextBoundary() != -1) {
        ++clusters;
    }
    return clusters;
}

QString prefix(const QString& text, qsizetype limit)
{
    if (limit <= 0) {
        return {};
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype clusters = 0;
    qsizetype end = 0;
    while (clusters < limit) {
        const qsizetype next = finder.toNextBoundary();
        if (next == -1) {
            // The boundaries ran out before `limit` clusters were counted, so the whole text fits.
            return text;
        }
        end = next;
        ++clusters;
    }
    return text.left(end);
}

}  // namespace Graphemes
