#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

namespace Nerlo {

// A drawn sample of the tray symbol with the text the tray would show beside it, for the tiles that
// choose that text. Decoration only: assistive technology reads the tile's label instead.
class MenuBarStripPreview : public QWidget {
    Q_OBJECT

public:
    // No text shows the symbol alone.
    explicit MenuBarStripPreview(std::optional<QString> text = std::nullopt, QWidget* parent = nullptr);

    const std::optional<QString>& text() const { return m_text; }
    void setText(std::optional<QString> text);

    // The symbol at 58 % of the day's goal, rendered the first time a preview needs it and kept for the
    // life of the process: every tile, and every rebuilt page, draws the same image.
    static const QImage& sampleGlyph();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QString> m_text;
};

} // namespace Nerlo
