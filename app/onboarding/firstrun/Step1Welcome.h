#pragma once

#include <QWidget>

namespace Nerlo {

// The first step: the brand glyph, a title and a tagline, in the vertical middle of the page.
class Step1Welcome : public QWidget {
    Q_OBJECT

public:
    explicit Step1Welcome(QWidget* parent = nullptr);
};

} // namespace Nerlo
