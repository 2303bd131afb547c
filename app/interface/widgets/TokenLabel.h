#pragma once

#include "Theme.h"

#include <QLabel>

namespace Nerlo {

// A plain-text label drawn in a colour token, read at paint time like every other colour of the kit.
class TokenLabel : public QLabel {
    Q_OBJECT

public:
    TokenLabel(const NerloFont& font, ColorToken colour, QWidget* parent = nullptr);
    void setColorToken(ColorToken colour);
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorToken m_colour;
};

} // namespace Nerlo
