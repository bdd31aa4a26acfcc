#pragma once

#include "core/platform/failure.h"
#include "support/async.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

namespace carvela::test {

// A session key of the GUID form, as sign-in hands them out.
inline const QString kTestGuid = QStringLiteral("6f1c2b3a-0d4e-4f5a-9b8c-7d6e5f4a3b2c");

// The back office's answer to an action, with `inner` inside its <xml> element.
inline QByteArray soapAnswer(const QByteArray& inner) {
    return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
           "<MobResponse xmlns=\"https://ws.example/\"><MobResult><xml>" +
           inner + "</xml></MobResult></MobResponse></soap:Body></soap:Envelope>";
}

// The same for an action that went well: <Error>0</Error> before `inner`.
inline QByteArray soapSuccess(const QByteArray& inner) {
    return soapAnswer("<Error>0</Error>" + inner);
}

// A SOAP fault whose text is `text`.
inline QByteArray soapFault(const QByteArray& text) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
           "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>" +
           text + "</faultstring></soap:Fault></soap:Body></soap:Envelope>";
}

// The part of a posted envelope from the action to the end of the parameters.
inline QByteArray actionPart(const QByteArray& body) {
    const qsizetype from = body.indexOf("<Action>");
    return body.mid(from, body.indexOf("</xml>") - from);
}

// The message of the failure of kind F a task ends with, or "" when it succeeds.
template <typename F = Failure, typename T>
QString failureOf(QCoro::Task<T> task) {
    try {
        await(std::move(task));
    } catch (const F& failure) {
        return failure.message();
    }
    return QString();
}

}  // namespace carvela::test
