#include "dialog/screens/DialogScreens.h"

#include "app/Game.h"
#include "ui/Navigator.h"

namespace tv {

void RegisterDialogScreens(Game& game) {
    (void)game;
}

}  // namespace tv
