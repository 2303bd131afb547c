#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <functional>

class QAbstractScrollArea;

namespace Nerlo::Testing {

// One run of text as a widget drew it, whatever drew it: a label, a button's style, a painted chart.
struct DrawnText {
    QPointer<QWidget> widget; // the widget whose painting drew it
    QString text;
    QFont font;
    int pixelSize = 0;
    // The pen, with the painter's opacity folded into its alpha.
    QColor colour;
    // The run's advance and its font's ascent and descent, in the window's coordinates.
    QRectF box;
    // Where the run can be seen: `box` clipped to the widget and every widget around it.
    QRectF visible;
    // Another widget lies over it: a card, a backdrop.
    bool covered = false;
    QPointer<QWidget> coveredBy;
    // Its widget's own painting cut off its start or its end, or the tops or bottoms of its letters: a text
    // drawn into a rectangle too small for it.
    bool clipped = false;
    // `box` over the height of the letters' ink, which is what a cut upwards or downwards takes.
    QRectF letters;
};

struct DrawnLine {
    QPointer<QWidget> widget;
    QLineF line; // in the window's coordinates
};

// A window as it is on screen (its picture) and everything its widgets wrote and ruled into it.
struct DrawnWindow {
    QImage image;
    QList<DrawnText> texts;
    QList<DrawnLine> lines;
};

// Paints `window` and, one by one, every widget shown in it through a paint engine that keeps each run of
// text and each straight line: what the painter was asked to draw, with its font and its colour, not what
// the pixels suggest. Runs drawn by one call side by side (a script change, an emoji) come out as one.
DrawnWindow drawWindow(QWidget* window);

// WCAG 2 relative luminance and contrast ratio.
double relativeLuminance(const QColor& colour);
double contrastRatio(const QColor& a, const QColor& b);

// Large text by WCAG: 18 pt (24 px), or 14 pt (18.66 px) bold.
bool isLargeText(const DrawnText& text);

// The colour the text stands on: the commonest colour of its visible box in the window's picture, leaving out
// the text's own colour.
QColor backgroundOf(const DrawnWindow& window, const DrawnText& text);

// The text's colour as it lands on `background` (its alpha composed over it).
QColor composedColour(const DrawnText& text, const QColor& background);

// Every text a reader sees that reads under 4.5:1 (3:1 when large) against what it stands on, one line each:
// where, what, the ratio and the two colours. Texts of disabled widgets and texts of no letter or digit
// (an emoji) are left out, and so are texts under another widget (a card's backdrop).
QStringList unreadableTexts(const DrawnWindow& window);

// Everything that keeps a reader from a whole text, one line each, each starting with `where`: a run cut by its
// own painting; a run of which less than its box shows (cut by a widget around it, the window's edge or the
// screen's edge; a list scrolled past it is no fault); a run under another widget, unless `meantToCover`
// says the widget over it is meant to lie there (a modal card's backdrop); a text shortened with "…" whose
// whole text is neither its widget's tooltip nor the tip it brings up where the pointer rests on the text; a
// figure ("3.270 ml") whose line ends inside it, the next line going on with the rest; a window outside its
// screen's available area; and every text `unreadableTexts` finds.
QStringList textFaults(QWidget* window, const DrawnWindow& drawn, const QString& where,
                       const std::function<bool(const QWidget*)>& meantToCover = {});

// Every line of text and every control inside `area`'s page that its view shows only in part, cut by one of
// the view's `edges`, one line each starting with `where`: what a page scrolled by whole items never shows at
// rest. A row scrolled out of a list of its own inside the page is no concern of the view's.
QStringList partlyInView(QWidget* window, const DrawnWindow& drawn, const QAbstractScrollArea* area,
                         const QString& where, Qt::Edges edges = Qt::TopEdge | Qt::BottomEdge);

// "Class "objectName"" of the widget, for messages.
QString describeWidget(const QWidget* widget);

} // namespace Nerlo::Testing
