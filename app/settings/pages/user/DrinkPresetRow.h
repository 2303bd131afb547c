#pragma once

#include "app/records/core/UnitSystem.h"
#include "app/records/store/DrinkPreset.h"

#include <QLabel>
#include <QMenu>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>

namespace Nerlo {

class DragHandle;
class DrinkPresetRepository;
class PinToQuickAddToggle;
class PlainButton;
class TokenLabel;

// A small capsule of secondary text beside a drink's name ("Default", "95 %", "95 mg").
class SettingsBadge final : public QLabel {
    Q_OBJECT

public:
    explicit SettingsBadge(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// One drink in the My drinks list: a grip, the icon, the name (with a badge for a default drink), the
// volume and kind, badges for a hydration factor other than 100 % and for the caffeine, the pin to quick
// add and a pencil. A click anywhere opens the editor; the context menu offers Edit and, for drinks that
// may be deleted, Delete. It reports edits, deletions and drags to its owner; only the pin writes itself.
class DrinkPresetRow final : public QWidget {
    Q_OBJECT

public:
    DrinkPresetRow(const DrinkPreset& preset, UnitSystem unitSystem, DrinkPresetRepository& repository,
                   bool isEditorOpen, bool showsCaffeine, std::function<void()> onEdit, std::function<void()> onDelete,
                   QWidget* parent = nullptr);

    // The factor in whole percent and one serving's caffeine in whole milligrams, halves away from zero.
    static int factorPercent(double hydrationCoefficient);
    static int caffeineMgPerServing(const DrinkPreset& preset);
    // "250 ml · Water"
    static QString detailText(const DrinkPreset& preset, UnitSystem unitSystem);

    const DrinkPreset& preset() const { return m_preset; }
    // The stored preset after a change; the row keeps its widgets (a drag may be running over it).
    void setPreset(const DrinkPreset& preset);
    void setUnitSystem(UnitSystem unitSystem);
    // While the editor is open the row and its pencil open nothing and a new hover does not highlight.
    void setEditorOpen(bool isEditorOpen);
    void setShowsCaffeine(bool showsCaffeine);
    bool isHovering() const { return m_hovering; }

    // Edit, then Delete for a drink that is not a default one; the caller owns the menu.
    QMenu* makeContextMenu(QWidget* parent);

    QLabel* nameLabel() const { return m_name; }
    QLabel* detailLabel() const { return m_detail; }
    SettingsBadge* defaultBadge() const { return m_defaultBadge; }
    SettingsBadge* factorBadge() const { return m_factorBadge; }
    SettingsBadge* caffeineBadge() const { return m_caffeineBadge; }
    PinToQuickAddToggle* pinToggle() const { return m_pin; }
    PlainButton* editButton() const { return m_edit; }

    QSize sizeHint() const override;

Q_SIGNALS:
    // The pointer moved far enough with the button down: the owner runs the drag.
    void dragStarted();
    // A plain-text drag entered the row, or was dropped on it.
    void dragEntered();
    void dropped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void setHovering(bool hovering);

    DrinkPreset m_preset;
    UnitSystem m_unit;
    bool m_editorOpen;
    bool m_showsCaffeine;
    std::function<void()> m_onEdit;
    std::function<void()> m_onDelete;
    bool m_hovering = false;
    std::optional<QPoint> m_pressedAt;

    DragHandle* m_handle;
    QWidget* m_icon;
    QLabel* m_name;
    SettingsBadge* m_defaultBadge;
    QLabel* m_detail;
    SettingsBadge* m_factorBadge;
    SettingsBadge* m_caffeineBadge;
    PinToQuickAddToggle* m_pin;
    PlainButton* m_edit;
};

} // namespace Nerlo
