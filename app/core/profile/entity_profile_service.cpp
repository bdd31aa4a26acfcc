#include "core/profile/entity_profile_service.h"

#include "carvela/build_settings.h"
#include "core/backoffice/session_view.h"
#include "core/backoffice/soap_client.h"
#include "core/backoffice/soap_verdict.h"

#include <QSet>

namespace carvela {

Q_LOGGING_CATEGORY(lcProfile, "carvela.core.profile")

namespace {

// Chosen by the end of the action's name: "Trans.Profile.Read" gives loadError,
// "Trans.Profile.Save" gives saveError. A new reading action must also end in "Read" to get the
// right text.
EntityProfileFailure failureFor(const QString& action, Outcome outcome = Outcome::Known) {
    return EntityProfileFailure(
        QString::fromLatin1(action.endsWith(QLatin1String("Read")) ? profile_code::loadError
                                                                   : profile_code::saveError),
        outcome);
}

// The record's job: its identifier, the action and the proposal, every
// character past ASCII as a decimal reference, on the envelope's second line.
SoapJob profileJob(const QString& action, const std::optional<ProfileElement>& profile,
                   const QString& sessionKey, qint64 timestamp) {
    SoapJob job;
    job.action = action;
    job.session = sessionKey;
    job.comId = QStringLiteral("profile-") + QString::number(timestamp);
    job.elements = profile ? profile->toXml() : QString();
    job.layout = EnvelopeLayout::Compact;
    job.asciiOnly = true;
    return job;
}

// The record's reading: an error status first, the first fault untrimmed.
SoapReading profileReading(const QString& sessionKey) {
    SoapReading reading;
    reading.sessionKey = sessionKey;
    reading.statusFirst = true;
    reading.firstFault = true;
    return reading;
}

// The failure code of a verdict on a readable answer; nullopt for success.
std::optional<QString> failureCode(const SoapVerdict& verdict, const QString& action) {
    const QString fallback = failureFor(action).code();
    switch (verdict.kind) {
        case SoapVerdict::Kind::Fault:
            return QString::fromLatin1(profile_code::saveError);
        case SoapVerdict::Kind::Refused:
            return profileFailureCode(verdict.text).value_or(fallback);
        case SoapVerdict::Kind::Accepted:
            // Success is said by an Error of "0", never by silence.
            return verdict.zeroSeen ? std::nullopt : std::optional<QString>(fallback);
        default:
            return fallback;
    }
}

}  // namespace

EntityProfileService::EntityProfileService(Session session, BackofficeContext context)
    : m_session(std::move(session)), m_context(std::move(context)) {
    m_context.client = m_context.httpClient();
}

EntityProfileService::~EntityProfileService() = default;

void EntityProfileService::dispose() {
    m_context.client.reset();
}

// A missing element and an empty one both give an empty text, so callers cannot tell them apart.
QString EntityProfileService::field(const XmlDocument& answer, QStringView name) {
    const auto nodes = answer.elements(name);
    return nodes.isEmpty() ? QString() : answer.innerText(nodes.first());
}

QByteArray EntityProfileService::envelope(const QString& action,
                                          const std::optional<ProfileElement>& profile,
                                          const QString& sessionKey, qint64 timestamp) {
    return CustomerSoap::envelope(profileJob(action, profile, sessionKey, timestamp));
}

std::optional<QString> EntityProfileService::answerFailure(const XmlDocument& answer,
                                                           const QString& action,
                                                           const QString& sessionKey) {
    return failureCode(soapVerdict(200, answer, profileReading(sessionKey)), action);
}

QCoro::Task<XmlDocument> EntityProfileService::request(QString action,
                                                       std::optional<ProfileElement> profile) {
    // Everything is taken before the first suspension: the page, and with it
    // this service, may be gone by the time the answer comes.
    const BackofficeContext context = m_context;
    if (!context.client) {
        throw StateFailure(QStringLiteral("The profile service has been disposed."));
    }
    const QString sessionKey = SessionView::of(m_session).sessionKey;
    auto posting =
        CustomerSoap(context).post(profileJob(action, profile, sessionKey, context.now()));
    const HttpAnswer answer = co_await std::move(posting);

    // An error status without a fault, or an answer that cannot be read,
    // does not say whether the back office acted: the outcome is unknown.
    SoapVerdict verdict = readSoapAnswer(answer, profileReading(sessionKey));
    if (verdict.kind == SoapVerdict::Kind::Status) {
        qCWarning(lcProfile) << action << "answered with HTTP status" << verdict.status;
        throw failureFor(action, verdict.outcome);
    }
    if (verdict.kind == SoapVerdict::Kind::Unreadable) {
        throw FormatFailure(QStringLiteral("O serviço não devolveu uma resposta válida."),
                            Outcome::Unknown);
    }
    if (const auto code = failureCode(verdict, action)) {
        throw EntityProfileFailure(*code);
    }
    co_return *std::move(verdict.document);
}

// Draws on two documents: the name and CanEdit come from the answer itself, while RequestOnly,
// Pending, the addresses and the contacts come from the XML text inside its Profile element.
EntityProfile EntityProfileService::readProfile(const XmlDocument& answer) {
    const QString text = field(answer, u"Profile");
    if (text.isEmpty()) {
        throw EntityProfileFailure(QString::fromLatin1(profile_code::loadError));
    }
    // The nested document is read like every answer: the same strict reader.
    const std::optional<XmlDocument> document = XmlDocument::parse(text);
    if (!document) {
        throw FormatFailure(QStringLiteral("O perfil devolvido não é um documento XML válido."));
    }
    const XmlDocument& inner = *document;
    const auto root = inner.root();

    EntityProfile profile;
    profile.name = field(answer, u"Name");
    // Both flags are needed: CanEdit "1" with RequestOnly "0" leaves the record read-only.
    profile.editable = profileFlag(field(answer, u"CanEdit")) &&
                       profileFlag(profileValue(inner, root, u"RequestOnly"));
    profile.pending = profileFlag(profileValue(inner, root, u"Pending"));
    bool addressesSeen = false;
    bool contactsSeen = false;
    // A later item with an Id already read is the same item sent twice: the
    // first stays. Items without an Id are all kept (the page keys them by place).
    QSet<QString> addressIds;
    QSet<QString> contactIds;
    // The two lists may come in either order. Only the first of each is read, and elements with
    // other names are skipped.
    for (const auto child : inner.childElements(root)) {
        const QString& name = inner.name(child);
        if (name == QLatin1String("Addresses") && !addressesSeen) {
            addressesSeen = true;
            for (const auto address : inner.childElements(child)) {
                if (inner.name(address) != QLatin1String("Address")) {
                    continue;
                }
                EntityAddress read = readAddress(inner, address);
                // The Id is tested for being empty first, so the empty Ids that also land in the
                // set never cause an item to be dropped.
                if (!read.id.isEmpty() && addressIds.contains(read.id)) {
                    qCWarning(lcProfile) << "a second address with one Id is left out";
                    continue;
                }
                addressIds.insert(read.id);
                profile.addresses.append(std::move(read));
            }
        } else if (name == QLatin1String("Contacts") && !contactsSeen) {
            contactsSeen = true;
            for (const auto contact : inner.childElements(child)) {
                if (inner.name(contact) != QLatin1String("Contact")) {
                    continue;
                }
                EntityContact read = readContact(inner, contact);
                if (!read.id.isEmpty() && contactIds.contains(read.id)) {
                    qCWarning(lcProfile) << "a second contact with one Id is left out";
                    continue;
                }
                contactIds.insert(read.id);
                profile.contacts.append(std::move(read));
            }
        }
    }
    return profile;
}

// After the wait only the answer is used, since readProfile needs nothing from the service.
QCoro::Task<EntityProfile> EntityProfileService::load() {
    const XmlDocument answer = co_await request(QStringLiteral("Trans.Profile.Read"));
    co_return readProfile(answer);
}

// The answer's content is dropped: returning without an exception is the sign that the proposal
// was accepted for processing.
QCoro::Task<void> EntityProfileService::save(ProfileElement proposal) {
    co_await request(QStringLiteral("Trans.Profile.Save"), std::move(proposal));
}

}  // namespace carvela
