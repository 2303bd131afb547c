// Prints this machine's install identifier for the test application, as a second process would see it.
#include "kit/core/InstallID.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString id = QuendrelKit::InstallID::value(QStringLiteral("studio.quendrel.NerloTest"));
    std::fputs(qPrintable(id + u'\n'), stdout);
    return 0;
}
