#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace Nerlo {

class NerloButton;

// The placeholder where a list or chart has nothing yet: a large symbol, a title, an optional subtitle and
// a call-to-action button, which exists only when both its label and its action are given.
class EmptyStateView : public QWidget {
    Q_OBJECT

public:
    struct Content {
        QString iconName;
        QString titleKey;
        std::optional<QString> subtitleKey;
        std::optional<QString> actionLabelKey;
        std::function<void()> action;
        bool compact = false;
    };

    explicit EmptyStateView(Content content, QWidget* parent = nullptr);

    // Null when there is no call to action.
    NerloButton* actionButton() const { return m_button; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    Content m_content;
    QWidget* m_symbol;
    QLabel* m_title;
    QLabel* m_subtitle = nullptr;
    NerloButton* m_button = nullptr;
};

} // namespace Nerlo
