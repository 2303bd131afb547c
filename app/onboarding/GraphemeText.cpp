#include "GraphemeText.h"

#include <QTextBoundaryFinder>

namespace Nerlo::GraphemeText {

qsizetype count(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype clusters = 0;
    while (finder.toNextBoundary() != -1)
        ++clusters;
    return clusters;
}

QString truncated(const QString& text, qsizetype limit) {
    if (limit <= 0)
        return {};
    // Most texts are far below the limit, and a cluster never has fewer than one unit.
    if (text.size() <= limit)
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype clusters = 0; clusters < limit; ++clusters) {
        end = finder.toNextBoundary();
        if (end == -1 || end == text.size())
            return text;
    }
    return text.left(end);
}

} // namespace Nerlo::GraphemeText
