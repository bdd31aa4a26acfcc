#pragma once

#include "core/backoffice/backoffice_context.h"
#include "core/backoffice/http_request.h"
#include "core/backoffice/session.h"
#include "core/backoffice/xml_document.h"
#include "core/profile/entity_profile.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <functional>
#include <memory>
#include <optional>

namespace carvela {

Q_DECLARE_LOGGING_CATEGORY(lcProfile)

// Reads the company record and sends change proposals, in the record's own
// envelope variant through the back office's one request path. It holds its
// HTTP client for as long as the page that made it (dispose() lets it go).
// Failures: EntityProfileFailure for the back office's refusals and for
// answers that carry no success; TimeoutFailure, ConnectionFailure or
// FormatFailure (an answer or a profile text that is not XML) otherwise. An
// error status, an unreadable answer, a lost answer or a time-out leave the
// outcome unknown (Failure::outcomeUnknown()): a proposal may have arrived.
class EntityProfileService {
public:
    // Without a client in the context, the platform's default one.
    explicit EntityProfileService(Session session, BackofficeContext context = {});
    virtual ~EntityProfileService();

    EntityProfileService(const EntityProfileService&) = delete;
    EntityProfileService& operator=(const EntityProfileService&) = delete;

    virtual QCoro::Task<EntityProfile> load();
    virtual QCoro::Task<void> save(ProfileElement proposal);

    // One exchange with the back office; the answer when it reports success.
    QCoro::Task<XmlDocument> request(QString action,
                                     std::optional<ProfileElement> profile = std::nullopt);

    // Lets the HTTP client go; a request in flight still ends normally.
    virtual void dispose();

    // The inner text, untrimmed, of the first element anywhere in the answer
    // whose local name is name; "" when there is none.
    static QString field(const XmlDocument& answer, QStringView name);

    // The record from a read answer (the profile document nested as text).
    // An address or contact whose Id came before is left out: the first stays.
    static EntityProfile readProfile(const XmlDocument& answer);

    // Success (nullopt) or the failure code of an answer with HTTP status 200.
    static std::optional<QString> answerFailure(const XmlDocument& answer, const QString& action,
                                                const QString& sessionKey);

    // The request body exactly as posted; timestamp in microseconds since 1970.
    static QByteArray envelope(const QString& action, const std::optional<ProfileElement>& profile,
                               const QString& sessionKey, qint64 timestamp);

    const Session& session() const { return m_session; }

private:
    Session m_session;
    BackofficeContext m_context;  // its client is let go by dispose()
};

}  // namespace carvela
