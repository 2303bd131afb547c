#include "DrawnText.h"

#include "platform/core/PhraseBreaks.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTextItem>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <optional>

namespace Nerlo::Testing {

namespace {

// Keeps the text runs and the lines a painter is asked to draw, and draws nothing.
class RecordingEngine final : public QPaintEngine {
public:
    struct Run {
        QString text;
        QFont font;
        QColor colour;
        QRectF box; // in the painted widget's coordinates
        // `box` over the height of the letters' ink.
        QRectF letters;
        // The part of `box` the painter's clip lets through (a text drawn into a rectangle too small is cut).
        QRectF shown;
    };

    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    QList<Run> runs;
    QList<QLineF> lines;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            m_pen = state.pen();
        if (dirty & DirtyFont)
            m_font = state.font();
        if (dirty & DirtyTransform)
            m_transform = state.transform();
        if (dirty & DirtyOpacity)
            m_opacity = state.opacity();
    }

    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        QColor colour = m_pen.color();
        colour.setAlphaF(float(colour.alphaF() * m_opacity));
        const QFont font = item.font();
        const QRectF box =
            m_transform.mapRect(QRectF(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent()));
        // Up and down, what counts is where the letters' ink lies: a face standing in for missing letters is
        // often taller than the line and moves the baseline, and a clip over its extra height takes empty space.
        const QRectF ink = QFontMetricsF(font).tightBoundingRect(item.text());
        const QRectF letters = m_transform.mapRect(QRectF(at.x(), at.y() + ink.top(), item.width(), ink.height()));
        QRectF shown = box.united(letters);
        if (painter()->hasClipping())
            shown &= painter()->combinedTransform().mapRect(painter()->clipBoundingRect());
        // The same text drawn again in its place over itself (a selection's highlighted letters): what is seen is
        // the later drawing, wherever either shows.
        for (Run& earlier : runs) {
            if (earlier.text == item.text() && std::abs(earlier.box.left() - box.left()) < 0.5 &&
                std::abs(earlier.box.bottom() - box.bottom()) < 0.5) {
                earlier.colour = colour;
                earlier.shown = earlier.shown.united(shown);
                return;
            }
        }
        runs.append({item.text(), font, colour, box, letters, shown});
    }

    void drawLines(const QLineF* given, int count) override {
        if (m_pen.style() == Qt::NoPen || m_pen.color().alpha() == 0)
            return;
        for (int i = 0; i < count; ++i)
            if (given[i].length() >= 1)
                lines.append(m_transform.map(given[i]));
    }

    // Shapes and pictures leave no record: the window's own picture shows them.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}

private:
    QPen m_pen;
    QFont m_font;
    QTransform m_transform;
    qreal m_opacity = 1;
};

class RecordingDevice final : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size) : m_size(size) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    RecordingEngine& engine() { return m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize m_size;
    mutable RecordingEngine m_engine;
};

// The part of `widget` that shows through everything around it, in the window's coordinates.
QRectF visibleRect(QWidget* widget, QWidget* window) {
    QRect shown(widget->mapTo(window, QPoint()), widget->size());
    for (QWidget* around = widget->parentWidget(); around && around != window->parentWidget();
         around = around->parentWidget())
        shown &= QRect(around->mapTo(window, QPoint()), around->size());
    return QRectF(shown);
}

// The widget a person sees at `point` of `parent`: the topmost shown child there, and so on down. Overlays
// that let the pointer through (a fade, a ripple, a panel drawn for its parent) are looked through, but
// for `drawer`, the widget whose text is asked after (a placeholder over a field lets the pointer through
// to the field).
QWidget* topmostAt(QWidget* parent, const QPoint& point, const QWidget* drawer) {
    const QObjectList& children = parent->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto* child = qobject_cast<QWidget*>(*it);
        if (!child || child->isWindow() || !child->isVisible() || !child->geometry().contains(point))
            continue;
        if (child->testAttribute(Qt::WA_TransparentForMouseEvents) && child != drawer && !child->isAncestorOf(drawer))
            continue;
        return topmostAt(child, point - child->pos(), drawer);
    }
    return parent;
}

