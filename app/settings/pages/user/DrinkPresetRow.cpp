/*
 * Builds one row of the My drinks list and the small widgets it is made of: eliding labels, an
 * icon tile, a menu that colours flagged entries in the danger colour, and an accessibility
 * interface that presents the row as a single button. The constructor lays out the widgets once,
 * then refresh() fills every text and visibility from m_preset, m_unit, m_showsCaffeine and
 * m_editorOpen. Each setter stores its value and calls refresh() again, so the widgets are kept
 * and only their contents change. A left press records a point. Moving past the start-drag
 * distance emits dragStarted and forgets that point, so a release inside the row counts as a click
 * only when no drag began. Plain-text drags are accepted as moves and reported by signal; the
 * owner does the reordering.
 */
#include "DrinkPresetRow.h"

#include "app/interface/drinks/PinToQuickAddToggle.h"
#include "app/interface/formatting/Formatting.h"
#include "app/interface/formatting/LocalizedFormat.h"
#include "app/interface/widgets/DragHandle.h"
#include "app/interface/widgets/ElidedTextTip.h"
#include "app/interface/widgets/IconView.h"
#include "app/interface/widgets/Painting.h"
#include "app/interface/widgets/PlainButton.h"
#include "app/interface/widgets/PopoverStyle.h"
#include "app/interface/widgets/Theme.h"
#include "app/records/store/DrinkChoice.h"
#include "app/records/store/DrinkPresetRepository.h"
#include "platform/core/LocalizedBundle.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QVBoxLayout>
#include <cmath>

namespace Nerlo {

namespace {

// Used both for the fixed height and for sizeHint's height, so the layout and the widget agree on
// the row's size.
constexpr int rowHeight = 56;
// Dynamic property set on a QAction by makeContextMenu and read by RowMenu::initStyleOption.
const char* const dangerProperty = "nerloDanger";

// A one-line text in a type and colour token, cut with an ellipsis when the row is narrow; assistive
// technology still reads the whole text, and so does its tooltip.
class ElidingLabel final : public QLabel {
public:
    ElidingLabel(const NerloFont& font, ColorToken colour, QWidget* parent) : QLabel(parent), m_colour(colour) {
        setFont(font.font());
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        ElidedTextTip::install(this,
                               [this](const QPoint&) { return ElidedTextTip::ifCut(text(), this->font(), width()); });
    }
    // The preferred width is the full text's advance plus one pixel. minimumSizeHint lets the
    // layout shrink the label down to 24 pixels, and paintEvent then elides the text.
    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(text()) + 1, fontMetrics().height()}; }
    // Narrower than its text only when the row runs out of room.
    QSize minimumSizeHint() const override { return {24, fontMetrics().height()}; }

protected:
    // Replaces QLabel's drawing: the text is elided to the current width on every paint, so a
    // resize re-elides it while text() keeps the whole string.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(Theme::color(m_colour));
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, width()));
    }

private:
    ColorToken m_colour;
};

// The icon on its muted square.
class IconTile final : public QWidget {
public:
    explicit IconTile(QWidget* parent) : QWidget(parent) {
        setFixedSize(34, 34);
        // Mouse presses fall through to the row beneath, so pressing the icon still starts a click
        // or a drag on the row.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setIcon(const QString& icon) {
        m_icon = icon;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::color(ColorToken::SurfaceMuted));
        // On the 34-pixel tile, a radius of 9 and an 18-pixel glyph leave an 8-pixel margin around
        // the icon.
        painter.drawPath(Painting::roundedRect(QRectF(rect()), 9));
        // Edged as on the quick-add tiles: a light emoji (the default glass) stays visible on the muted square.
        IconView::paintEdged(painter, m_icon, 18, QRectF(rect()), Theme::color(ColorToken::TextPrimary),
                             Theme::color(ColorToken::TextPrimary, 0.3));
    }

private:
    QString m_icon;
};

// A menu whose destructive entries are written in the danger colour.
class RowMenu final : public QMenu {
public:
    using QMenu::QMenu;

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override {
        QMenu::initStyleOption(option, action);
        // Only enabled flagged actions are recoloured; a disabled one keeps the style's disabled
        // colours. All three colour roles are set because item text may be drawn with any of them.
        if (action->property(dangerProperty).toBool() && action->isEnabled()) {
            const QColor danger = Theme::color(ColorToken::Danger);
            for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
                option->palette.setColor(role, danger);
        }
    }
};

