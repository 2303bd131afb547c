// Links only the shared library, as the widget does, and prints the container folder it resolves for the
// app group given as the only argument.
#include "app/services/shared/SharedContainer.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    Nerlo::setBundleAppGroup(QString::fromLocal8Bit(argv[1]));
    const auto container = Nerlo::sharedContainerPath();
    if (!container)
        return 1;
    std::printf("%s\n", qPrintable(*container));
    return 0;
}
