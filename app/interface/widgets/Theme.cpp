/*
 * Maps each colour token to a fixed light and dark colour, builds the QPalette that stock widgets
 * draw from, and decides which appearance is in force. The user's preference wins. On "auto" the
 * theme follows the portal's colour scheme, which it reads once at construction and again on each
 * settingChanged for that namespace and key. Without a portal answer it falls back to the platform
 * palette's lightness captured at start. update() is the one place the appearance changes: it
 * re-applies the palettes only after install() has run, asks every widget to repaint, then emits
 * themeChanged. Type tokens are size and weight pairs turned into QFonts over one shared family
 * list.
 */
#include "Theme.h"

#include "NerloStyle.h"
#include "platform/core/DesktopSettingsPortal.h"

#include <QApplication>
#include <QToolTip>
#include <QWidget>

namespace Nerlo {

namespace {

// One row per token: the enumerator, the name tokenName returns, and its RGB for each appearance.
struct TokenColours {
    ColorToken token;
    const char* name;
    QRgb light;
    QRgb dark;
};

// Every text token reads at 4.5:1 or better on each of the four surfaces, TextInverse on Accent and
// Danger, and Accent on Background and Surface, in both appearances.
constexpr std::array<TokenColours, 15> table{{
    {ColorToken::Background, "Background", 0xF4F6F9, 0x0F141A},
    {ColorToken::Surface, "Surface", 0xFFFFFF, 0x171D25},
    {ColorToken::SurfaceElevated, "SurfaceElevated", 0xFBFCFE, 0x1F2631},
    {ColorToken::SurfaceMuted, "SurfaceMuted", 0xE9EDF2, 0x283140},
    {ColorToken::Outline, "Outline", 0xC9D1DC, 0x3B4656},
    {ColorToken::OutlineVariant, "OutlineVariant", 0xE0E5EC, 0x2A323E},
    {ColorToken::TextPrimary, "TextPrimary", 0x141C27, 0xEEF2F7},
    {ColorToken::TextSecondary, "TextSecondary", 0x465163, 0xBAC3CF},
    {ColorToken::TextTertiary, "TextTertiary", 0x5A6576, 0x9AA5B3},
    {ColorToken::TextInverse, "TextInverse", 0xFFFFFF, 0x0B1220},
    {ColorToken::Accent, "Accent", 0x0B62B8, 0x5AA9F5},
    {ColorToken::AccentStrong, "AccentStrong", 0x084B8E, 0x8CC4FA},
    {ColorToken::Success, "Success", 0x1B7A3A, 0x4CC27A},
    {ColorToken::Warning, "Warning", 0xA35400, 0xF0B44C},
    {ColorToken::Danger, "Danger", 0xC0271F, 0xF2766E},
}};

// Indexes the table by the enum's underlying value, so the rows must stay in ColorToken's order
// and the token must be one of its fifteen enumerators; for example, ColorToken::Accent is 10 and
// reads row 10.
const TokenColours& entry(ColorToken token) {
    return table[std::size_t(token)];
}

} // namespace

// initGlobal is constexpr, so these are constant-initialized and already hold their values when
// code in other files reads them during static initialization.
const NerloFont NerloFont::hero = NerloFont::initGlobal(64, QFont::Bold);
const NerloFont NerloFont::heroCompact = NerloFont::initGlobal(48, QFont::Bold);
const NerloFont NerloFont::title = NerloFont::initGlobal(28, QFont::DemiBold);
const NerloFont NerloFont::sectionTitle = NerloFont::initGlobal(20, QFont::DemiBold);
const NerloFont NerloFont::body = NerloFont::initGlobal(15, QFont::Normal);
const NerloFont NerloFont::bodyStrong = NerloFont::initGlobal(15, QFont::Medium);
const NerloFont NerloFont::label = NerloFont::initGlobal(13, QFont::Medium);
const NerloFont NerloFont::caption = NerloFont::initGlobal(12, QFont::Normal);
const NerloFont NerloFont::micro = NerloFont::initGlobal(11, QFont::Medium);
const NerloFont NerloFont::settingsGroupTitle = NerloFont::initGlobal(13, QFont::DemiBold);
const NerloFont NerloFont::settingsRowTitle = NerloFont::initGlobal(14, QFont::Normal);
const NerloFont NerloFont::settingsControl = NerloFont::initGlobal(13, QFont::Normal);
const NerloFont NerloFont::settingsControlEmphasis = NerloFont::initGlobal(13, QFont::Medium);

// Builds a new QFont on every call; setPixelSize means the size is in pixels, not points.
QFont NerloFont::font() const {
    QFont font;
    font.setFamilies(Theme::fontFamilies());
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QStringList Theme::fontFamilies() {
    // No rounded system face exists on Linux; one neutral sans with a Japanese fallback and colour emoji
    // (fonts-dejavu-core, fonts-noto-cjk, fonts-noto-color-emoji).
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Color Emoji")};
}

// The function-local static is initialized only on the first call. The dark guess needs the
// application palette, and qApp as parent ties the theme's lifetime to the application. For
// example, a window colour of lightness 40 (below 128 on the 0–255 scale) starts the theme dark.
Theme& Theme::shared() {
    static Theme* theme = [] {
        const bool dark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
        auto* made = new Theme(std::make_unique<DesktopSettingsPortal>(), dark, qApp);
        return made;
    }();
    return *theme;
}

// The appearance starts from platformIsDark, so it is defined before any portal answer arrives. A
// null portal leaves that guess in force for good. The change signal is connected before the read,
// so a change signalled while the read is pending is still seen.
Theme::Theme(std::unique_ptr<DesktopSettingsPortal> portal, bool platformIsDark, QObject* parent)
    : QObject(parent), m_portal(std::move(portal)), m_platformIsDark(platformIsDark),
      m_appearance(platformIsDark ? Appearance::dark : Appearance::light) {
    if (!m_portal)
        return;
    const QString nameSpace = DesktopSettingsPortal::appearanceNamespace;
    const QString key = DesktopSettingsPortal::colorSchemeKey;
    connect(m_portal.get(), &DesktopSettingsPortal::settingChanged, this,
            [this, nameSpace, key](const QString& changedNamespace, const QString& changedKey, const QVariant& value) {
                // Only the appearance namespace's colour-scheme key matters; both are captured by
                // value in the lambda.
                if (changedNamespace == nameSpace && changedKey == key)
                    onPortalScheme(portalColorScheme(value));
            });
    m_portal->read(nameSpace, key, [this](std::optional<QVariant> value) {
        // A failed read arrives as nullopt and clears the desktop choice, so "auto" falls back to
        // the platform guess.
        onPortalScheme(value ? portalColorScheme(*value) : std::nullopt);
    });
}

Theme::~Theme() = default;

QString Theme::tokenName(ColorToken token) {
    return QLatin1String(entry(token).name);
}

QColor Theme::color(ColorToken token, Appearance appearance) {
    return QColor::fromRgb(appearance == Appearance::dark ? entry(token).dark : entry(token).light);
}

QColor Theme::color(ColorToken token) {
    return color(token, shared().appearance());
}

// The opacity is clamped, so 1.5 gives an opaque colour and -0.2 a fully transparent one.
QColor Theme::color(ColorToken token, double opacity) {
    QColor colour = color(token);
    colour.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return colour;
}

// Fills the same roles for all three groups. The disabled group differs only in text
// (TextTertiary), highlight (SurfaceMuted) and highlighted text (TextSecondary). Shadow is the
// same translucent black in both appearances.
QPalette Theme::palette(Appearance a) {
    const auto c = [a](ColorToken token) { return color(token, a); };
    QPalette palette;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor text = disabled ? c(ColorToken::TextTertiary) : c(ColorToken::TextPrimary);
        palette.setColor(group, QPalette::Window, c(ColorToken::Background));
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, c(ColorToken::Background));
        palette.setColor(group, QPalette::AlternateBase, c(ColorToken::Surface));
        palette.setColor(group, QPalette::ToolTipBase, c(ColorToken::SurfaceElevated));
        palette.setColor(group, QPalette::ToolTipText, c(ColorToken::TextPrimary));
        palette.setColor(group, QPalette::PlaceholderText, c(ColorToken::TextTertiary));
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Button, c(ColorToken::SurfaceMuted));
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::BrightText, c(ColorToken::TextInverse));
        palette.setColor(group, QPalette::Light, c(ColorToken::SurfaceElevated));
        palette.setColor(group, QPalette::Midlight, c(ColorToken::OutlineVariant));
        palette.setColor(group, QPalette::Mid, c(ColorToken::Outline));
        palette.setColor(group, QPalette::Dark, c(ColorToken::Outline));
        palette.setColor(group, QPalette::Shadow, QColor(0, 0, 0, 90));
        palette.setColor(group, QPalette::Highlight, disabled ? c(ColorToken::SurfaceMuted) : c(ColorToken::Accent));
        palette.setColor(group, QPalette::HighlightedText,
                         disabled ? c(ColorToken::TextSecondary) : c(ColorToken::TextInverse));
        palette.setColor(group, QPalette::Link, c(ColorToken::Accent));
        palette.setColor(group, QPalette::LinkVisited, c(ColorToken::AccentStrong));
    }
    return palette;
}

