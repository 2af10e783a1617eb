#pragma once
// The shapes of a picture that show one thing (their role, the SVG's class), in drawing order.

#include "platform/core/Drawing.h"

#include <string>
#include <vector>

namespace kestrova::test {

inline std::vector<const platform::Shape*> withRole(const platform::Drawing& drawing,
                                                    const std::string& role) {
    std::vector<const platform::Shape*> shapes;
    for (const platform::Shape& shape : drawing.shapes)
        if (shape.role == role)
            shapes.push_back(&shape);
    return shapes;
}

} // namespace kestrova::test
