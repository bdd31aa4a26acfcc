#pragma once

#include <QString>

namespace carvela {

// Client of the back office's SOAP operation.
class CustomerSoap {
public:
    // The language code of a tag or a code: "pt-PT" and "pt_BR" give "PT",
    // "en-US" gives "US", "ES-GA" gives "GL", "" gives "PT".
    static QString languageCode(const QString& language);
};

}  // namespace carvela
