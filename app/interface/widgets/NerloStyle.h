#pragma once

#include <QProxyStyle>

namespace Nerlo {

// Fusion with Nerlo's scroll bars: thin, without arrow buttons, a groove of `OutlineVariant` and a thumb of
// `TextTertiary` (`TextSecondary` while hovered or dragged), so the thumb, not the groove, reads as the handle.
// Colours are read at paint time, so a theme switch needs no new style. Menu rows are as high as the faces
// their text is drawn from need: "日本語" among Latin names takes a taller line than the menu's font tells.
// Menus and tooltips are the interface's own: a raised surface with rounded corners and a visible edge in
// both appearances; a menu's rows keep a column for the checkmark where entries can be checked and one of
// one width for icons, and its headings start where its rows do.
class NerloStyle : public QProxyStyle {
    Q_OBJECT

public:
    NerloStyle();

    static constexpr int scrollBarExtent = 10;
    // A menu's corner radius, as a property of the menu: the field it opens under sets its own.
    static constexpr const char* menuRadiusProperty = "nerloMenuRadius";
    static constexpr int menuRowPadding = 10;
    static constexpr int menuIconColumn = 20;
    // The edge of menus and tooltips, in the current appearance.
    static QColor popupEdge();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

} // namespace Nerlo