// m_installed is what lets later update() calls re-apply the palettes. QApplication takes
// ownership of the style created here.
void Theme::install() {
    m_installed = true;
    QApplication::setStyle(new NerloStyle);
    QApplication::setPalette(palette(m_appearance));
    // Tooltips keep a palette of their own, which the application's does not reach.
    QToolTip::setPalette(palette(m_appearance));
    QApplication::setFont(NerloFont::body.font());
}

// The text is normalized first; update() then changes nothing unless the resulting appearance
// differs.
void Theme::setPreference(const QString& preference) {
    m_preference = preferenceInForce(preference);
    update();
}

// The comparison is case-sensitive, so "Dark" reads as "auto".
QString Theme::preferenceInForce(const QString& preference) {
    const bool known = preference == QLatin1String("light") || preference == QLatin1String("dark");
    return known ? preference : QStringLiteral("auto");
}

// A scheme that is neither dark nor light, or none at all, clears the desktop choice instead of
// keeping an older one.
void Theme::onPortalScheme(std::optional<PortalColorScheme> scheme) {
    if (scheme == PortalColorScheme::dark)
        m_desktopChoice = Appearance::dark;
    else if (scheme == PortalColorScheme::light)
        m_desktopChoice = Appearance::light;
    else
        m_desktopChoice.reset();
    update();
}

// Precedence: an explicit light or dark preference, then the portal's choice, then the platform
// guess. For example, with "auto", a dark portal scheme and a light platform palette, the result
// is dark.
void Theme::update() {
    Appearance next;
    if (m_preference == QLatin1String("light"))
        next = Appearance::light;
    else if (m_preference == QLatin1String("dark"))
        next = Appearance::dark;
    else
        next = m_desktopChoice.value_or(m_platformIsDark ? Appearance::dark : Appearance::light);
    // An unchanged appearance skips the palette updates, the repaint of every widget and the
    // signal.
    if (next == m_appearance)
        return;
    m_appearance = next;
    if (m_installed) {
        QApplication::setPalette(palette(m_appearance));
        QToolTip::setPalette(palette(m_appearance));
    }
    // Custom-painted widgets read their colours at paint time; make sure each one paints again.
    for (QWidget* widget : QApplication::allWidgets())
        widget->update();
    // Emitted only after the palettes are set and repaints are requested, so listeners already see
    // the new colours.
    Q_EMIT themeChanged(m_appearance);
}

} // namespace Nerlo

#include "moc_Theme.cpp"
