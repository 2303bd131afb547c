#pragma once

#include <QByteArray>
#include <QLoggingCategory>

namespace QuendrelKit {

// A log category whose name is known only at run time ("<bundle identifier>.Crash"). QLoggingCategory
// keeps a pointer to its name, so the bytes live beside it.
struct NamedLogger {
    explicit NamedLogger(QByteArray categoryName) : name(std::move(categoryName)), category(name.constData()) {}
    NamedLogger(const NamedLogger&) = delete;
    NamedLogger& operator=(const NamedLogger&) = delete;

    const QByteArray name;
    QLoggingCategory category;
};

} // namespace QuendrelKit
