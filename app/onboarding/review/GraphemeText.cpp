#include "GraphemeText.h"

#include <QTextBoundaryFinder>

namespace Nerlo::GraphemeText {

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
