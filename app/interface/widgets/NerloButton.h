#pragma once

#include "Theme.h"

#include <QAbstractButton>

namespace Nerlo {

// The three button looks: a filled primary button (tinted `Accent`, or `Danger` for destructive actions),
// an outlined secondary button and a text link. The label is a string-table key, looked up again when the
// language changes. The hit area is the rounded rectangle; Space and Return press it.
class NerloButton : public QAbstractButton {
    Q_OBJECT

public:
    enum class Look { primary, secondary, link, plain };

    explicit NerloButton(Look look, QWidget* parent = nullptr);
    NerloButton(Look look, const QString& titleKey, QWidget* parent = nullptr);

    Look look() const { return m_look; }
    void setTitleKey(const QString& key);
    QString titleKey() const { return m_titleKey; }
    // Primary only: ColorToken::Accent (the default) or ColorToken::Danger.
    void setTint(ColorToken tint);
    void setFullWidth(bool fullWidth);
    // Link only: the size of this token is used, in regular weight.
    void setLinkFont(const NerloFont& font);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The narrowest the button may be drawn where a row is short of room: its label with less padding at
    // the sides. Layouts that know to give a button less than its size hint ask for this.
    int tightWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    QFont labelFont() const;
    QMargins padding() const;

    Look m_look;
    QString m_titleKey;
    ColorToken m_tint = ColorToken::Accent;
    bool m_fullWidth = false;
    NerloFont m_linkFont = NerloFont::body;
};

} // namespace Nerlo
