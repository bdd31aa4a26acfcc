#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace carvela {

// Every failure of the app is an exception that carries the text to report.
// The subclasses let callers tell the kinds apart without parsing messages.
class Failure : public std::exception {
public:
    explicit Failure(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// Input that does not have the expected form (an address, an amount, an answer).
class FormatFailure : public Failure {
public:
    using Failure::Failure;
};

// An operation asked at the wrong moment or with a facility that is not there.
class StateFailure : public Failure {
public:
    using Failure::Failure;
};

// An answer larger than the app accepts; the transfer was stopped.
class AnswerTooLargeFailure : public FormatFailure {
public:
    using FormatFailure::FormatFailure;
};

// The back office answered with a failure (fault, status, Error element).
class ServiceFailure : public Failure {
public:
    using Failure::Failure;
};

// No complete answer within the time limit.
class TimeoutFailure : public Failure {
public:
    using Failure::Failure;
};

// The HTTP client could not reach the peer (refused, name, TLS); carries its own code.
class ConnectionFailure : public Failure {
public:
    ConnectionFailure(QString message, int networkError)
        : Failure(std::move(message)), m_networkError(networkError) {}
    int networkError() const noexcept { return m_networkError; }

private:
    int m_networkError;
};

}  // namespace carvela
