#pragma once

#include <QException>
#include <QString>

namespace Nerlo {

// The one error carrier: a failure is thrown, and a QFuture carries it across threads to the
// continuation that handles it. Every failure has a text for the log; coded failures add a small error
// enumeration (HydrationLogError, PresetError, ...) so callers can tell the cases apart.
class Failure : public QException {
public:
    explicit Failure(QString text) : m_text(std::move(text)), m_utf8(m_text.toUtf8()) {}

    const QString& text() const { return m_text; }
    const char* what() const noexcept override { return m_utf8.constData(); }
    void raise() const override { throw *this; }
    Failure* clone() const override { return new Failure(*this); }

private:
    QString m_text;
    QByteArray m_utf8;
};

template <typename Code> class CodedFailure : public Failure {
public:
    CodedFailure(Code code, QString text) : Failure(std::move(text)), m_code(code) {}

    Code code() const { return m_code; }
    void raise() const override { throw *this; }
    CodedFailure* clone() const override { return new CodedFailure(*this); }

private:
    Code m_code;
};

// A stored or received document that is not what its reader accepts.
class DecodingFailure : public Failure {
public:
    using Failure::Failure;
    void raise() const override { throw *this; }
    DecodingFailure* clone() const override { return new DecodingFailure(*this); }
};

} // namespace Nerlo
