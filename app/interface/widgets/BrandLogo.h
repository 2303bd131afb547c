#pragma once

#include <QWidget>

namespace Nerlo {

// Nerlo's glyph at a height; assistive technology reads "Nerlo" in every language.
class BrandLogo : public QWidget {
    Q_OBJECT

public:
    explicit BrandLogo(int size, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_size;
};

} // namespace Nerlo
