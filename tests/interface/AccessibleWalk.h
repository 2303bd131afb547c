#pragma once

#include <QAccessible>
#include <QList>
#include <QWidget>

namespace Nerlo::Testing {

// Every accessible element under `root` (root included), depth first.
inline QList<QAccessibleInterface*> accessibleElements(QWidget* root) {
    QList<QAccessibleInterface*> found;
    QList<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(root)};
    while (!pending.isEmpty()) {
        QAccessibleInterface* element = pending.takeFirst();
        if (!element || found.contains(element))
            continue;
        found.append(element);
        for (int i = 0; i < element->childCount(); ++i)
            pending.append(element->child(i));
    }
    return found;
}

// The widget behind the element with this role and name; null (and a warning saying what was sought)
// when there is none.
inline QWidget* findAccessible(QWidget* root, QAccessible::Role role, const QString& name) {
    for (QAccessibleInterface* element : accessibleElements(root)) {
        if (element->role() == role && element->text(QAccessible::Name) == name)
            return qobject_cast<QWidget*>(element->object());
    }
    qWarning("No accessible element with role %d named \"%s\"", int(role), qPrintable(name));
    return nullptr;
}

// Roles a person acts on; each must have a name.
inline bool isInteractive(QAccessibleInterface* element) {
    switch (element->role()) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::ButtonMenu:
    case QAccessible::Link:
        return true;
    default:
        return element->state().focusable;
    }
}

} // namespace Nerlo::Testing
