#pragma once

#include "app/records/core/UnitSystem.h"
#include "app/settings/models/DrinkDraft.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QShortcut;

namespace Nerlo {

class ConfirmModal;
class EmojiPicker;
class IntegerStepper;
class ModalBackdrop;
class NerloButton;
class NerloDropdown;
class NerloTextField;
class NumericStepper;
class PlainButton;
class TokenLabel;

// The card in which a drink is created or edited: icon, name, volume, kind, caffeine and hydration
// factor, then Delete (when allowed), Cancel and Save. It owns no data: every edit goes to its owner as a
// change of the draft, and the owner passes the changed draft back in. Escape cancels and Return saves;
// Delete asks for confirmation in a card above this one first.
class DrinkEditorDialog final : public QWidget {
    Q_OBJECT

public:
    using Change = std::function<void(DrinkDraft&)>;

    struct Callbacks {
        std::function<void(const Change&)> onUpdate;
        std::function<void()> onCommit;
        std::function<void()> onCancel;
        // Empty: no Delete button (a new drink, or a drink that may not be deleted).
        std::function<void()> onDelete;
    };

    DrinkEditorDialog(const DrinkDraft& draft, bool isEditing, UnitSystem unitSystem,
                      std::optional<DrinkValidationError> validationError, bool showsCaffeine, Callbacks callbacks,
                      QWidget* parent = nullptr);
    ~DrinkEditorDialog() override;

    // The owner's draft after each change; the controls follow without reporting anything back.
    void setDraft(const DrinkDraft& draft);
    const DrinkDraft& draft() const { return m_draft; }
    void setValidationError(std::optional<DrinkValidationError> error);
    void setShowsCaffeine(bool showsCaffeine);
    // Off while a save is with the store: Save is disabled and Return ignored.
    void setSaveEnabled(bool enabled);

    static QString errorKey(DrinkValidationError error);
    // The question asked before a drink is deleted, here and from the list of drinks alike; the asker places
    // it and takes the answer.
    static ConfirmModal* newDeleteConfirmation(const QString& shownName);

    // What Save, Return, Cancel, Escape and Delete do.
    void save();
    void cancel();
    void askToDelete();

    PlainButton* iconButton() const { return m_iconButton; }
    EmojiPicker* emojiPicker() const { return m_picker; }
    bool showsEmojiPicker() const;
    NerloTextField* nameField() const { return m_name; }
    NumericStepper* volumeField() const { return m_volume; }
    NerloDropdown* kindField() const { return m_kind; }
    IntegerStepper* caffeineField() const { return m_caffeine; }
    NumericStepper* factorField() const { return m_factor; }
    QWidget* errorLine() const { return m_errorLine; }
    PlainButton* deleteButton() const { return m_delete; }
    NerloButton* cancelButton() const { return m_cancel; }
    NerloButton* saveButton() const { return m_save; }
    // The delete confirmation while it is shown.
    ConfirmModal* confirmation() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void build(bool isEditing);
    void showDraft();
    void update(const Change& change);
    void toggleEmojiPicker();
    void closeConfirmation();
    void retranslate();

    DrinkDraft m_draft;
    bool m_isEditing;
    UnitSystem m_unit;
    std::optional<DrinkValidationError> m_error;
    bool m_showsCaffeine;
    Callbacks m_callbacks;
    bool m_saveEnabled = true;
    // While the owner's draft is shown, the controls' echoes are not changes.
    bool m_showing = false;
    bool m_deleteConfirmed = false;

    TokenLabel* m_title = nullptr;
    PlainButton* m_iconButton = nullptr;
    EmojiPicker* m_picker = nullptr;
    NerloTextField* m_name = nullptr;
    NumericStepper* m_volume = nullptr;
    NerloDropdown* m_kind = nullptr;
    TokenLabel* m_caffeineLabel = nullptr;
    IntegerStepper* m_caffeine = nullptr;
    NumericStepper* m_factor = nullptr;
    QList<QPair<TokenLabel*, QString>> m_captions;
    TokenLabel* m_disclaimer = nullptr;
    QWidget* m_errorLine = nullptr;
    TokenLabel* m_errorText = nullptr;
    PlainButton* m_delete = nullptr;
    NerloButton* m_cancel = nullptr;
    NerloButton* m_save = nullptr;
    QPointer<ModalBackdrop> m_confirmBackdrop;
};

} // namespace Nerlo
