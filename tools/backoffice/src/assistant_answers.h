// Canned but data-based answers of the assistant, in the user's language.
#pragma once

#include "demo_data.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace carvela::backoffice {

struct AnswerPlan {
    std::vector<nlohmann::json> progress;  // lines with fim 0
    nlohmann::json final_line;
};

struct AnswerContext {
    const Company& company;
    std::string level;
    std::string locale;  // "pt-PT", "en-GB", ...
    std::function<std::string(const Attachment&)> file_url;
};

AnswerPlan plan_answer(const std::string& question, const AnswerContext& context);

}  // namespace carvela::backoffice
