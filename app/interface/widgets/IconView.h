#pragma once

#include <QFont>
#include <QWidget>

namespace Nerlo {

// A drink's icon: a symbol of the interface's icon set tinted with the accent colour when the text names
// one (see isSymbolName), else the text itself, such as an emoji.
class IconView final : public QWidget {
    Q_OBJECT

public:
    IconView(const QString& icon, qreal fontSize, QWidget* parent = nullptr);

    static bool isSymbolName(const QString& icon);
    // The font of an emoji icon: the colour emoji face first, so that a character the text faces draw too
    // (U+2615, U+26A1) comes out in colour and at the width of every other icon.
    static QFont emojiFont(qreal pixelSize);
    // Draws the icon centred in `box` at the size, for controls that paint their icon themselves.
    static void paint(QPainter& painter, const QString& icon, qreal fontSize, const QRectF& box,
                      const QColor& textColor);
    // The same, an emoji edged by a 1 px line of `edge` around its shape: a light emoji (a glass of milk)
    // stays visible on a light tinted fill.
    static void paintEdged(QPainter& painter, const QString& icon, qreal fontSize, const QRectF& box,
                           const QColor& textColor, const QColor& edge);

    void setIcon(const QString& icon);
    QString icon() const { return m_icon; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    qreal m_fontSize;
};

} // namespace Nerlo
