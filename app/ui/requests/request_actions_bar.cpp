/*
 * Builds the row of icon buttons that requestActions() allows for one request, each running the
 * handler given for it.
 */
#include "ui/requests/request_actions_bar.h"

#include "core/i18n/client_texts.h"
#include "core/requests/request_list.h"
#include "ui/kit/icons.h"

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
    // Makes a button, adds it to the layout and returns it so that the caller can disable it. The
    // handler is copied into the connection, because the handlers argument ends with the
    // constructor, and an empty one makes the click do nothing.
    const auto button = [&](const char* name, LineIcon icon, ClientTexts::Key tip,
                            std::function<void()> handler) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setProperty("request", number);
        b->setIcon(lineIcon(icon));
        // The request's number tells the rows' buttons apart for a screen reader.
        b->setToolTip(texts[tip]);
        b->setAccessibleName(texts[tip] + QLatin1Char(' ') + number);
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
            // The busy state stops only the draft's two buttons; the view button below stays
            // enabled.
            button("request-continue", LineIcon::Edit, "continue", handlers.continueDraft)
                ->setEnabled(!busy);
            button("request-cancel", LineIcon::Delete, "cancelDraft", handlers.cancel)
                ->setEnabled(!busy);
            break;
        case RequestActions::View:
            button("request-view", LineIcon::Eye, "view", handlers.view);
            break;
        case RequestActions::None:
            break;
    }
    // The stretch takes the spare width, so the buttons stay together at the start of the row.
    layout->addStretch();
}

}  // namespace carvela
