#pragma once

#include "app/interface/widgets/TokenLabel.h"

namespace Nerlo {

// A label showing the text of a string-table key, looked up again on every language change.
class KeyedLabel : public TokenLabel {
    Q_OBJECT

public:
    KeyedLabel(const QString& key, const NerloFont& font, ColorToken colour, QWidget* parent = nullptr);
    void setKey(const QString& key);
    QString key() const { return m_key; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QString m_key;
};

// The title and subtitle over the preferences and permission steps; the subtitle wraps.
class StepHeader : public QWidget {
    Q_OBJECT

public:
    StepHeader(const QString& titleKey, const QString& subtitleKey, QWidget* parent = nullptr);
};

} // namespace Nerlo