// Read as one button named after the drink, whose hint says that it opens the editor.
class RowAccessible final : public QAccessibleWidget {
public:
    explicit RowAccessible(DrinkPresetRow* row) : QAccessibleWidget(row, QAccessible::Button) {}
    // The name and value come from the labels' text(), which is never elided, so assistive
    // technology hears the full name and detail line. Other kinds fall back to the widget
    // defaults.
    QString text(QAccessible::Text kind) const override {
        const auto* row = static_cast<const DrinkPresetRow*>(widget());
        switch (kind) {
        case QAccessible::Name:
            return row->nameLabel()->text();
        case QAccessible::Description:
            return localizedString(QStringLiteral("settings.drinks.edit_button"));
        case QAccessible::Value:
            return row->detailLabel()->text();
        default:
            return QAccessibleWidget::text(kind);
        }
    }
};

// The class name is compared with its namespace. Any other object gets nullptr, so Qt moves on to
// its other factories.
QAccessibleInterface* rowAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("Nerlo::DrinkPresetRow") && object && object->isWidgetType())
        return new RowAccessible(static_cast<DrinkPresetRow*>(object));
    return nullptr;
}

} // namespace

SettingsBadge::SettingsBadge(QWidget* parent) : QLabel(parent) {
    setFont(NerloFont::micro.font());
    // A fixed size policy makes sizeHint the badge's actual size.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// For example, text 30 pixels wide in a font 12 pixels high gives 30 + 14 + 1 = 45 by 12 + 6 = 18.
QSize SettingsBadge::sizeHint() const {
    // Never cut or wrapped: as wide as its text.
    return {fontMetrics().horizontalAdvance(text()) + 2 * 7 + 1, fontMetrics().height() + 2 * 3};
}

void SettingsBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::color(ColorToken::SurfaceMuted));
    const QRectF box(rect());
    // A radius of half the height turns both ends into semicircles.
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setPen(Theme::color(ColorToken::TextSecondary));
    painter.drawText(box, Qt::AlignCenter, text());
}

