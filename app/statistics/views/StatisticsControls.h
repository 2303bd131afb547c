#pragma once

#include "app/interface/widgets/Theme.h"

#include <QAbstractButton>
#include <QWidget>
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
// panel. One element for assistive technology, reading its three texts together; a text cut short shows
// whole as the tooltip where it is drawn.
class StatCard : public QWidget {
    Q_OBJECT

public:
    explicit StatCard(const QString& titleKey, QWidget* parent = nullptr);

    // Texts shown as they are given (already localised).
    void setValue(const QString& value);
    void setCaption(const std::optional<QString>& caption);
    void setAccent(const std::optional<ColorToken>& accent);
    // How many lines the caption may wrap onto; one unless a tab gives its cards more.
    void setCaptionLines(int lines);

    QString title() const { return m_title; }
    QString value() const { return m_value; }
    std::optional<QString> caption() const { return m_caption; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Areas {
        QRectF title, value, caption;
    };
    Areas areas() const;
    std::optional<QString> cutTextAt(const QPoint& position) const;
    void updateAccessibleName();

    QString m_titleKey;
    QString m_title;
    QString m_value;
    std::optional<QString> m_caption;
    std::optional<ColorToken> m_accent;
    int m_captionLines = 1;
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