// Less of `box` in `shown` than rounding explains: half a pixel across (a clip rounded to whole pixels), a
// pixel and a half of the letters' ink up or down (the dot of an "İ" standing a pixel over the font's
// ascent in a line of the font's height is whole to the eye).
bool isCut(const QRectF& box, const QRectF& letters, const QRectF& shown) {
    if (shown.isEmpty())
        return true;
    return shown.width() < box.width() - 0.5 || (letters & shown).height() < letters.height() - 1.5;
}

bool isCut(const RecordingEngine::Run& run) {
    // A joiner or a break mark that holds a phrase together comes as a run of its own, of no advance and no
    // ink: nothing of it can be cut.
    if (std::all_of(run.text.cbegin(), run.text.cend(), [](QChar c) { return c.category() == QChar::Other_Format; }))
        return false;
    return isCut(run.box, run.letters, run.shown);
}

bool hasLetterOrDigit(const QString& text) {
    for (const QChar c : text)
        if (c.isLetterOrNumber())
            return true;
    return false;
}

double channel(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

DrawnWindow drawWindow(QWidget* window) {
    DrawnWindow drawn;
    drawn.image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Sampled in the window's coordinates, as the texts are: one pixel of the picture for each.
    if (drawn.image.size() != window->size())
        drawn.image = drawn.image.scaled(window->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QList<QWidget*> widgets{window};
    widgets += window->findChildren<QWidget*>();
    for (QWidget* widget : std::as_const(widgets)) {
        if (widget != window && (!widget->isVisibleTo(window) || widget->isWindow()))
            continue;
        const QRectF visible = visibleRect(widget, window);
        if (visible.isEmpty())
            continue;
        RecordingDevice device(widget->size());
        widget->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
        const QPointF origin = widget->mapTo(window, QPoint());
        DrawnText* last = nullptr;
        for (const RecordingEngine::Run& run : std::as_const(device.engine().runs)) {
            const QRectF box = run.box.translated(origin);
            // A run that goes on where the one before it ended, in the same font and colour, is the same text.
            if (last && last->colour == run.colour && last->font == run.font &&
                std::abs(last->box.bottom() - box.bottom()) < 0.5 && std::abs(last->box.right() - box.left()) < 0.5) {
                last->text += run.text;
                last->clipped = last->clipped || isCut(run);
                last->box = last->box.united(box);
                last->letters = last->letters.united(run.letters.translated(origin));
                last->visible = last->box & visible;
                continue;
            }
            DrawnText text;
            text.widget = widget;
            // Under a card, a backdrop or another page, the text is out of sight. Asked at a whole pixel inside
            // what shows of it: the centre of a sliver at a scrolled view's edge rounds onto what lies beyond.
            QWidget* seen = topmostAt(window, (box & visible).toAlignedRect().center(), widget);
            text.covered = seen != widget && !widget->isAncestorOf(seen) && !seen->isAncestorOf(widget);
            if (text.covered)
                text.coveredBy = seen;
            text.text = run.text;
            text.font = run.font;
            text.pixelSize = run.font.pixelSize() > 0 ? run.font.pixelSize() : QFontInfo(run.font).pixelSize();
            text.colour = run.colour;
            text.box = box;
            text.letters = run.letters.translated(origin);
            text.visible = box & visible;
            text.clipped = isCut(run);
            drawn.texts.append(text);
            last = &drawn.texts.last();
        }
        for (const QLineF& line : std::as_const(device.engine().lines))
            drawn.lines.append({widget, line.translated(origin)});
    }
    return drawn;
}

double relativeLuminance(const QColor& colour) {
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool isLargeText(const DrawnText& text) {
    return text.pixelSize >= 24 || (text.pixelSize >= 19 && text.font.weight() >= QFont::Bold);
}

QColor backgroundOf(const DrawnWindow& window, const DrawnText& text) {
    const QRect box = text.visible.toAlignedRect() & window.image.rect();
    const QRgb ink = text.colour.rgb();
    QHash<QRgb, int> counts;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(window.image.constScanLine(y));
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb pixel = line[x] | 0xFF000000;
            if (pixel != (ink | 0xFF000000))
                ++counts[pixel];
        }
    }
    QRgb commonest = 0xFF000000;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            commonest = it.key();
        }
    return QColor::fromRgb(commonest);
}