DrinkPresetRow::DrinkPresetRow(const DrinkPreset& preset, UnitSystem unitSystem, DrinkPresetRepository& repository,
                               bool isEditorOpen, bool showsCaffeine, std::function<void()> onEdit,
                               std::function<void()> onDelete, QWidget* parent)
    : QWidget(parent), m_preset(preset), m_unit(unitSystem), m_editorOpen(isEditorOpen), m_showsCaffeine(showsCaffeine),
      m_onEdit(std::move(onEdit)), m_onDelete(std::move(onDelete)) {
    // The static local is initialised only once, on the first row built, so the factory is
    // installed once per process however many rows are created.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(rowAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled)
    setObjectName(QStringLiteral("settings.drinks.row.%1").arg(preset.id.toString(QUuid::WithoutBraces)));
    setAttribute(Qt::WA_Hover);
    // Lets another row be dropped onto this one during a reorder.
    setAcceptDrops(true);
    setFixedHeight(rowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(8, 0, 12, 0);
    line->setSpacing(12);
    m_handle = new DragHandle(this);
    line->addWidget(m_handle);
    auto* icon = new IconTile(this);
    m_icon = icon;
    line->addWidget(icon);

    auto* text = new QVBoxLayout;
    text->setSpacing(1);
    auto* title = new QHBoxLayout;
    title->setSpacing(4);
    // The row title's token at medium weight.
    m_name = new ElidingLabel(NerloFont{NerloFont::settingsRowTitle.pixelSize, QFont::Medium}, ColorToken::TextPrimary,
                              this);
    m_name->setObjectName(QStringLiteral("settings.drinks.row_name"));
    title->addWidget(m_name, 0);
    m_defaultBadge = new SettingsBadge(this);
    m_defaultBadge->setObjectName(QStringLiteral("settings.drinks.default_badge"));
    title->addWidget(m_defaultBadge);
    title->addStretch(1);
    text->addLayout(title);
    m_detail = new ElidingLabel(NerloFont::caption, ColorToken::TextSecondary, this);
    m_detail->setObjectName(QStringLiteral("settings.drinks.row_detail"));
    text->addWidget(m_detail);
    // Stretch 1 gives the text column all the width left over after the fixed-size widgets; its
    // labels elide when that width is short.
    line->addLayout(text, 1);

    m_factorBadge = new SettingsBadge(this);
    m_factorBadge->setObjectName(QStringLiteral("settings.drinks.factor_badge"));
    line->addWidget(m_factorBadge);
    m_caffeineBadge = new SettingsBadge(this);
    m_caffeineBadge->setObjectName(QStringLiteral("settings.drinks.caffeine_badge"));
    line->addWidget(m_caffeineBadge);

    // The toggle is handed the repository and stores the pin itself. The row only mirrors the
    // pin's state through setPinned.
    m_pin = new PinToQuickAddToggle(preset.id, preset.isPinnedToQuickAdd, repository, this);
    m_pin->setObjectName(QStringLiteral("settings.drinks.pin"));
    line->addWidget(m_pin);

    m_edit = new PlainButton(this);
    m_edit->setObjectName(QStringLiteral("settings.drinks.edit_button"));
    m_edit->setFixedHint(QSize(32, 32));
    m_edit->setFocusRadius(8);
    m_edit->setPainter([](QPainter& painter, const QRectF& box, const PlainButton& self) {
        painter.setOpacity(self.isEnabled() ? 1.0 : 0.4);
        PopoverStyle::paintSymbol(painter, QStringLiteral("pencil"), box.adjusted(9, 9, -9, -9),
                                  Theme::color(ColorToken::TextSecondary));
    });
    connect(m_edit, &QAbstractButton::clicked, this, [this] {
        // The button is also disabled while the editor is open; this check covers a click that
        // arrives anyway.
        if (!m_editorOpen && m_onEdit)
            m_onEdit();
    });
    line->addWidget(m_edit);
    refresh();
}

int DrinkPresetRow::factorPercent(double hydrationCoefficient) {
    // std::round rounds halves away from zero, so 0.875 becomes 87.5 and then 88.
    return int(std::round(hydrationCoefficient * 100));
}

int DrinkPresetRow::caffeineMgPerServing(const DrinkPreset& preset) {
    // Volume times the effective caffeine per 100 ml. For example, 330 ml at 15 mg per 100 ml
    // gives 49.5, which rounds to 50.
    return int(std::round(preset.volumeMl * preset.effectiveCaffeineMgPer100Ml() / 100));
}

QString DrinkPresetRow::detailText(const DrinkPreset& preset, UnitSystem unitSystem) {
    return format(unitSystem, preset.volumeMl) + QStringLiteral(" \u00B7 ") +
           localizedString(DrinkKinds::localizationKey(preset.drinkKind));
}

void DrinkPresetRow::setPreset(const DrinkPreset& preset) {
    m_preset = preset;
    // refresh() does not touch the pin, so its state is pushed here separately.
    m_pin->setPinned(preset.isPinnedToQuickAdd);
    refresh();
}

void DrinkPresetRow::setUnitSystem(UnitSystem unitSystem) {
    m_unit = unitSystem;
    refresh();
}

void DrinkPresetRow::setEditorOpen(bool isEditorOpen) {
    m_editorOpen = isEditorOpen;
    m_edit->setEnabled(!isEditorOpen);
    // A highlight already on stays until the pointer leaves; only a new one is refused.
    if (!m_hovering)
        unsetCursor();
}

void DrinkPresetRow::setShowsCaffeine(bool showsCaffeine) {
    m_showsCaffeine = showsCaffeine;
    refresh();
}

void DrinkPresetRow::refresh() {
    static_cast<IconTile*>(m_icon)->setIcon(m_preset.icon);
    m_name->setText(localizedDrinkName(m_preset.name));
    // The name label's size hint depends on its text, so the layout is asked to recompute it.
    m_name->updateGeometry();
    m_defaultBadge->setText(localizedString(QStringLiteral("settings.drinks.default_badge")));
    m_defaultBadge->setVisible(m_preset.isDefault);
    m_detail->setText(detailText(m_preset, m_unit));
    const int percent = factorPercent(m_preset.hydrationCoefficient);
    m_factorBadge->setText(formatPercent(percent / 100.0));
    // Compared after rounding: a coefficient of 0.996 gives 100 and hides the badge.
    m_factorBadge->setVisible(percent != 100);
    const int caffeine = caffeineMgPerServing(m_preset);
    m_caffeineBadge->setText(
        localizedFormat(QStringLiteral("settings.drinks.caffeine_badge %lld"), caffeine, {QString::number(caffeine)}));
    // Hidden when caffeine is switched off or the serving rounds to 0 mg.
    m_caffeineBadge->setVisible(m_showsCaffeine && caffeine > 0);
    m_edit->setEnabled(!m_editorOpen);
    const QString editText = localizedString(QStringLiteral("settings.drinks.edit_button"));
    m_edit->setAccessibleName(editText);
    m_edit->setToolTip(editText);
    setAccessibleName(m_name->text());
    setAccessibleDescription(editText);
}

QMenu* DrinkPresetRow::makeContextMenu(QWidget* parent) {
    auto* menu = new RowMenu(parent);
    menu->setObjectName(QStringLiteral("settings.drinks.row_menu"));
    QAction* edit = menu->addAction(localizedString(QStringLiteral("settings.drinks.edit_button")));
    edit->setObjectName(QStringLiteral("settings.drinks.menu_edit"));
    // The menu stays available while the editor is open; Edit then replaces the drink being edited.
    connect(edit, &QAction::triggered, this, [this] {
        if (m_onEdit)
            m_onEdit();
    });
    // Default presets get no Delete entry.
    if (!m_preset.isDefault) {
        QAction* remove = menu->addAction(localizedString(QStringLiteral("settings.drinks.delete_button")));
        remove->setObjectName(QStringLiteral("settings.drinks.menu_delete"));
        remove->setProperty(dangerProperty, true);
        connect(remove, &QAction::triggered, this, [this] {
            if (m_onDelete)
                m_onDelete();
        });
    }
    return menu;
}

QSize DrinkPresetRow::sizeHint() const {
    // Keeps the layout's preferred width but reports the fixed row height.
    return {QWidget::sizeHint().width(), rowHeight};
}

void DrinkPresetRow::paintEvent(QPaintEvent*) {
    // Without a hover nothing is painted, so the parent's background shows through.
    if (!m_hovering)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), Theme::color(ColorToken::SurfaceElevated));
}

