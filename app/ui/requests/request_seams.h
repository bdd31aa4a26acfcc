#pragma once

#include "core/backoffice/row.h"
#include "core/backoffice/session.h"
#include "core/backoffice/transport_service.h"
#include "core/i18n/request_texts.h"
#include "core/requests/request_dates.h"
#include "core/requests/request_form_state.h"
#include "ui/kit/export_dialog.h"
#include "ui/transports/transport_detail_page.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <functional>
#include <optional>

class QWidget;

namespace carvela {

// A yes-or-no question with a text button for no and a filled one for yes.
struct Question {
    QString title;
    QString text;
    QString no;
    QString yes;
    // What the answer is about, as caption and value (values from outside
    // are shown as plain text).
    QList<QPair<QString, QString>> details = {};
    // Enter answers no: a question whose yes destroys something.
    bool safeDefault = false;
};

// What the request screens ask of the world; tests answer it without a
// network or a modal dialog.
struct RequestSeams {
    // True only for an explicit yes; closing the dialog answers no.
    std::function<QCoro::Task<bool>(QWidget* over, Question question, QString language)> ask;
    // The loading date, or nullopt when dismissed.
    std::function<QCoro::Task<std::optional<QDate>>(QWidget* over, QDate initial, DateRange range,
                                                    QString language)>
        pickDate;
    std::function<QDateTime()> now;
    // One save, posted once (soapSavePost by default).
    SavePost post;
    std::function<QCoro::Task<QList<CombinedPrice>>(Session session)> combined;
    std::function<QCoro::Task<QList<Row>>(Session session)> requests;
    std::function<QCoro::Task<void>(Session session, QString request)> cancel;
    // Shows a full-screen view above `from` (the window's page stack).
    std::function<void(QWidget* from, QWidget* view)> openView;
    // Closes a view opened by openView.
    std::function<void(QWidget* view)> closeView;
    // The export's file chooser and folder.
    ExportSeams exports = ExportSeams::standard();
    // What a transport opened from the list reads.
    TransportDetailSeams transport = TransportDetailSeams::standard();

    static RequestSeams standard();
};

}  // namespace carvela