QColor composedColour(const DrawnText& text, const QColor& background) {
    const double a = text.colour.alphaF();
    return QColor::fromRgbF(float(text.colour.redF() * a + background.redF() * (1 - a)),
                            float(text.colour.greenF() * a + background.greenF() * (1 - a)),
                            float(text.colour.blueF() * a + background.blueF() * (1 - a)));
}

QString describeWidget(const QWidget* widget) {
    if (!widget)
        return QStringLiteral("(gone)");
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(widget->metaObject()->className()), widget->objectName());
}

QStringList unreadableTexts(const DrawnWindow& window) {
    QStringList found;
    for (const DrawnText& text : window.texts) {
        if (!text.widget || !text.widget->isEnabled() || text.covered || text.visible.isEmpty() ||
            !hasLetterOrDigit(text.text) || text.colour.alpha() == 0)
            continue;
        // A field's selected letters are drawn again in the highlight's own colours, as outlines the record
        // does not keep: what was recorded is hidden under them.
        if (const auto* field = qobject_cast<const QLineEdit*>(text.widget.data()); field && field->hasSelectedText())
            continue;
        const QColor background = backgroundOf(window, text);
        const QColor ink = composedColour(text, background);
        const double ratio = contrastRatio(ink, background);
        const double needed = isLargeText(text) ? 3.0 : 4.5;
        if (ratio < needed)
            found.append(QStringLiteral("\"%1\" (%2, %3 px) reads %4:1 (needs %5:1): %6 on %7")
                             .arg(text.text, describeWidget(text.widget))
                             .arg(text.pixelSize)
                             .arg(ratio, 0, 'f', 2)
                             .arg(needed, 0, 'f', 1)
                             .arg(ink.name(), background.name()));
    }
    return found;
}

