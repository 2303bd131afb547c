#include "SettingsAccessibility.h"

#include "SettingsChoiceTile.h"
#include "platform/core/PhraseBreaks.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace Nerlo::SettingsAccessibility {

namespace {

// A tile is one of several exclusive choices: a radio button, checked while selected, named by its owner
// or else by the texts it shows.
class ChoiceTileAccessible : public QAccessibleWidget {
public:
    explicit ChoiceTileAccessible(SettingsChoiceTile* tile) : QAccessibleWidget(tile, QAccessible::RadioButton) {}
    SettingsChoiceTile* tile() const { return static_cast<SettingsChoiceTile*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && tile()->accessibleName().isEmpty()) {
            QStringList texts;
            for (const QLabel* label : tile()->findChildren<QLabel*>()) {
                if (!label->text().isEmpty())
                    texts.append(withoutPhraseMarks(label->text()));
            }
            return texts.join(QStringLiteral(", "));
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = tile()->isSelected();
        return s;
    }
    // Its labels are read as its name, not as elements of their own.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QStringList actionNames() const override { return {QAccessibleActionInterface::pressAction()}; }
    void doAction(const QString& action) override {
        if (action == QAccessibleActionInterface::pressAction())
            tile()->click();
    }
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    if (auto* tile = qobject_cast<SettingsChoiceTile*>(object))
        return new ChoiceTileAccessible(tile);
    return nullptr;
}

} // namespace

void install() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace Nerlo::SettingsAccessibility
