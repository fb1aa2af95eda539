#pragma once
#include <string>

namespace tv::ui {

// A font as the screens name it: face, size in points, bold. DejaVu Sans stands in for
// Verdana (and for any face we do not ship); points become pixels at 96 dpi.
struct FontSpec {
    std::string face = "Verdana";
    float points = 8.25f;
    bool bold = false;

    int pixelSize() const;
    bool operator==(const FontSpec&) const = default;
};

enum class Align { Left, Centre, Right };

}  // namespace tv::ui