namespace {

// The widget that cuts `text` short: the first one, from the text's own widget outwards, whose rectangle
// leaves part of the letters out.
QWidget* cuttingWidget(const DrawnText& text, QWidget* window) {
    for (QWidget* around = text.widget; around && around != window->parentWidget(); around = around->parentWidget()) {
        const QRectF rect(around->mapTo(window, QPoint()), around->size());
        // An accent can stand over the font's ascent, out of the run's box: what shows is the box and the ink.
        if (isCut(text.box, text.letters, text.box.united(text.letters) & rect))
            return around;
    }
    return nullptr;
}

// A list or a page scrolled past the text: what scrolling shows is no fault.
bool scrolledAway(QWidget* cutter) {
    auto* area = cutter ? qobject_cast<QAbstractScrollArea*>(cutter->parentWidget()) : nullptr;
    if (!area || area->viewport() != cutter)
        return false;
    return area->verticalScrollBar()->maximum() > 0 || area->horizontalScrollBar()->maximum() > 0;
}

// The whole text a widget holds, where it says: what a shortened run was shortened from.
QStringList wholeTextsOf(const QWidget* widget) {
    QStringList texts{widget->accessibleName()};
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        texts.append(label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        texts.append(button->text());
    if (const auto* field = qobject_cast<const QLineEdit*>(widget))
        texts.append(field->text());
    return texts;
}

// What the pointer resting at `at` of the widget brings up as a tooltip, asked as the window system asks it; no
// tip stays on show.
QString toolTipAt(QWidget* widget, const QPoint& at) {
    const auto hideTips = [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->inherits("QTipLabel"))
                top->hide();
    };
    hideTips();
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    hideTips();
    return shown;
}

// The whole text a run ending in "…" was shortened from, when it was and no tooltip around it holds it: a
// text its widget, or one around it, holds in which the run's letters go on where the run stops. A run
// of a text that ends in "…" itself ("Loading…") is whole.
std::optional<QString> shortenedFrom(const DrawnText& text, QWidget* window) {
    const qsizetype ellipsis = text.text.indexOf(QChar(0x2026));
    if (ellipsis < 0)
        return std::nullopt;
    const QString start = text.text.left(ellipsis).trimmed();
    if (start.isEmpty())
        return std::nullopt;
    std::optional<QString> whole;
    for (const QWidget* around = text.widget; around && !whole; around = around->parentWidget()) {
        for (const QString& candidate : wholeTextsOf(around)) {
            const qsizetype at = candidate.indexOf(start);
            if (at >= 0 && at + start.size() < candidate.size() && candidate.at(at + start.size()) != QChar(0x2026)) {
                whole = candidate;
                break;
            }
        }
        if (around == window)
            break;
    }
    if (!whole)
        return std::nullopt;
    const qsizetype at = whole->indexOf(start);
    const QString goesOn = whole->mid(at, start.size() + 1);
    for (const QWidget* around = text.widget; around; around = around->parentWidget()) {
        if (around->toolTip().contains(goesOn))
            return std::nullopt;
        if (around == window)
            break;
    }
    // A widget may answer the pointer resting on the text with the whole of it itself, only where it is cut.
    if (toolTipAt(text.widget, text.widget->mapFrom(window, text.box.center().toPoint())).contains(goesOn))
        return std::nullopt;
    return whole;
}

// Where one line of a widget's text ends inside a figure and the next line goes on with it: "3." / "270 ml",
// "3" / ",270", or, where the widget's whole text shows the two were one, "3" / "270" (French groups with a narrow
// no-break space) or "3.27" / "0". Lines come in the order they are drawn; the next line is the run below that
// starts back to the left.
QStringList splitFigures(const DrawnWindow& drawn, const QString& where) {
    // Digits with the separators that group them or part off their fraction.
    static const QString figure = QStringLiteral("\\d+(?:[.,\u00A0\u202F]\\d+)*");
    static const QRegularExpression lineEnd(QStringLiteral("(%1)([.,]?)$").arg(figure));
    static const QRegularExpression lineStart(QStringLiteral("^([.,]?)(%1)").arg(figure));
    static const QRegularExpression separator(QStringLiteral("[.,\u00A0\u202F]"));
    QStringList found;
    for (qsizetype i = 1; i < drawn.texts.size(); ++i) {
        const DrawnText& above = drawn.texts.at(i - 1);
        const DrawnText& below = drawn.texts.at(i);
        if (!below.widget || below.widget != above.widget || below.box.center().y() <= above.box.bottom() ||
            below.box.left() >= above.box.right())
            continue;
        const QString ending = withoutPhraseMarks(above.text).trimmed();
        const QString starting = withoutPhraseMarks(below.text).trimmed();
        const QRegularExpressionMatch end = lineEnd.match(ending);
        const QRegularExpressionMatch start = lineStart.match(starting);
        if (!end.hasMatch() || !start.hasMatch())
            continue;
        bool split = !end.captured(2).isEmpty() || !start.captured(1).isEmpty();
        for (const QString& gap : {QString(), QStringLiteral("\u00A0"), QStringLiteral("\u202F")}) {
            const QString joined = end.captured(1) + gap + start.captured(2);
            if (!joined.contains(separator))
                continue;
            for (const QString& whole : wholeTextsOf(below.widget))
                split = split || withoutPhraseMarks(whole).contains(joined);
        }
        if (split)
            found.append(QStringLiteral("%1: %2 \"%3\" / \"%4\": a figure broken across two lines")
                             .arg(where, describeWidget(below.widget), ending, starting));
    }
    return found;
}

} // namespace

