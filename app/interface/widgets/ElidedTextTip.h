#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

class QFont;
class QWidget;

namespace Nerlo {

// Shows the whole of a text that a widget draws cut short as the tooltip where the pointer rests on it,
// and nothing where every text fits. The widget answers from the geometry it paints with, so the tip
// follows every resize and every new text; where nothing is cut, the widget's own tooltips still show.
class ElidedTextTip final : public QObject {
    Q_OBJECT

public:
    // The whole text that is drawn cut short at a point of the widget, if any.
    using Lookup = std::function<std::optional<QString>(const QPoint& position)>;

    static void install(QWidget* widget, Lookup lookup);

    // Whether `text` in one line of `font` needs more than `width`, so that it is drawn elided.
    static bool isCut(const QString& text, const QFont& font, qreal width);
    // `text` when it is cut, else nothing: the answer of a widget with one line of text.
    static std::optional<QString> ifCut(const QString& text, const QFont& font, qreal width);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ElidedTextTip(QWidget* widget, Lookup lookup);

    Lookup m_lookup;
};

} // namespace Nerlo
