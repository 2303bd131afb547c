/*
 * Drives the start-failure window through its widgets, found by object name, to check what it
 * tells and how it behaves. It covers the sentence, title and place shown for each failure kind
 * and language, and that no label or button is cut whether the details are folded or not. It also
 * checks that Show Folder opens the nearest existing folder through the workspace it is given,
 * that the details fold and copy, the keyboard order and closing keys, and that every visible
 * control has an accessible name. The theme is installed once before any test, and init resets the
 * language to English before each one, so sizes come from the app's own style and no language
 * leaks between tests. The helpers below build a failure and measure what is cut.
 */
#include "GuiTestMain.h"
#include "RecordingWorkspace.h"
#include "app/interface/widgets/Theme.h"
#include "app/shell/core/StartFailureWindow.h"
#include "platform/core/LocalizedBundle.h"
#include "platform/core/PhraseBreaks.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Nerlo;
using Nerlo::Testing::RecordingWorkspace;

namespace {

// Returns null instead of failing when the child is missing, but warns with the type and object
// name first, so the QVERIFY that follows shows which widget was absent.
template <typename T> T* part(const QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QLatin1String(name));
    if (!found)
        qWarning("no %s named %s in the window", T::staticMetaObject.className(), name);
    return found;
}

// Reads the name a screen reader would get; an empty string when the widget has no accessibility
// interface, so the caller's emptiness check fails rather than dereferencing null.
QString accessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// The details text is fixed, so tests can compare the details label and the clipboard against
// storeFailure().details from a second call.
StartFailure storeFailure(StartFailure::Kind kind = StartFailure::Kind::damaged,
                          const QString& path = QStringLiteral("/home/ann/.local/share/Nerlo/Nerlo.sqlite")) {
    return {kind, path, QStringLiteral("file is not a database (Unable to execute statement, SQLite code 26)")};
}

// A text cut by its label: the wrapped text needs more height than the label was given.
QStringList clippedTexts(const QWidget& window) {
    QStringList clipped;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        // Hidden and empty labels are skipped; visibility is judged relative to the window, so it
        // does not depend on the window itself being shown yet.
        if (!label->isVisibleTo(&window) || label->text().isEmpty())
            continue;
        // heightForWidth at the label's current width gives the height its wrapped text needs. A
        // label that is 40 px tall but needs 58 px is reported as "name (40 of 58 px): text"; a
        // non-wrapping label counts when its preferred width exceeds its width.
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height() || (label->sizeHint().width() > label->width() && !label->wordWrap()))
            clipped << QStringLiteral("%1 (%2 of %3 px): %4")
                           .arg(label->objectName())
                           .arg(label->height())
                           .arg(needed)
                           .arg(label->text());
    }
    // Buttons do not wrap, so only a width below the size hint counts as cut.
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(&window) && button->width() < button->sizeHint().width())
            clipped << QStringLiteral("%1 (%2 of %3 px wide)")
                           .arg(button->objectName())
                           .arg(button->width())
                           .arg(button->sizeHint().width());
    }
    return clipped;
}

} // namespace

// Lets the failure kind travel as a QTest data column through addColumn and QFETCH.
Q_DECLARE_METATYPE(Nerlo::StartFailure::Kind)

class StartFailureWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before every test, ahead of any window, so the fonts and metrics behind the
    // clipping checks are the app's own.
    void initTestCase() { Theme::shared().install(); }

    // The language override is shared and several tests change it, so each test starts again from
    // English.
    void init() { LocalizedBundle::shared().setLanguageOverride(QStringLiteral("en")); }

    // Each kind of failure is told in a sentence of its own, in the user's language; the place of the file or
    // folder shows where there is one.
    void saysWhatIsWrongInTheUsersLanguage_data() {
        QTest::addColumn<StartFailure::Kind>("kind");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("caption");
        // Sentence and caption are read as UTF-8 for the curly apostrophes, Japanese and Turkish;
        // an empty caption marks a failure with no place, where the path label and Show Folder
        // button must not exist.
        const auto row = [](const char* name, StartFailure::Kind kind, const char* language, const char* sentence,
                            const char* caption) {
            QTest::newRow(name) << kind << QString::fromLatin1(language) << QString::fromUtf8(sentence)
                                << QString::fromUtf8(caption);
        };
        using Kind = StartFailure::Kind;
        row("damaged", Kind::damaged, "en", "is damaged", "File");
        row("newer version", Kind::newerVersion, "en", "newer version of Nerlo", "File");
        row("unreadable", Kind::unreadable, "en", "couldn’t read", "File");
        row("disk full", Kind::diskFull, "en", "disk is full", "File");
        row("no access", Kind::noAccess, "en", "isn’t allowed", "File");
        row("no data folder", Kind::noDataFolder, "en", "neither HOME nor XDG_DATA_HOME", "");
        row("another user's runtime folder", Kind::foreignRuntimeFolder, "en", "belongs to another user", "Folder");
        row("damaged, German", Kind::damaged, "de", "ist beschädigt", "Datei");
        row("newer version, Japanese", Kind::newerVersion, "ja", "新しいバージョン", "ファイル");
        row("disk full, French", Kind::diskFull, "fr", "disque est plein", "Fichier");
        row("no access, Spanish", Kind::noAccess, "es", "no tiene permiso", "Archivo");
        row("runtime folder, Turkish", Kind::foreignRuntimeFolder, "tr", "başka bir kullanıcıya ait", "Klasör");
    }

    void saysWhatIsWrongInTheUsersLanguage() {
        QFETCH(StartFailure::Kind, kind);
        QFETCH(QString, language);
        QFETCH(QString, sentence);
        QFETCH(QString, caption);
        LocalizedBundle::shared().setLanguageOverride(language);
        // noDataFolder has no place, so it gets an empty path; every other kind gets a fixed path
        // that can be compared exactly below.
        const QString path = kind == StartFailure::Kind::noDataFolder ? QString() : QStringLiteral("/run/a/b");
        StartFailureWindow window(storeFailure(kind, path));
        window.show();

        auto* message = part<QLabel>(window, "startFailure.message");
        QVERIFY(message);
        // The Japanese message marks where its lines may break; the reader's text carries no marks.
        QVERIFY2(withoutPhraseMarks(message->text()).contains(sentence), qPrintable(message->text()));
        QCOMPARE(QAccessible::queryAccessibleInterface(message)->text(QAccessible::Name),
                 withoutPhraseMarks(message->text()));
        auto* title = part<QLabel>(window, "startFailure.title");
        QVERIFY(title);
        QCOMPARE(title->text(), localizedString(QStringLiteral("store.open_failed.title")));
        // The window is announced by its visible title.
        QCOMPARE(window.accessibleName(), title->text());

        auto* shownPath = window.findChild<QLabel*>(QStringLiteral("startFailure.path"));
        auto* showFolder = window.findChild<QAbstractButton*>(QStringLiteral("startFailure.showFolder"));
        // The checks after this return only hold for kinds that show a place; here both controls
        // must be absent.
        if (caption.isEmpty()) {
            QVERIFY(!shownPath);
            QVERIFY(!showFolder);
            return;
        }
        QVERIFY(shownPath && showFolder);
        // The caption says, in the current language, whether the place is a file or a folder.
        QCOMPARE(part<QLabel>(window, "startFailure.placeCaption")->text(), caption);
        // Shown with break opportunities, named as it is.
        QCOMPARE(shownPath->text().remove(QChar(0x200B)), path);
        QCOMPARE(shownPath->accessibleDescription(), path);
    }

    // Nothing is cut off, in the languages that run longest and in the one that wraps differently, with the
    // details folded and unfolded.
    void noTextIsCut_data() {
        QTest::addColumn<QString>("language");
        // The same six languages feed everyControlIsNamedInEveryLanguage_data.
        for (const char* language : {"en", "de", "ja", "fr", "es", "tr"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }

    void noTextIsCut() {
        QFETCH(QString, language);
        LocalizedBundle::shared().setLanguageOverride(language);
        // noAccess with a lengthened path gives the message and the path label the most text to
        // wrap.
        StartFailure failure = storeFailure(StartFailure::Kind::noAccess);
        failure.path = QStringLiteral("/home/ann-marie-with-a-long-name/.local/share/Nerlo/Nerlo.sqlite");
        StartFailureWindow window(failure);
        window.show();
        // Sizes are read only once the window is exposed, after its first layout with real fonts.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY2(clippedTexts(window).isEmpty(), qPrintable(clippedTexts(window).join(QLatin1Char('\n'))));
        // Unfolding must make the window taller rather than squeeze the details in, and nothing
        // may be cut at the new size either.
        const int folded = window.height();
        window.setDetailsShown(true);
        QVERIFY(window.height() > folded);
        QVERIFY2(clippedTexts(window).isEmpty(), qPrintable(clippedTexts(window).join(QLatin1Char('\n'))));
    }

    // Unfolded before it first shows (a window opened with its details, as the first run opens it after a
    // failure it already told of): the window takes the height its texts need once they have their fonts.
    void noTextIsCutWhenOpenedUnfolded() {
        StartFailureWindow window(storeFailure());
        // Unfolded before the first show, so the window has to size itself for the details from
        // the start.
        window.setDetailsShown(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY2(clippedTexts(window).isEmpty(), qPrintable(clippedTexts(window).join(QLatin1Char('\n'))));
    }

    // "Show Folder" opens the folder that holds the file, or the closest one above it that is there.
    void showsTheFolderOfTheFile_data() {
        QTest::addColumn<QString>("inside");
        QTest::addColumn<QString>("shown");
        // The root holds Nerlo and runtime/studio.quendrel.Nerlo. A file in an existing folder
        // opens that folder. When both gone and gone/Nerlo are missing, the walk climbs to the
        // root, written as an empty shown. A folder opens its parent, not itself.
        QTest::newRow("a file in its folder") << QStringLiteral("Nerlo/Nerlo.sqlite") << QStringLiteral("Nerlo");
        QTest::newRow("a file whose folder is missing") << QStringLiteral("gone/Nerlo/Nerlo.sqlite") << QString();
        QTest::newRow("a folder") << QStringLiteral("runtime/studio.quendrel.Nerlo") << QStringLiteral("runtime");
    }

    void showsTheFolderOfTheFile() {
        QFETCH(QString, inside);
        QFETCH(QString, shown);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("Nerlo")));
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("runtime/studio.quendrel.Nerlo")));
        RecordingWorkspace workspace;
        StartFailureWindow window(storeFailure(StartFailure::Kind::damaged, root.filePath(inside)), workspace);
        window.show();
        auto* showFolder = part<QAbstractButton>(window, "startFailure.showFolder");
        QVERIFY(showFolder);
        showFolder->click();
        // An empty shown stands for the temporary root itself.
        const QString expected = shown.isEmpty() ? root.path() : root.filePath(shown);
        // The open request goes to the workspace handed to the window, whose opened list must hold
        // exactly one local-file URL for the expected folder.
        QCOMPARE(workspace.opened, QList<QUrl>{QUrl::fromLocalFile(expected)});
        // Showing the folder leaves the failure window open.
        QVERIFY(window.isVisible());
    }

    // The technical text is folded away at first; unfolded, Copy puts it on the clipboard as it stands.
    void theDetailsUnfoldAndCopy() {
        StartFailureWindow window(storeFailure());
        window.show();
        auto* toggle = part<QAbstractButton>(window, "startFailure.detailsToggle");
        auto* details = part<QLabel>(window, "startFailure.details");
        auto* copy = part<QAbstractButton>(window, "startFailure.copy");
        QVERIFY(toggle && details && copy);
        QVERIFY(!details->isVisible());
        QVERIFY(!copy->isVisible());
        // A real mouse click at the button's centre, not click(), so a mouse press's effect on
        // focus is exercised further down.
        QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
        QVERIFY(window.detailsShown());
        QVERIFY(details->isVisible());
        // The label may carry zero-width spaces for wrapping; stripped, it equals the failure's
        // details, while the clipboard must get the text without any.
        QCOMPARE(details->text().remove(QChar(0x200B)), storeFailure().details);
        // Cleared first, so leftover clipboard text equal to the details cannot pass the check.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(copy, Qt::LeftButton, {}, copy->rect().center());
        QCOMPARE(QGuiApplication::clipboard()->text(), storeFailure().details);
        // The English label, because init set the override to English.
        QCOMPARE(copy->text(), QStringLiteral("Copied"));
        // A click leaves no focus ring behind.
        QVERIFY(!toggle->hasFocus());
        QVERIFY(!copy->hasFocus());
        // A second click folds the details away again.
        QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
        QVERIFY(!details->isVisible());
    }

    // No control shows a ring until the keyboard moves to it; Tab then walks the controls in reading order.
    void theKeyboardWalksTheControlsInOrder() {
        StartFailureWindow window(storeFailure());
        // Unfolded, so Copy is visible and takes part in the Tab order.
        window.setDetailsShown(true);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Right after activation no button holds focus, so none shows a ring.
        QVERIFY(!qobject_cast<QAbstractButton*>(QApplication::focusWidget()));
        QStringList order;
        // Four Tab presses from the starting focus must reach the four controls in reading order.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(order,
                 QStringList({QStringLiteral("startFailure.showFolder"), QStringLiteral("startFailure.detailsToggle"),
                              QStringLiteral("startFailure.copy"), QStringLiteral("startFailure.quit")}));
    }

    // Return and Escape close the window as Quit and the title bar's button do; Return on a focused button
    // presses that button instead.
    void returnAndEscapeClose_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        // Enter is the keypad key, checked apart from Return.
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }

    void returnAndEscapeClose() {
        QFETCH(int, key);
        StartFailureWindow window(storeFailure());
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Closing is detected by the dialog's finished signal, not only by the window hiding.
        QSignalSpy finished(&window, &QDialog::finished);
        QTest::keyClick(&window, Qt::Key(key));
        // Polled, since the close may be delivered after the key event returns.
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(!window.isVisible());
    }

    void returnOnAFocusedButtonPressesIt() {
        RecordingWorkspace workspace;
        StartFailureWindow window(storeFailure(), workspace);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy finished(&window, &QDialog::finished);
        auto* showFolder = part<QAbstractButton>(window, "startFailure.showFolder");
        QVERIFY(showFolder);
        // Focus given as the keyboard would give it, so Return goes to this button rather than to
        // the window.
        showFolder->setFocus(Qt::TabFocusReason);
        QTest::keyClick(showFolder, Qt::Key_Return);
        QTRY_COMPARE(workspace.opened.size(), 1);
        // One folder opened and no finished signal: Return pressed the button and did not close
        // the window.
        QCOMPARE(finished.size(), 0);
    }

    // Every control is named for a screen reader, and no text is a string-table key that no language holds.
    void everyControlIsNamedInEveryLanguage_data() { noTextIsCut_data(); }

    void everyControlIsNamedInEveryLanguage() {
        QFETCH(QString, language);
        LocalizedBundle::shared().setLanguageOverride(language);
        StartFailureWindow window(storeFailure());
        // Unfolded, so the details label and Copy are among the controls checked.
        window.setDetailsShown(true);
        window.show();
        QStringList texts;
        for (QWidget* control : window.findChildren<QWidget*>()) {
            // A control is any widget that takes focus, plus every label; hidden widgets are
            // skipped.
            const bool isControl = control->focusPolicy() != Qt::NoFocus || qobject_cast<QLabel*>(control);
            if (!control->isVisible() || !isControl)
                continue;
            QVERIFY2(!accessibleName(control).isEmpty(), qPrintable(control->objectName()));
            texts << accessibleName(control) << control->accessibleDescription();
            if (auto* label = qobject_cast<QLabel*>(control))
                texts << label->text();
            if (auto* button = qobject_cast<QAbstractButton*>(control))
                texts << button->text();
        }
        // Any text that still holds the string-table prefix is a key that was shown because no
        // translation was found for it.
        for (const QString& text : texts)
            QVERIFY2(!text.contains(QLatin1String("store.open_failed")), qPrintable(text));
    }
};

NERLO_TEST_GUI_MAIN(StartFailureWindowTest)
#include "tst_startfailurewindow.moc"
