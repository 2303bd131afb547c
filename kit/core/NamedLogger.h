#pragma once

#include <QByteArray>
#include <QLoggingCategory>

namespace QuendrelKit {

// A log category whose name is known only at run time ("<bundle identifier>.Crash"). QLoggingCategory
// keeps a pointer to its name, so the bytes live beside it. Its debug lines are off unless a logging rule
// turns them on, as the kit's other categories' are.
struct NamedLogger {
    explicit NamedLogger(QByteArray categoryName)
        : name(std::move(categoryName)), category(name.constData(), QtInfoMsg) {}
    NamedLogger(const NamedLogger&) = delete;
    NamedLogger& operator=(const NamedLogger&) = delete;

    const QByteArray name;
    QLoggingCategory category;
};

} // namespace QuendrelKit
