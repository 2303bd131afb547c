/*
 * Builds the pieces of a settings page: a scrolling scaffold with a header and a content column,
 * titled groups, framed cards, rows, dividers, a painted switch, a segmented control and
 * selectable tiles. Labels made by keyedLabel store their localization key in a dynamic property,
 * so retranslate() can walk any widget tree and reset their text. Segmented relabels itself on
 * LanguageChange. Functions that take a content or control widget reparent it into the box they
 * return, and callers fill the layouts they are given.
 */
#include "SettingsPageParts.h"

#include "app/interface/Painting.h"
#include "app/interface/Theme.h"
#include "app/interface/TokenLabel.h"
#include "app/shell/popover/PlainButton.h"
#include "platform/LocalizedBundle.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Nerlo::SettingsPageParts {

namespace {

// Property under which keyedLabel stores the key. retranslate() reads it back and skips labels
// where it is empty.
const char* const keyProperty = "nerloTextKey";

TokenLabel* keyedLabel(QWidget* parent, const QString& key, const NerloFont& font, ColorToken colour) {
    auto* label = new TokenLabel(font, colour, parent);
    label->setProperty(keyProperty, key);
    label->setText(localizedString(key));
    label->setWordWrap(true);
    return label;
}

class CardFrame final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Corner radius 12, the same as the frame choiceTile paints.
        Painting::fillAndStrokeInside(painter, QRectF(rect()), 12, Theme::color(ColorToken::Surface),
                                      Theme::color(ColorToken::OutlineVariant), 1);
    }
};

class Rule final : public QWidget {
public:
    // One pixel high, stretching across whatever layout holds it.
    explicit Rule(QWidget* parent) : QWidget(parent) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Theme::color(ColorToken::OutlineVariant));
    }
};

} // namespace

// The scroll area is widgetResizable with its horizontal bar off, so the body follows the
// viewport's width and scrolls only vertically. Background filling is off on the body and viewport
// so the page beneath shows through. Title and caption are left empty for the caller; the title
// takes `identifier` as its object name.
Scaffold scaffold(QWidget* page, const QString& identifier) {
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    auto* body = new QWidget(scroll);
    body->setAutoFillBackground(false);
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);

    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(24);
    auto* header = new QHBoxLayout;
    header->setSpacing(16);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* title = new TokenLabel(NerloFont::initGlobal(24, QFont::DemiBold), ColorToken::TextPrimary, body);
    title->setObjectName(identifier);
    texts->addWidget(title);
    auto* caption = new TokenLabel(NerloFont::initGlobal(13, QFont::Normal), ColorToken::TextSecondary, body);
    caption->setWordWrap(true);
    texts->addWidget(caption);
    header->addLayout(texts, 1);
    auto* accessory = new QHBoxLayout;
    accessory->setSpacing(8);
    header->addLayout(accessory);
    // Accessory widgets sit at the header's bottom, level with the caption rather than the title.
    header->setAlignment(accessory, Qt::AlignBottom);
    column->addLayout(header);
    auto* content = new QVBoxLayout;
    content->setSpacing(24);
    column->addLayout(content);
    // Keeps the content at the top when it is shorter than the viewport.
    column->addStretch(1);
    return {scroll, title, caption, accessory, content};
}

// Title label, then the content, then a footnote only when footnoteKey is non-empty. The content
// is reparented into the box, so it is deleted with the group.
QWidget* group(QWidget* parent, const QString& titleKey, const QString& footnoteKey, QWidget* content) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(keyedLabel(box, titleKey, NerloFont::initGlobal(13, QFont::DemiBold), ColorToken::TextSecondary));
    content->setParent(box);
    column->addWidget(content);
    if (!footnoteKey.isEmpty())
        column->addWidget(keyedLabel(box, footnoteKey, NerloFont::caption, ColorToken::TextSecondary));
    return box;
}

// Returns the frame and its column. Zero margins and spacing let the rows and dividers added by
// the caller sit flush inside the painted border.
Card card(QWidget* parent) {
    auto* frame = new CardFrame(parent);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return {frame, column};
}

// The texts take all the spare width (stretch 1), and the control keeps its own size, centred
// vertically at the right edge.
QWidget* row(QWidget* parent, const QString& titleKey, const QString& captionKey, QWidget* control) {
    auto* line = new QWidget(parent);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(16);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(keyedLabel(line, titleKey, NerloFont::initGlobal(14, QFont::Normal), ColorToken::TextPrimary));
    if (!captionKey.isEmpty())
        texts->addWidget(keyedLabel(line, captionKey, NerloFont::caption, ColorToken::TextSecondary));
    layout->addLayout(texts, 1);
    control->setParent(line);
    layout->addWidget(control, 0, Qt::AlignVCenter);
    return line;
}

QWidget* divider(QWidget* parent) {
    return new Rule(parent);
}

// The track is a pill whose corner radius is half its height, Accent when checked and Outline
// otherwise. The knob is inset 2 px. For a 44×26 box the knob is 22 wide, at left+2 when off and
// at right−2−22 = left+20 when on.
QAbstractButton* switchControl(QWidget* parent) {
    auto* button = new PlainButton(parent);
    button->setCheckable(true);
    button->setFixedHint(QSize(44, 26));
    button->setFocusRadius(13);
    button->setPainter([](QPainter& painter, const QRectF& box, const PlainButton& self) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::color(self.isChecked() ? ColorToken::Accent : ColorToken::Outline));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        const qreal knob = box.height() - 4;
        const qreal x = self.isChecked() ? box.right() - 2 - knob : box.left() + 2;
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(x, box.top() + 2, knob, knob));
    });
    return button;
}

