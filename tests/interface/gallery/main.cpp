// The interface kit's gallery: nerlo_gallery [--appearance light|dark] [--language en|tr|de|es|fr|ja]
// [--screenshot file.png]. With --screenshot it renders itself into the file and quits.
#include "GalleryWindow.h"
#include "app/interface/widgets/Theme.h"
#include "platform/core/LocalizedBundle.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    // The default value is "auto". The value is always passed to the theme, so running without
    // --appearance sets the preference to "auto".
    const QCommandLineOption appearance(QStringLiteral("appearance"), QStringLiteral("light or dark"),
                                        QStringLiteral("appearance"), QStringLiteral("auto"));
    const QCommandLineOption language(QStringLiteral("language"), QStringLiteral("interface language"),
                                      QStringLiteral("code"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"), QStringLiteral("write a PNG and quit"),
                                        QStringLiteral("file"));
    parser.addOptions({appearance, language, screenshot});
    parser.addHelpOption();
    parser.process(app);

    // The language override is set only when --language is given. Otherwise the bundle keeps its
    // own current language.
    if (parser.isSet(language))
        Nerlo::LocalizedBundle::shared().setLanguageOverride(parser.value(language));
    // The preference is set and the theme installed before the window is built.
    Nerlo::Theme::shared().setPreference(parser.value(appearance));
    Nerlo::Theme::shared().install();

    Nerlo::Gallery::GalleryWindow window;
    // The window's locale follows the bundle's language. Widgets take their locale from the
    // window, so number separators match the interface language.
    window.setLocale(QLocale(Nerlo::LocalizedBundle::shared().currentLanguage()));
    // The width is fixed at 1120 px, and the height comes from the built layout's size hint.
    window.resize(1120, window.sizeHint().height());
    window.show();
    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        // The grab happens 300 ms after the event loop starts, then the app quits whether or not
        // the save succeeded. Capturing `window` by reference is sound because it lives until
        // app.exec() returns.
        QTimer::singleShot(300, &window, [&window, file] {
            window.grab().save(file);
            QApplication::quit();
        });
    }
    return app.exec();
}
