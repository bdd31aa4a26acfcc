#pragma once

#include <QUrl>

namespace carvela {

// Where the assistant is reached: the stream its answers come on and the
// endpoint ratings go to. standard() gives the build's fixed addresses; tests
// and the demo hand the service a stand-in's.
struct TesselEndpoints {
    QUrl stream;
    QUrl feedback;

    static TesselEndpoints standard();
};

}  // namespace carvela
