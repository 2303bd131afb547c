/*
 * Shows a caption above either a grid of preset chips or, with no presets, a dashed prompt button.
 * setPresets stores the list and unit and calls rebuild, which deletes whatever grid or prompt
 * exists and builds the right one afresh under the caption; QuickAddLayout::rows decides how the
 * presets split into rows. A chip's click emits logRequested with its preset, and the prompt's
 * click emits pinPresetsRequested. retranslate refreshes the caption and the prompt on a language
 * change.
 */
#include "QuickAddRow.h"

#include "app/interface/drinks/PresetChip.h"
#include "app/interface/widgets/PopoverStyle.h"
#include "app/today/model/QuickAddLayout.h"
#include "platform/core/LocalizedBundle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace Nerlo {

namespace {

using PopoverStyle::Color;
using PopoverStyle::Font;

// Draws a dashed rounded outline, a plus symbol in a 26-high band at the top of the content, and
// the text wrapped and centred below it; the content is the box inset 8 across and 12 down.
void paintPrompt(QPainter& painter, const QRectF& box, const QString& text) {
    QPen dashed(PopoverStyle::color(Color::outline), 1);
    dashed.setDashPattern({4, 3});
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    const QRectF content = box.adjusted(8, 12, -8, -12);
    const QRectF plusBox(content.left(), content.top(), content.width(), 26);
    PopoverStyle::paintSymbol(painter, QStringLiteral("plus"), plusBox, PopoverStyle::color(Color::textTertiary));
    painter.setFont(PopoverStyle::font(Font::caption));
    painter.setPen(PopoverStyle::color(Color::textSecondary));
    painter.drawText(QRectF(content.left(), plusBox.bottom() + 4, content.width(), content.bottom() - plusBox.bottom()),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
}

} // namespace

QuickAddRow::QuickAddRow(QWidget* parent)
    : QWidget(parent), m_label(new QLabel(this)), m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(8);
    m_layout->addWidget(m_label);
    PopoverStyle::styleLabel(m_label, Font::bodyStrong, Color::textPrimary);
    PopoverStyle::keepLineHeight(m_label);
    retranslate();
    rebuild();
}

void QuickAddRow::setPresets(const QList<DrinkPreset>& presets, UnitSystem unit) {
    // Unchanged presets and unit keep the existing chips instead of deleting and recreating them.
    if (presets == m_presets && unit == m_unit && (m_grid || m_prompt))
        return;
    m_presets = presets;
    m_unit = unit;
    rebuild();
}

void QuickAddRow::rebuild() {
    // Both are removed before either is made, so only one of them sits in the layout at a time; on
    // the first call both are still null.
    delete m_grid;
    m_grid = nullptr;
    delete m_prompt;
    m_prompt = nullptr;
    // The chip pointers belonged to the deleted grid, so the list is emptied with it.
    m_chips.clear();

    if (m_presets.isEmpty()) {
        m_prompt = new PlainButton(this);
        m_prompt->setObjectName(QStringLiteral("popover.quickadd.pin_prompt"));
        m_prompt->setFocusRadius(16);
        m_prompt->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_prompt->setFixedHint(QSize(288, 72));
        // The text is looked up at every paint, so a language change shows after the update() in
        // retranslate.
        m_prompt->setPainter([](QPainter& painter, const QRectF& box, const PlainButton&) {
            paintPrompt(painter, box, localizedString(QStringLiteral("popover.quickadd.pin_a_drink")));
        });
        connect(m_prompt, &QAbstractButton::clicked, this, &QuickAddRow::pinPresetsRequested);
        m_layout->addWidget(m_prompt);
        // The prompt needs its accessible name now; the constructor's own retranslate ran before
        // any prompt existed.
        retranslate();
        return;
    }

    m_grid = new QWidget(this);
    auto* rows = new QVBoxLayout(m_grid);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    // Each slice from QuickAddLayout::rows becomes one horizontal row; every chip gets stretch 1,
    // so a row's chips grow evenly across its width.
    for (const QList<DrinkPreset>& slice : QuickAddLayout::rows(m_presets)) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        for (const DrinkPreset& preset : slice) {
            auto* chip = new PresetChip(
                preset, m_unit, PresetChipVariant::quickAdd, [this, preset] { Q_EMIT logRequested(preset); }, m_grid);
            // The name comes from the chip's preset within the whole list.
            chip->setObjectName(QuickAddLayout::tileIdentifier(m_presets, preset));
            row->addWidget(chip, 1);
            m_chips.append(chip);
        }
        rows->addLayout(row);
    }
    m_layout->addWidget(m_grid);
}

void QuickAddRow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void QuickAddRow::retranslate() {
    m_label->setText(localizedString(QStringLiteral("popover.quickadd.label")));
    if (m_prompt) {
        m_prompt->setAccessibleName(localizedString(QStringLiteral("popover.quickadd.pin_a_drink_in_settings_a11y")));
        m_prompt->update();
    }
}

} // namespace Nerlo

#include "moc_QuickAddRow.cpp"
