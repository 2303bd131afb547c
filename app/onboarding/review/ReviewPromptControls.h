#pragma once

#include "app/interface/widgets/Theme.h"

#include <QAbstractButton>
#include <QUrl>
#include <QWidget>
#include <array>

class QPlainTextEdit;

namespace Nerlo {
class AnimatedValue;
class TokenLabel;
} // namespace Nerlo

// The review form's own small controls; a namespace of their own keeps their plain names apart from
// other windows' controls.
namespace Nerlo::ReviewPromptParts {

class StarRating;

// One star of the rating: filled in `Accent` up to the shown value, outlined in `TextTertiary` above it;
// one look turns into the other over 0.12 s, easing out. Checked while it is the chosen rating, which
// assistive technology reads as selected.
class StarButton : public QAbstractButton {
    Q_OBJECT

public:
    StarButton(StarRating& rating, int value, QWidget* parent = nullptr);
    int value() const { return m_value; }
    QSize sizeHint() const override;
    void retranslate();
    // Follows the rating's shown value.
    void refresh();
    // How filled the star is drawn now: 1 filled, 0 outlined, between while it turns.
    qreal fill() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    StarRating& m_rating;
    int m_value;
    AnimatedValue* m_fill;
};

// Five stars for a rating of 1 to 5 (0 is none), previewing the star under the pointer: the shown value
// is the hovered star while there is one, else the rating.
class StarRating : public QWidget {
    Q_OBJECT

public:
    explicit StarRating(QWidget* parent = nullptr);

    int rating() const { return m_rating; }
    void setRating(int rating);
    int hovered() const { return m_hovered; }
    int displayedValue() const { return m_hovered > 0 ? m_hovered : m_rating; }
    StarButton* star(int value) const { return m_stars.at(value - 1); }
    void retranslate();

    void hoverEntered(int value);
    // Only the star still hovered ends the preview: the pointer may already be on the next one.
    void hoverLeft(int value);

Q_SIGNALS:
    void ratingChanged(int rating);

private:
    void refreshStars();

    std::array<StarButton*, 5> m_stars{};
    int m_rating = 0;
    int m_hovered = 0;
};

// A low-emphasis text button: its title in `TextSecondary`, no bezel.
class QuietButton : public QAbstractButton {
    Q_OBJECT

public:
    QuietButton(const QString& titleKey, const QString& accessibilityID, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    void retranslate();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_titleKey;
};

// A link to one of the maker's pages: a symbol, the title (brighter while hovered) and an outward arrow.
class FooterLink : public QAbstractButton {
    Q_OBJECT

public:
    FooterLink(const QString& titleKey, const QString& symbolName, const QString& accessibilityID,
               QWidget* parent = nullptr);
    void setDestination(const QUrl& destination) { m_destination = destination; }
    QUrl destination() const { return m_destination; }
    bool isHovering() const { return m_hovering; }
    QSize sizeHint() const override;
    void retranslate();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_titleKey;
    QString m_symbol;
    QUrl m_destination;
    bool m_hovering = false;
};

// The multi-line review: a plain editor in the kit's rounded `Surface` frame, with a placeholder shown
// while it is empty.
class CommentEditor : public QWidget {
    Q_OBJECT

public:
    CommentEditor(const QString& placeholderKey, const QString& accessibilityID, QWidget* parent = nullptr);
    QPlainTextEdit* editor() const { return m_editor; }
    bool isPlaceholderShown() const;
    QSize sizeHint() const override;
    void retranslate();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_placeholderKey;
    QPlainTextEdit* m_editor;
    TokenLabel* m_placeholder;
};

} // namespace Nerlo::ReviewPromptParts
