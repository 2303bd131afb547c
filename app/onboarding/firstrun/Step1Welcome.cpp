/*
 * Builds the static welcome page: the logo with a faint drop shadow, a title and a wrapped
 * tagline, stacked in one column. Equal stretches above and below hold the block in the vertical
 * middle of the step. The page reads no model and has no signals.
 */
#include "Step1Welcome.h"

#include "KeyedLabel.h"
#include "app/interface/widgets/BrandLogo.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Nerlo {

namespace {
constexpr int taglineWidth = 320;
}

Step1Welcome::Step1Welcome(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("onboarding.step.welcome"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* logo = new BrandLogo(96, this);
    auto* shadow = new QGraphicsDropShadowEffect(logo);
    // A faint black shadow that sits slightly below the glyph.
    shadow->setColor(QColor(0, 0, 0, 31));
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 2);
    logo->setGraphicsEffect(shadow);

    auto* title =
        new KeyedLabel(QStringLiteral("onboarding.welcome.title"), NerloFont::title, ColorToken::TextPrimary, this);
    title->setObjectName(QStringLiteral("onboarding.welcome.title"));
    title->setAlignment(Qt::AlignHCenter);

    auto* tagline =
        new KeyedLabel(QStringLiteral("onboarding.welcome.tagline"), NerloFont::body, ColorToken::TextSecondary, this);
    tagline->setObjectName(QStringLiteral("onboarding.welcome.tagline"));
    tagline->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    tagline->setWordWrap(true);
    // A fixed width makes the tagline wrap at 320 no matter how wide the page is.
    tagline->setFixedWidth(taglineWidth);

    // Matched by the stretch at the end, so any leftover height is split equally above and below.
    layout->addStretch(1);
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    // Centred by stretches, not by an alignment, so the layout gives the wrapped text its full height.
    auto* taglineRow = new QHBoxLayout;
    taglineRow->addStretch(1);
    taglineRow->addWidget(tagline);
    taglineRow->addStretch(1);
    layout->addLayout(taglineRow);
    layout->addStretch(1);
}

} // namespace Nerlo

#include "moc_Step1Welcome.cpp"
