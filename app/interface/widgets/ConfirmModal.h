#pragma once

#include "Theme.h"

#include <QWidget>
#include <optional>

class QLabel;

namespace Nerlo {

class NerloButton;
class NerloTextField;

// The confirmation card for destructive actions: a title, a message, and Cancel and Confirm. With a phrase,
// Confirm stays disabled until the typed text equals it exactly (case and blanks count; two spellings of
// one accented letter are equal). Escape is Cancel; Return is Confirm, only while it is enabled. The card
// never removes itself: its owner does, on either signal.
class ConfirmModal : public QWidget {
    Q_OBJECT

public:
    struct Texts {
        QString titleKey;
        QString messageKey;
        QString confirmLabelKey;
        QString cancelLabelKey = QStringLiteral("confirm.cancel");
        // The message with its arguments filled in, when the caller formats it.
        std::optional<QString> message;
    };

    ConfirmModal(Texts texts, bool destructive, std::optional<QString> confirmationPhrase, QWidget* parent = nullptr);

    bool isConfirmEnabled() const;
    NerloButton* confirmButton() const { return m_confirm; }
    NerloButton* cancelButton() const { return m_cancel; }
    NerloTextField* phraseField() const { return m_phraseField; }

    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void confirmed();
    void cancelled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void updateConfirm();

    Texts m_texts;
    std::optional<QString> m_phrase;
    QLabel* m_title;
    QLabel* m_message;
    QLabel* m_prompt = nullptr;
    NerloTextField* m_phraseField = nullptr;
    NerloButton* m_cancel;
    NerloButton* m_confirm;
};

} // namespace Nerlo
