#pragma once

#include "core/backoffice/client_service.h"
#include "core/backoffice/session.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

namespace carvela {

class AppFormats;

// A price agreed between the carrier and the customer; every text is ""
// when its answer element is absent. Fields are named after those elements.
struct CombinedPrice {
    QString Combinado;
    QString Cidade_Origem;
    QString Cidade_Destino;
    QString Tipo_Carga_Descricao;
    QString price;  // Preco, formatted for display by TransportService::money
    QString Quantidade;
    QString Nome_Origem;
    QString Nome_Destino;
    QString Pais_Origem;
    QString Pais_Destino;

    bool operator==(const CombinedPrice&) const = default;
};

class TransportService {
public:
    // Signs in; a proxy login declined before may be asked for again.
    static QCoro::Task<Session> login(QString email, QString password,
                                      BackofficeContext context = {});

    // The combined prices of the Session's customer, in answer order; in the
    // Session's language, else the one kept in the settings.
    static QCoro::Task<QList<CombinedPrice>> combined(Session session,
                                                      BackofficeContext context = {});

    // A money text as euros in the language; "" for a blank or malformed text.
    static QString money(const QString& text, const QString& language);
    // The same with the language's formats made once, for a whole answer.
    static QString money(const QString& text, const AppFormats& formats);
};

}  // namespace carvela
