#pragma once

#include "core/backoffice/session.h"

#include <functional>
#include <memory>

namespace carvela {

class EntityProfileService;

// What the company record page asks of the world: the service that reads
// the record and sends proposals. Tests answer it without a network.
struct ProfileSeams {
    std::function<std::shared_ptr<EntityProfileService>(const Session& session)> service;
    static ProfileSeams standard();
};

}  // namespace carvela