QStringList textFaults(QWidget* window, const DrawnWindow& drawn, const QString& where,
                       const std::function<bool(const QWidget*)>& meantToCover) {
    QStringList found;
    const auto report = [&](const QWidget* widget, const QString& text, const QString& fault) {
        found.append(QStringLiteral("%1: %2 \"%3\": %4").arg(where, describeWidget(widget), text, fault));
    };
    const QScreen* screen = window->screen();
    if (screen && window->isWindow() && !screen->availableGeometry().contains(window->frameGeometry()))
        report(window, window->windowTitle(),
               QStringLiteral("the window (%1,%2 %3x%4) lies outside its screen's available area (%5,%6 %7x%8)")
                   .arg(window->frameGeometry().x())
                   .arg(window->frameGeometry().y())
                   .arg(window->frameGeometry().width())
                   .arg(window->frameGeometry().height())
                   .arg(screen->availableGeometry().x())
                   .arg(screen->availableGeometry().y())
                   .arg(screen->availableGeometry().width())
                   .arg(screen->availableGeometry().height()));
    const QRectF screenInWindow =
        screen && window->isWindow() ? QRectF(screen->geometry().translated(-window->geometry().topLeft())) : QRectF();
    const auto covering = [&](const QWidget* over) {
        for (const QWidget* w = over; w && w != window; w = w->parentWidget())
            if (meantToCover && meantToCover(w))
                return true;
        return false;
    };
    QSet<const QWidget*> pastTheEdge;
    const QRect windowRect = window->rect();
    for (const DrawnText& text : drawn.texts) {
        if (!text.widget || !hasLetterOrDigit(text.text) || text.colour.alpha() == 0)
            continue;
        // What holds the text running past the window's edge (a card whose border and lower part are lost),
        // unless a scrolled list or page holds it.
        bool scrolls = false;
        for (QWidget* around = text.widget; around && around != window; around = around->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(around->parentWidget());
                area && area->viewport() == around)
                scrolls = true;
        for (QWidget* around = text.widget; !scrolls && around && around != window; around = around->parentWidget()) {
            const QRect rect(around->mapTo(window, QPoint()), around->size());
            // A page as large as the window, or larger, is a frame for the rest rather than a card.
            if (rect.height() >= windowRect.height() || rect.width() >= windowRect.width())
                break;
            if (!windowRect.contains(rect) && !pastTheEdge.contains(around)) {
                pastTheEdge.insert(around);
                report(text.widget, text.text,
                       QStringLiteral("lies in %1, which reaches %2 px past the window's edge")
                           .arg(describeWidget(around))
                           .arg(std::max({windowRect.left() - rect.left(), windowRect.top() - rect.top(),
                                          rect.right() - windowRect.right(), rect.bottom() - windowRect.bottom()})));
            }
        }
        if (text.covered && covering(text.coveredBy))
            continue;
        QWidget* cutter = cuttingWidget(text, window);
        // Wholly out of sight in a scrolled list or page: nothing of it is seen, so nothing of it is cut.
        if (text.visible.isEmpty() && scrolledAway(cutter))
            continue;
        if (text.covered)
            report(text.widget, text.text, QStringLiteral("covered by %1").arg(describeWidget(text.coveredBy)));
        // A field scrolls words longer than it can show, as a person types them; a number it is there to show
        // (a value up to its largest) it shows whole.
        const auto* field = qobject_cast<const QLineEdit*>(text.widget.data());
        const bool scrollsInField =
            field && std::any_of(text.text.cbegin(), text.text.cend(), [](QChar c) { return c.isLetter(); });
        if (text.clipped && !scrollsInField)
            report(text.widget, text.text,
                   QStringLiteral("cut by its own painting (drawn into a rectangle too small for it)"));
        else if (cutter && !scrolledAway(cutter) && !(scrollsInField && cutter == text.widget))
            report(text.widget, text.text,
                   QStringLiteral("cut by %1: %2 of its %3 px high, %4 of its %5 px wide show")
                       .arg(cutter == window ? QStringLiteral("the window's edge") : describeWidget(cutter))
                       .arg((text.letters & text.visible).height(), 0, 'f', 1)
                       .arg(text.letters.height(), 0, 'f', 1)
                       .arg(text.visible.width(), 0, 'f', 1)
                       .arg(text.box.width(), 0, 'f', 1));
        else if (!screenInWindow.isNull() &&
                 isCut(text.visible, text.letters & text.visible, text.visible & screenInWindow))
            report(text.widget, text.text, QStringLiteral("cut by the screen's edge"));
        if (const std::optional<QString> whole = shortenedFrom(text, window); whole)
            report(text.widget, text.text,
                   QStringLiteral("shortened from \"%1\" without its whole text as a tooltip").arg(*whole));
    }
    found += splitFigures(drawn, where);
    for (const QString& line : unreadableTexts(drawn))
        found.append(QStringLiteral("%1: %2").arg(where, line));
    return found;
}

