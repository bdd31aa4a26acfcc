#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace carvela {

// Whether a failed request may still have been carried out by its peer.
// Known: nothing left, or the peer said no (a fault, an Error text). Unknown:
// the request had left and its answer was lost, cut short, unreadable or
// late, so the peer may have acted on it. A change whose outcome is unknown
// must not be offered again as if nothing had happened.
enum class Outcome { Known, Unknown };

// Every failure of the app is an exception that carries the text to report.
// The subclasses let callers tell the kinds apart without parsing messages.
class Failure : public std::exception {
public:
    explicit Failure(QString message, Outcome outcome = Outcome::Known)
        : m_message(std::move(message)), m_utf8(m_message.toUtf8()), m_outcome(outcome) {}
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }
    Outcome outcome() const noexcept { return m_outcome; }
    bool outcomeUnknown() const noexcept { return m_outcome == Outcome::Unknown; }

private:
    QString m_message;
    QByteArray m_utf8;
    Outcome m_outcome;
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

// No complete answer within the time limit; its outcome is always unknown.
class TimeoutFailure : public Failure {
public:
    explicit TimeoutFailure(QString message) : Failure(std::move(message), Outcome::Unknown) {}
};

// The HTTP client could not reach the peer (refused, name, TLS), or lost the
// connection; carries its own code. Unknown once the request had left.
class ConnectionFailure : public Failure {
public:
    ConnectionFailure(QString message, int networkError, Outcome outcome = Outcome::Known)
        : Failure(std::move(message), outcome), m_networkError(networkError) {}
    int networkError() const noexcept { return m_networkError; }

private:
    int m_networkError;
};

// The proxy between the app and its peer failed the request. Apart from a
// connection lost mid-answer, nothing reached the peer: the outcome is known.
class ProxyFailure : public ConnectionFailure {
public:
    enum class Problem {
        Refused,      // nothing listens at the proxy's address
        Unreachable,  // its name is unknown, or it did not answer or hung up
        Login,        // it asked for a user and password that were not given
        BadGateway,   // it could not reach the peer itself (502 and the like)
    };
    ProxyFailure(Problem problem, QString message, int networkError,
                 Outcome outcome = Outcome::Known)
        : ConnectionFailure(std::move(message), networkError, outcome), m_problem(problem) {}
    Problem problem() const noexcept { return m_problem; }

private:
    Problem m_problem;
};

}  // namespace carvela