QLabel* caption(QWidget* parent, const QString& key) {
    return keyedLabel(parent, key, NerloFont::caption, ColorToken::TextSecondary);
}

// findChildren searches the whole tree under root. Labels without a stored key, such as the
// scaffold's title and caption, keep their text.
void retranslate(QWidget* root) {
    for (QLabel* label : root->findChildren<QLabel*>()) {
        const QString key = label->property(keyProperty).toString();
        if (!key.isEmpty())
            label->setText(localizedString(key));
    }
}

} // namespace Nerlo::SettingsPageParts

namespace Nerlo::SettingsPageParts {

namespace {

// Medium weight marks the selected segment.
QFont segmentFont(bool selected) {
    return NerloFont::initGlobal(13, selected ? QFont::Medium : QFont::Normal).font();
}

} // namespace

// Makes one checkable button per segment, with none selected until setSelection is called. A click
// on a checkable button toggles it, so the handler calls setSelection afterwards. That keeps a
// second click on the selected segment from unchecking it and unchecks the others, and only then
// is chosen emitted.
Segmented::Segmented(QList<Segment> segments, bool onAccent, QWidget* parent)
    : QWidget(parent), m_segments(std::move(segments)), m_onAccent(onAccent) {
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(2, 2, 2, 2);
    line->setSpacing(0);
    for (const Segment& segment : std::as_const(m_segments)) {
        auto* button = new PlainButton(this);
        button->setCheckable(true);
        button->setFocusRadius(6);
        // On an accent background the selected segment is filled with TextInverse and written in
        // Accent, and the others are written in TextInverse. Elsewhere the selected fill is
        // Surface, with primary text when selected and secondary text otherwise.
        button->setPainter([this](QPainter& painter, const QRectF& box, const PlainButton& self) {
            const bool selected = self.isChecked();
            if (selected) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(m_onAccent ? Theme::color(ColorToken::TextInverse)
                                            : Theme::color(ColorToken::Surface));
                painter.drawRoundedRect(box.adjusted(0, 0, 0, -1), 6, 6);
            }
            painter.setFont(segmentFont(selected));
            ColorToken ink = selected ? ColorToken::TextPrimary : ColorToken::TextSecondary;
            if (m_onAccent)
                ink = selected ? ColorToken::Accent : ColorToken::TextInverse;
            painter.setPen(Theme::color(ink));
            painter.drawText(box, Qt::AlignCenter, self.text());
        });
        // The value is captured by copy, so the handler does not depend on the loop variable.
        const int value = segment.value;
        connect(button, &QAbstractButton::clicked, this, [this, value] {
            setSelection(value);
            Q_EMIT chosen(value);
        });
        line->addWidget(button);
        m_buttons.append(button);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    retranslate();
}

// A value that matches no segment unchecks every button.
void Segmented::setSelection(int value) {
    m_selection = value;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setChecked(m_segments.at(i).value == value);
}

// The static_cast holds because the constructor creates every button as a PlainButton. Each width
// is measured with the selected (Medium) font plus 28 px, so a segment keeps its width when it
// becomes selected. The height is fixed at 30.
void Segmented::retranslate() {
    for (int i = 0; i < m_buttons.size(); ++i) {
        auto* button = static_cast<PlainButton*>(m_buttons.at(i));
        button->setText(localizedString(m_segments.at(i).titleKey));
        button->setAccessibleName(button->text());
        const QFontMetrics metrics(segmentFont(true));
        button->setFixedHint(QSize(metrics.horizontalAdvance(button->text()) + 28, 30));
    }
}

// Paints the track behind the buttons, which the constructor's 2 px layout margins inset from its
// edge. The track is TextInverse at 16% on accent and SurfaceMuted otherwise.
void Segmented::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_onAccent ? Theme::color(ColorToken::TextInverse, 0.16) : Theme::color(ColorToken::SurfaceMuted));
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
}

void Segmented::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// The labels let mouse events through so a click anywhere on the tile checks it. The accessible
// name and description are copied from the label text at creation. The fixed hint is 200 px wide
// and as tall as the column's size hint. When checked, the tile is outlined 2 px in Accent;
// otherwise 1 px in OutlineVariant.
QAbstractButton* choiceTile(QWidget* parent, const QString& titleKey, const QString& captionKey) {
    auto* tile = new PlainButton(parent);
    tile->setCheckable(true);
    tile->setFocusRadius(12);
    tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(4);
    TokenLabel* title = keyedLabel(tile, titleKey, NerloFont::bodyStrong, ColorToken::TextPrimary);
    TokenLabel* caption = keyedLabel(tile, captionKey, NerloFont::caption, ColorToken::TextSecondary);
    for (QLabel* label : {static_cast<QLabel*>(title), static_cast<QLabel*>(caption)})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(title);
    column->addWidget(caption);
    tile->setAccessibleName(title->text());
    tile->setAccessibleDescription(caption->text());
    tile->setFixedHint(QSize(200, column->sizeHint().height()));
    tile->setPainter([](QPainter& painter, const QRectF& box, const PlainButton& self) {
        const bool selected = self.isChecked();
        Painting::fillAndStrokeInside(painter, box, 12, Theme::color(ColorToken::Surface),
                                      Theme::color(selected ? ColorToken::Accent : ColorToken::OutlineVariant),
                                      selected ? 2 : 1);
    });
    return tile;
}

} // namespace Nerlo::SettingsPageParts