QStringList partlyInView(QWidget* window, const DrawnWindow& drawn, const QAbstractScrollArea* area,
                         const QString& where, Qt::Edges edges) {
    QStringList found;
    QWidget* viewport = area->viewport();
    const QRect view(viewport->mapTo(window, QPoint()), viewport->size());
    // The part of `widget` that what holds it inside the page lets through: a row scrolled out of its own list
    // is out of the view's concern.
    const auto inPage = [&](const QWidget* widget) {
        QRect shown(widget->mapTo(window, QPoint()), widget->size());
        for (const QWidget* around = widget->parentWidget(); around && around != viewport;
             around = around->parentWidget())
            shown &= QRect(around->mapTo(window, QPoint()), around->size());
        return shown;
    };
    for (const DrawnText& text : drawn.texts) {
        if (!text.widget || !viewport->isAncestorOf(text.widget) || !hasLetterOrDigit(text.text) ||
            text.colour.alpha() == 0)
            continue;
        const QRectF letters = text.letters & QRectF(inPage(text.widget));
        const QRectF seen = letters & QRectF(view);
        const bool cutAbove = seen.top() > letters.top() + 0.75;
        const bool cutBelow = seen.bottom() < letters.bottom() - 0.75;
        if (!letters.isEmpty() && !seen.isEmpty() && seen.height() < letters.height() - 1.5 &&
            ((cutAbove && edges.testFlag(Qt::TopEdge)) || (cutBelow && edges.testFlag(Qt::BottomEdge))))
            found.append(QStringLiteral("%1: %2 \"%3\": a line partly in view at the edge of %4: %5 of its %6 px")
                             .arg(where, describeWidget(text.widget), text.text, describeWidget(area))
                             .arg(seen.height(), 0, 'f', 1)
                             .arg(letters.height(), 0, 'f', 1));
    }
    for (QWidget* control : viewport->findChildren<QWidget*>()) {
        if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisibleTo(window))
            continue;
        const QRect shown = inPage(control);
        const QRect seen = shown & view;
        const bool cutAside = seen.left() > shown.left() || seen.right() < shown.right();
        if (!seen.isEmpty() && seen != shown &&
            (cutAside || (seen.top() > shown.top() && edges.testFlag(Qt::TopEdge)) ||
             (seen.bottom() < shown.bottom() && edges.testFlag(Qt::BottomEdge))))
            found.append(QStringLiteral("%1: %2 \"%3\": a control partly in view at the edge of %4: %5 of its %6 px")
                             .arg(where, describeWidget(control), control->accessibleName(), describeWidget(area))
                             .arg(seen.height())
                             .arg(shown.height()));
    }
    return found;
}

} // namespace Nerlo::Testing
