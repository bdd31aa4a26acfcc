#pragma once

#include "core/i18n/text_table.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace carvela::test {

// One text table of the app, as the tests that walk every table see it.
struct RegisteredTable {
    QString name;  // the class's name, as declared in app/
    QStringList keys;
    const TextLists* lists;
    TextRule rule;
};

// Every text table of the app. A table declared in app/ and missing here
// fails tst_text_tables.
const QList<RegisteredTable>& registeredTextTables();

}  // namespace carvela::test