void DrinkPresetRow::setHovering(bool hovering) {
    // Returns early when nothing changes, so repeated enter or leave events neither reset the
    // cursor nor repaint.
    if (m_hovering == hovering)
        return;
    m_hovering = hovering;
    if (hovering)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QWidget::update();
}

void DrinkPresetRow::enterEvent(QEnterEvent* event) {
    // A new hover is not highlighted while the editor is open, but a leave always clears the
    // highlight.
    if (!m_editorOpen)
        setHovering(true);
    QWidget::enterEvent(event);
}

void DrinkPresetRow::leaveEvent(QEvent* event) {
    setHovering(false);
    QWidget::leaveEvent(event);
}

void DrinkPresetRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_pressedAt = event->position().toPoint();
    // Accepted for every button so the press does not propagate to the parent widget.
    event->accept();
}

void DrinkPresetRow::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressedAt || !(event->buttons() & Qt::LeftButton))
        return;
    // Both conditions must hold: a recorded left press and the left button still down. The drag
    // starts only once the pointer has moved at least the platform's start-drag distance, measured
    // as a Manhattan length.
    if ((event->position().toPoint() - *m_pressedAt).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before emitting, so the release that ends this gesture is no longer a click.
    m_pressedAt.reset();
    Q_EMIT dragStarted();
}

void DrinkPresetRow::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs a recorded press, the left button, and a release still inside the row.
    // Releasing outside cancels it.
    const bool wasClick =
        m_pressedAt.has_value() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressedAt.reset();
    if (wasClick && !m_editorOpen && m_onEdit)
        m_onEdit();
}

void DrinkPresetRow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = makeContextMenu(this);
    // The menu deletes itself once closed, so each context menu event builds a fresh one.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // A keyboard-triggered menu opens at the row's centre rather than at a pointer position.
    menu->popup(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                            : mapToGlobal(QPoint(width() / 2, height() / 2)));
}

void DrinkPresetRow::dragEnterEvent(QDragEnterEvent* event) {
    // A drag without text is left unaccepted, so this row takes no move or drop from it.
    if (!event->mimeData()->hasText())
        return;
    event->setDropAction(Qt::MoveAction);
    event->accept();
    Q_EMIT dragEntered();
}

void DrinkPresetRow::dragMoveEvent(QDragMoveEvent* event) {
    // Every move is re-accepted as a move so the cursor keeps showing a move over the row.
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void DrinkPresetRow::dropEvent(QDropEvent* event) {
    event->setDropAction(Qt::MoveAction);
    event->accept();
    // The row does not read the dragged data; the owner decides what the drop means.
    Q_EMIT dropped();
}

void DrinkPresetRow::changeEvent(QEvent* event) {
    // Every text is localized, so a language change refills them all through refresh().
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}

} // namespace Nerlo

#include "moc_DrinkPresetRow.cpp"
