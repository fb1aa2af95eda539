#include "ui/ViewsOnlyPainter.h"

#include "ui/SceneView.h"

namespace tv::ui {

void ViewsOnlyPainter::drawSceneView(SceneView& view) {
    // A still view belongs to the kept surroundings.
    if (!view.stillPicture()) painter_.drawSceneView(view);
}

}  // namespace tv::ui
