#include "frame/screens.h"
#include "frame/stand_in_screens.h"

namespace carvela {

std::unique_ptr<ScreenFactory> defaultScreenFactory() {
    return std::make_unique<StandInScreenFactory>();
}

}  // namespace carvela
