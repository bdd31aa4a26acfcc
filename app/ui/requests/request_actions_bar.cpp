#include "ui/requests/request_actions_bar.h"

#include "core/i18n/client_texts.h"
#include "core/requests/request_list.h"
#include "ui/kit/transport_icons.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace carvela {

RequestActionsBar::RequestActionsBar(const Row& row, bool drafts, const QString& language,
                                     bool busy, Handlers handlers, QWidget* parent)
    : QWidget(parent) {
    const ClientTexts texts(language);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    const QString number = row.value(QStringLiteral("Pedido"));
    const auto button = [&](const char* name, TransportIcon icon, const char* tip,
                            std::function<void()> handler) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setProperty("request", number);
        b->setIcon(transportIcon(icon));
        b->setToolTip(texts[QString::fromLatin1(tip)]);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [handler] {
            if (handler) {
                handler();
            }
        });
        layout->addWidget(b);
        return b;
    };
    switch (requestActions(row, drafts)) {
        case RequestActions::Draft:
            button("request-continue", TransportIcon::Edit, "continue", handlers.continueDraft)
                ->setEnabled(!busy);
            button("request-cancel", TransportIcon::Delete, "cancelDraft", handlers.cancel)
                ->setEnabled(!busy);
            break;
        case RequestActions::View:
            button("request-view", TransportIcon::Eye, "view", handlers.view);
            break;
        case RequestActions::None:
            break;
    }
    layout->addStretch();
}

}  // namespace carvela
