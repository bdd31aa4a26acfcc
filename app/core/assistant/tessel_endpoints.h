#pragma once

#include <QUrl>

namespace carvela {

// Where the assistant is reached: the stream its answers come on and the
// endpoint ratings go to. standard() gives the build's fixed addresses; tests
// and the soak program hand the service a stand-in's; an empty one is the build's.
struct TesselEndpoints {
    QUrl stream;
    QUrl feedback;

    static TesselEndpoints standard();
};

}  // namespace carvela
