#include "NerloDropdown.h"

#include "ElidedTextTip.h"
#include "IconView.h"
#include "Icons.h"
#include "KitAccessibility.h"
#include "NerloStyle.h"
#include "Painting.h"
#include "Theme.h"
#include "platform/core/LocalizedBundle.h"

#include <QAccessible>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionMenuItem>

namespace Nerlo {

namespace {

constexpr int chevronSize = 12;
// The field's room beside its text: the margins, the gap and the chevron.
constexpr int chrome = 12 + 4 + 8 + chevronSize + 12;
constexpr int settingsFieldWidth = 150;

// East Asian wide characters (Han, kana, Hangul, their punctuation and full-width forms): one em wide in the
// fonts that draw them.
bool isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// At least the text's advance, without measuring it, for a text of wide characters alone: twice an em for
// each. None for any other text.
std::optional<int> wideTextBound(const QString& text, int pixelSize) {
    int characters = 0;
    for (const char32_t c : text.toUcs4()) {
        if (!isWide(c))
            return std::nullopt;
        ++characters;
    }
    return characters * 2 * pixelSize;
}

// Room for an option's emoji before its title, in the field and in the menu.
constexpr int iconColumn = 20;
constexpr int iconGap = 8;
constexpr int iconPixelSize = 15;

// Edged as on the quick-add tiles: a light emoji (the default glass) stays visible on the light surfaces.
void paintIcon(QPainter& painter, const QString& icon, const QRectF& box) {
    IconView::paintEdged(painter, icon, iconPixelSize, box, Theme::color(ColorToken::TextPrimary),
                         Theme::color(ColorToken::TextPrimary, 0.3));
}

// The menu keeps each entry's text whole (the icon, two blanks, the title: what assistive technology reads),
// and hands the style the title alone with the icon drawn in colour beside it, in a column of one width.
class DropdownMenu final : public QMenu {
public:
    using QMenu::QMenu;

    static constexpr const char* iconProperty = "nerloIcon";
    static constexpr const char* titleProperty = "nerloTitle";

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override {
        QMenu::initStyleOption(option, action);
        if (action->isSeparator())
            return;
        option->text = action->property(titleProperty).toString();
        const QString icon = action->property(iconProperty).toString();
        option->icon = icon.isEmpty() ? QIcon() : QIcon(emojiPixmap(icon));
    }

private:
    QPixmap emojiPixmap(const QString& icon) const {
        const qreal ratio = devicePixelRatioF();
        QPixmap pixmap(QSize(iconColumn, iconColumn) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        paintIcon(painter, icon, QRectF(0, 0, iconColumn, iconColumn));
        return pixmap;
    }
};

} // namespace

NerloDropdown::NerloDropdown(QWidget* parent) : QWidget(parent) {
    KitAccessibility::install();
    setFocusPolicy(Qt::TabFocus);
    Painting::usePointingHand(this);
    setSettingsField(false);
    ElidedTextTip::install(this, [this](const QPoint&) {
        return ElidedTextTip::ifCut(selectedText(), NerloFont::body.font(), textArea().width());
    });
}

QRect NerloDropdown::chevronArea() const {
    const QRect content = rect().adjusted(12, 0, -12, 0);
    return {content.right() - chevronSize + 1, (height() - chevronSize) / 2, chevronSize, chevronSize};
}

QRect NerloDropdown::textArea() const {
    const int left = 12;
    return {left, 0, std::max(0, chevronArea().left() - 8 - left), height()};
}

void NerloDropdown::setOptions(QList<Option> options) {
    m_options = std::move(options);
    updateGeometry();
    update();
}

void NerloDropdown::setSelection(const QVariant& value) {
    m_selection = value;
    update();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, selectedText());
        QAccessible::updateAccessibility(&event);
    }
}

