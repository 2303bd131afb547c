#pragma once

#include "app/interface/widgets/Theme.h"

#include <QAbstractButton>
#include <QWidget>
#include <cmath>
#include <optional>

class QLabel;

namespace Nerlo {

class PlainButton;

// The back chevron of the page's header and of the day detail: 28 × 28, TextSecondary, named "statistics.back".
PlainButton* makeStatisticsBackButton(const QString& objectName, QWidget* parent = nullptr);

// Draws a line of text that shrinks to `minimumScale` of its font before it elides; it never wraps.
void drawShrinkingText(QPainter& painter, const QRectF& rect, const QString& text, QFont font, qreal minimumScale,
                       Qt::Alignment alignment);
// Whether such a line is elided even at its smallest.
bool shrinkingTextIsCut(const QString& text, const QFont& font, qreal width, qreal minimumScale);

// Text broken into at most `maxLines` lines of `width`, shrunk towards `minimumScale` of its font before
// the last line is elided.
struct WrappedText {
    QFont font;
    QStringList lines;
    bool cut = false;
    // The tallest line as laid out, with the faces that stand in for the font's missing letters (Japanese).
    qreal lineHeight = 0;
    // Where line after line goes: `least` apart, or further where the letters need it.
    qreal pitch(qreal least) const { return std::max(least, std::ceil(lineHeight)); }
};
WrappedText wrapShrinkingText(const QString& text, const QFont& font, qreal width, int maxLines, qreal minimumScale);

// One line of text in a type token and colour that shrinks to `minimumScale` before it elides; it never
// wraps. Its accessible name is its text.
class ShrinkingLabel : public QWidget {
    Q_OBJECT

public:
    ShrinkingLabel(NerloFont font, ColorToken colour, qreal minimumScale, QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return m_text; }
    void setAlignment(Qt::Alignment alignment);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NerloFont m_font;
    ColorToken m_colour;
    qreal m_minimumScale;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString m_text;
};

// The metric card of the statistics tabs: a title, a value and an optional caption on a rounded Surface
// panel. The title and the caption each take a second line where one is too short, and they are cut only
// after that; the value keeps one line and shrinks to fit, down to the smallest text size. One element for
// assistive technology, reading its three texts together; a text cut short shows whole as the tooltip where it is
// drawn.
class StatCard : public QWidget {
    Q_OBJECT

public:
    explicit StatCard(const QString& titleKey, QWidget* parent = nullptr);

    // Texts shown as they are given (already localised).
    void setValue(const QString& value);
    // An icon before the value (a drink's, an emoji or a symbol of the interface's set), drawn as the other
    // windows draw it; empty for none.
    void setValueIcon(const QString& icon);
    QString valueIcon() const { return m_valueIcon; }
    void setCaption(const std::optional<QString>& caption);
    void setAccent(const std::optional<ColorToken>& accent);

    QString title() const { return m_title; }
    QString value() const { return m_value; }
    std::optional<QString> caption() const { return m_caption; }

    // The size of the value's font, in pixels: the one its row shares, or else the largest at which the value
    // fits the card's width (never below the smallest text size).
    int valuePixelSize() const;
    void setSharedValuePixelSize(std::optional<int> pixelSize);
    // The width the card needs for its title and its caption on two lines each, none of them cut.
    qreal wordsWidth() const;
    // The width the card needs for its value at that size.
    qreal valueWidth(int valuePixelSize) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void valueChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Areas {
        QRectF title, value, caption;
    };
    Areas areas(int width) const;
    int fittingValuePixelSize() const;
    WrappedText titleLines(qreal width) const;
    WrappedText captionLines(qreal width) const;
    std::optional<QString> cutTextAt(const QPoint& position) const;
    // The room the value's icon takes before its text at that size, 0 without one.
    qreal valueIconWidth(int pixelSize) const;
    void updateAccessibleName();

    QString m_titleKey;
    QString m_title;
    QString m_value;
    QString m_valueIcon;
    std::optional<QString> m_caption;
    std::optional<ColorToken> m_accent;
    std::optional<int> m_sharedValuePixelSize;
};

// Cards side by side with one size of value: the largest at which every card's value fits. The cards are
// equally wide where their words allow; a card whose title or caption needs more room for two lines takes it,
// and the others share the rest evenly. Only when even that cannot be had do the values shrink, all together.
// The cards take the height of the tallest.
class StatCardRow : public QWidget {
    Q_OBJECT

public:
    explicit StatCardRow(const QList<StatCard*>& cards, QWidget* parent = nullptr);
    const QList<StatCard*>& cards() const { return m_cards; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Arrangement {
        QList<StatCard*> cards; // the shown ones
        QList<int> widths;
        int valuePixelSize = 0;
    };
    Arrangement arrange(int width) const;
    void relayout();
    QList<StatCard*> m_cards;
};

// The flame and the streak: nothing below one day; inline (the number) or as a tinted pill (the text).
class StreakBadge : public QWidget {
    Q_OBJECT

public:
    explicit StreakBadge(bool pillStyle, QWidget* parent = nullptr);
    void setDays(int days);
    int days() const { return m_days; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString shownText() const;
    bool m_pill;
    int m_days = 0;
};

// The back and forward chevrons around the title of the period shown. A disabled chevron is dimmed and
// takes no clicks.
class PeriodPager : public QWidget {
    Q_OBJECT

public:
    explicit PeriodPager(QWidget* parent = nullptr);
    void setTitle(const QString& title);
    void setCanGoBack(bool can);
    void setCanGoForward(bool can);
    QAbstractButton* backButton() const { return m_back; }
    QAbstractButton* forwardButton() const { return m_forward; }
    QString title() const;

Q_SIGNALS:
    void back();
    void forward();

private:
    QAbstractButton* m_back;
    QAbstractButton* m_forward;
    QLabel* m_title;
};

} // namespace Nerlo
