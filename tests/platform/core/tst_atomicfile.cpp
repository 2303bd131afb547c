/*
 * Tests AtomicFile's write and readRegular. A write replaces the file as a whole and leaves no
 * second file in the folder. A fault injected at one step keeps the old content and is reported as
 * writeFailed, with text naming the step and the system error. readRegular refuses anything that
 * is not a regular file within the size limit and reports which refusal it was through
 * FileFailure's code.
 */
#include "TestMain.h"
#include "platform/core/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using namespace Nerlo;

namespace {

// Runs a read the caller expects to fail and returns the FileFailure's code. If the read succeeds,
// qFatal ends the whole run, so no value is ever made up.
FileError readError(const QString& path, qint64 maxSize = 1024) {
    try {
        AtomicFile::readRegular(path, maxSize);
    } catch (const FileFailure& failure) {
        return failure.code();
    }
    qFatal("no failure reading %s", qPrintable(path));
}

} // namespace

class AtomicFileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writeReplacesAndLeavesNoTemporaryFile() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("widget-snapshot.json"));
        AtomicFile::write(path, "first");
        AtomicFile::write(path, "second, longer");
        QCOMPARE(AtomicFile::readRegular(path, 1024), QByteArray("second, longer"));
        // QDir::Hidden is included so that a leftover dot-named file would also be listed; a
        // single entry shows the replacement left nothing behind.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("widget-snapshot.json")});
    }

    // Each row gives the step to fail, the errno to fail it with, and how the reported text must
    // start.
    void failedWriteKeepsTheOldFile_data() {
        QTest::addColumn<AtomicFile::Step>("step");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reported");
        QTest::newRow("disk full while writing") << AtomicFile::Step::write << ENOSPC << "Cannot write";
        QTest::newRow("fsync fails") << AtomicFile::Step::fsync << EIO << "Cannot flush";
    }

    void failedWriteKeepsTheOldFile() {
        QFETCH(AtomicFile::Step, step);
        QFETCH(int, error);
        QFETCH(QString, reported);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("state.json"));
        AtomicFile::write(path, "old");
        // Arms a fault for the next write only; the write after the checks succeeds with no fault.
        AtomicFile::failNext(step, error);
        try {
            AtomicFile::write(path, "new");
            QFAIL("the failed write was reported as done");
        } catch (const FileFailure& failure) {
            QCOMPARE(failure.code(), FileError::writeFailed);
            QVERIFY2(failure.text().startsWith(reported), qPrintable(failure.text()));
            // For the ENOSPC row the text must start with "Cannot write" and end with the system's
            // own strerror wording for ENOSPC.
            QVERIFY2(failure.text().endsWith(QString::fromLocal8Bit(std::strerror(error))), qPrintable(failure.text()));
        }
        QCOMPARE(AtomicFile::readRegular(path, 1024), QByteArray("old"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("state.json")});
        // The fault was for one write only.
        AtomicFile::write(path, "new");
        QCOMPARE(AtomicFile::readRegular(path, 1024), QByteArray("new"));
    }

    // A parent folder that does not exist gets the same writeFailed code as an injected fault.
    void writeIntoAMissingFolderFails() {
        QTemporaryDir folder;
        try {
            AtomicFile::write(folder.filePath(QStringLiteral("missing/state.json")), "x");
            QFAIL("no failure");
        } catch (const FileFailure& failure) {
            QCOMPARE(failure.code(), FileError::writeFailed);
        }
    }

    void readRefusesWhatIsNotASmallRegularFile() {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("data.json"));
        AtomicFile::write(file, QByteArray(100, 'x'));
        // The limit is inclusive: 100 bytes read with a limit of 100, and the same file with 99
        // gives tooLarge.
        QCOMPARE(AtomicFile::readRegular(file, 100).size(), 100);
        QCOMPARE(readError(file, 99), FileError::tooLarge);
        QCOMPARE(readError(folder.filePath(QStringLiteral("absent.json"))), FileError::notFound);

        const QString link = folder.filePath(QStringLiteral("link.json"));
        // A link to a valid regular file is still refused as notRegular, so the link is not
        // followed.
        QVERIFY(QFile::link(file, link));
        QCOMPARE(readError(link), FileError::notRegular);

        const QString fifo = folder.filePath(QStringLiteral("fifo.json"));
        // A FIFO is refused as notRegular, and so is the folder itself below.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QCOMPARE(readError(fifo), FileError::notRegular);

        QCOMPARE(readError(folder.path()), FileError::notRegular);
    }
};

NERLO_TEST_MAIN(AtomicFileTest)
#include "tst_atomicfile.moc"