void NerloDropdown::setSettingsField(bool isSettingsField) {
    m_settingsField = isSettingsField;
    setSizePolicy(isSettingsField ? QSizePolicy::Preferred : QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(isSettingsField ? Painting::fieldChromeHeight : 44);
    updateGeometry();
    update();
}

QString NerloDropdown::titleText(const Option& option) {
    return option.verbatimTitle ? *option.verbatimTitle : localizedString(option.titleKey);
}

QString NerloDropdown::optionText(const Option& option) {
    const QString title = titleText(option);
    return option.icon ? *option.icon + QLatin1String("  ") + title : title;
}

const NerloDropdown::Option* NerloDropdown::selectedOption() const {
    for (const Option& option : m_options) {
        if (option.value == m_selection)
            return &option;
    }
    return nullptr;
}

QString NerloDropdown::selectedText() const {
    const Option* option = selectedOption();
    return option ? optionText(*option) : QString();
}

QSize NerloDropdown::sizeHint() const {
    const QFontMetrics metrics(NerloFont::body.font());
    const int floor = m_settingsField ? settingsFieldWidth : 0;
    int widest = 0;
    for (const Option& option : m_options) {
        const QString text = optionText(option);
        // Measuring a text in a script the body face lacks loads the fallback face that draws it, a few
        // megabytes for the Japanese one, which stay: a language's own name in the language menu need not
        // load it while the field's floor is wider than the name can be. The menu loads it when it opens.
        if (const std::optional<int> bound = wideTextBound(text, NerloFont::body.pixelSize);
            bound && chrome + *bound <= floor)
            continue;
        widest = std::max(widest, metrics.horizontalAdvance(text));
    }
    // A few pixels spare: the advance is rounded, the drawn text is not, and eliding takes no chances.
    const int width = std::max(floor, chrome + widest);
    return {width, m_settingsField ? Painting::fieldChromeHeight : 44};
}

QSize NerloDropdown::minimumSizeHint() const {
    return {m_settingsField ? settingsFieldWidth : 12 + chevronSize + 12,
            m_settingsField ? Painting::fieldChromeHeight : 44};
}

void NerloDropdown::openMenu() {
    if (m_menu)
        return;
    auto* menu = new DropdownMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setProperty(NerloStyle::menuRadiusProperty, m_settingsField ? 8 : 10);
    menu->setFont(NerloFont::body.font());
    // A heading opening the menu stays: it names the first group.
    menu->setSeparatorsCollapsible(false);
    for (const Option& option : m_options) {
        if (option.sectionKey) {
            QAction* heading = menu->addSection(localizedString(*option.sectionKey));
            heading->setFont(NerloFont::label.font());
        }
        QAction* action = menu->addAction(optionText(option));
        action->setProperty(DropdownMenu::titleProperty, titleText(option));
        if (option.icon)
            action->setProperty(DropdownMenu::iconProperty, *option.icon);
        action->setCheckable(true);
        action->setChecked(option.value == m_selection);
        const QVariant value = option.value;
        connect(action, &QAction::triggered, this, [this, value] {
            setSelection(value);
            Q_EMIT selectionChosen(value);
        });
    }
    m_menu = menu;
    menu->setMinimumWidth(width());
    menu->popup(mapToGlobal(QPoint(0, height() + 2)));
}

void NerloDropdown::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void NerloDropdown::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openMenu();
}

void NerloDropdown::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        openMenu();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void NerloDropdown::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

void NerloDropdown::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF area = QRectF(rect());
    if (m_settingsField)
        Painting::paintFieldChrome(painter, area, false);
    else
        Painting::fillAndStrokeInside(painter, area, 10, Theme::color(ColorToken::Surface),
                                      Theme::color(ColorToken::Outline), 1);
    Icons::paint(painter, QStringLiteral("chevron.up.chevron.down"), QRectF(chevronArea()),
                 Theme::color(ColorToken::TextSecondary));
    QRect text = textArea();
    const Option* selected = selectedOption();
    if (selected && selected->icon) {
        painter.setRenderHint(QPainter::Antialiasing);
        paintIcon(painter, *selected->icon, QRectF(text.left(), (height() - iconColumn) / 2.0, iconColumn, iconColumn));
        text.setLeft(text.left() + iconColumn + iconGap);
    }
    painter.setFont(NerloFont::body.font());
    painter.setPen(Theme::color(ColorToken::TextPrimary));
    painter.drawText(
        text, Qt::AlignLeft | Qt::AlignVCenter,
        painter.fontMetrics().elidedText(selected ? titleText(*selected) : QString(), Qt::ElideRight, text.width()));
    if (Painting::showsFocusRing(this))
        Painting::paintFocusRing(painter, area, m_settingsField ? 8 : 10);
}

} // namespace Nerlo

#include "moc_NerloDropdown.cpp"
