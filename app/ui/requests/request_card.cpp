/*
 * Lays out one request from its row, top to bottom, and ends with a RequestActionsBar that gets
 * the same row and the caller's handlers. Everything is built in the constructor and the row is
 * not kept, so a changed row or busy state needs a new card. The widgets belong to the card, and
 * the nested layouts to the column once they are added.
 */
#include "ui/requests/request_card.h"

#include "core/i18n/app_formats.h"
#include "core/i18n/client_texts.h"
#include "core/requests/request_list.h"
#include "ui/kit/country_label.h"
#include "ui/kit/icons.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/theme.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace carvela {

RequestCard::RequestCard(const Row& row, bool drafts, const QString& language, bool busy,
                         RequestActionsBar::Handlers handlers, QWidget* parent)
    : QFrame(parent) {
    const ClientTexts client(language);
    const RequestTexts request = client.request();
    setObjectName(QStringLiteral("request-card"));
    paintCard(this, {"surface", "cardBorder", 10});
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(4);

    auto* title = new QHBoxLayout;
    auto* number = new PlainLabel(QStringLiteral("#") + row.value(QStringLiteral("Pedido")), this);
    // The size is relative to the label's own font: 10 points become 13.
    QFont large = number->font();
    large.setPointSizeF(large.pointSizeF() * 1.3);
    large.setWeight(QFont::ExtraBold);
    number->setFont(large);
    auto* chip = new PlainLabel(requestStatus(row, client), this);
    chip->setObjectName(QStringLiteral("request-status"));
    paintCard(chip, {"tableHeading", nullptr, 10});
    paintText(chip, "primary");
    chip->setContentsMargins(10, 2, 10, 2);
    title->addWidget(number);
    title->addStretch();
    title->addWidget(chip);
    column->addLayout(title);

    QFont bold = font();
    bold.setBold(true);
    // A draft shows its names only, joined in one label that can wrap; otherwise each end has its
    // own CountryLabel, with the country passed through shownCountry() first.
    if (drafts) {
        auto* route =
            new PlainLabel(row.value(QStringLiteral("Nome_Origem")) + QStringLiteral(" → ") +
                               row.value(QStringLiteral("Nome_Destino")),
                           this);
        route->setFont(bold);
        route->setWordWrap(true);
        column->addWidget(route);
    } else {
        auto* route = new QHBoxLayout;
        route->addWidget(new CountryLabel(shownCountry(row.value(QStringLiteral("Pais_Origem"))),
                                          row.value(QStringLiteral("Nome_Origem")), bold, this));
        auto* arrow = new PlainLabel(this);
        paintIcon(arrow, lineIcon(LineIcon::Arrow), 16);
        route->addWidget(arrow);
        route->addWidget(new CountryLabel(shownCountry(row.value(QStringLiteral("Pais_Destino"))),
                                          row.value(QStringLiteral("Nome_Destino")), bold, this));
        route->addStretch();
        column->addLayout(route);
    }
    // Adds a wrapped line below the last one and returns it, which lets the guide's line get an
    // object name. An empty text still makes a label; only the guide is checked for that
    // beforehand.
    const auto line = [&](const QString& text) {
        auto* label = new PlainLabel(text, this);
        label->setWordWrap(true);
        column->addWidget(label);
        return label;
    };
    line(row.value(QStringLiteral("Tipo_Carga_Descricao")));
    // The quantity goes through AppFormats for the language, while the count of freights is shown
    // as it stands in the row.
    line(request["quantity"] + QStringLiteral(": ") +
         AppFormats(language).quantity(row.value(QStringLiteral("Quantidade"))) +
         QStringLiteral(" · ") + request["freights"] + QStringLiteral(": ") +
         row.value(QStringLiteral("Quantidade_Fretes")));
    line(row.value(QStringLiteral("Data_Origem")));
    const QString guide = row.value(QStringLiteral("Guia_Transporte"));
    if (!guide.isEmpty()) {
        line(guide)->setObjectName(QStringLiteral("request-card-guide"));
    }
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    // The handlers are moved from here, so nothing after this may use them.
    actions->addWidget(
        new RequestActionsBar(row, drafts, language, busy, std::move(handlers), this));
    column->addLayout(actions);
}

}  // namespace carvela
