#pragma once

#include "Appearance.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPalette>
#include <array>
#include <memory>
#include <optional>

namespace Nerlo {

class DesktopSettingsPortal;
enum class PortalColorScheme;

// The fifteen colours every Nerlo view draws with. Widgets read them at paint time through Theme::color,
// so a switch between light and dark repaints the same widgets without rebuilding them.
enum class ColorToken {
    Background,
    Surface,
    SurfaceElevated,
    SurfaceMuted,
    Outline,
    OutlineVariant,
    TextPrimary,
    TextSecondary,
    TextTertiary,
    TextInverse,
    Accent,
    AccentStrong,
    Success,
    Warning,
    Danger,
};

// A type token: a size in logical pixels and a weight, in the theme's one family list. Linux offers no
// text-size scaling to follow, so the size is the size.
struct NerloFont {
    int pixelSize;
    QFont::Weight weight;

    static constexpr NerloFont initGlobal(int pixelSize, QFont::Weight weight) { return {pixelSize, weight}; }
    QFont font() const;

    static const NerloFont hero;
    static const NerloFont heroCompact;
    static const NerloFont title;
    static const NerloFont sectionTitle;
    static const NerloFont body;
    static const NerloFont bodyStrong;
    static const NerloFont label;
    static const NerloFont caption;
    static const NerloFont micro;

    // The settings form's own four.
    static const NerloFont settingsGroupTitle;
    static const NerloFont settingsRowTitle;
    static const NerloFont settingsControl;
    static const NerloFont settingsControlEmphasis;
};

// The application's appearance: the user's preference ("auto", "light", "dark"); "auto" follows the desktop
// portal's "color-scheme" live, and without an answer from it the lightness of the platform palette at start.
class Theme : public QObject {
    Q_OBJECT

public:
    // The process-wide theme over the session bus's portal; made on first use, after the QApplication.
    static Theme& shared();

    // A theme of its own (tests): `portal` may be null (no portal), `platformIsDark` stands for the palette.
    Theme(std::unique_ptr<DesktopSettingsPortal> portal, bool platformIsDark, QObject* parent = nullptr);
    ~Theme() override;

    static constexpr std::array<ColorToken, 15> allColorTokens{
        ColorToken::Background,   ColorToken::Surface,        ColorToken::SurfaceElevated, ColorToken::SurfaceMuted,
        ColorToken::Outline,      ColorToken::OutlineVariant, ColorToken::TextPrimary,     ColorToken::TextSecondary,
        ColorToken::TextTertiary, ColorToken::TextInverse,    ColorToken::Accent,          ColorToken::AccentStrong,
        ColorToken::Success,      ColorToken::Warning,        ColorToken::Danger};
    static QString tokenName(ColorToken token);
    static QColor color(ColorToken token, Appearance appearance);
    // In the shared theme's current appearance.
    static QColor color(ColorToken token);
    // A token at an opacity (0…1), e.g. TextPrimary at 8 % for a disabled fill.
    static QColor color(ColorToken token, double opacity);

    // The families of every type token: a Latin face, a Japanese one, then colour emoji.
    static QStringList fontFamilies();

    // Sets Nerlo's style and the application palette for the current appearance; call once at start, before
    // any window exists.
    void install();

    QString preference() const { return m_preference; }
    // "auto", "light" or "dark"; anything else reads as "auto".
    void setPreference(const QString& preference);
    // The preference a stored text puts in force: "light" or "dark" as they are, anything else "auto".
    static QString preferenceInForce(const QString& preference);
    Appearance appearance() const { return m_appearance; }

    // Stock widgets (menus, scroll bars, the text cursor) draw from this.
    static QPalette palette(Appearance appearance);

Q_SIGNALS:
    void themeChanged(Nerlo::Appearance appearance);

private:
    void onPortalScheme(std::optional<PortalColorScheme> scheme);
    void update();

    std::unique_ptr<DesktopSettingsPortal> m_portal;
    bool m_platformIsDark;
    std::optional<Appearance> m_desktopChoice;
    QString m_preference = QStringLiteral("auto");
    Appearance m_appearance;
    bool m_installed = false;
};

} // namespace Nerlo
