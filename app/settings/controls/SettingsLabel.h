#pragma once

#include "app/interface/widgets/TokenLabel.h"

namespace Nerlo {

// A label showing a string-table key, looked up again when the language changes.
class SettingsLabel : public TokenLabel {
    Q_OBJECT

public:
    SettingsLabel(const QString& key, const NerloFont& font, ColorToken colour, QWidget* parent = nullptr);

    QString key() const { return m_key; }
    void setKey(const QString& key);
    // Lays out at its full height and wraps in its width, so a long text is never cut off.
    void setWrapping();

protected:
    void changeEvent(QEvent* event) override;

private:
    QString m_key;
};

} // namespace Nerlo
