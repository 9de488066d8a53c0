// The double buffer: one page is drawn while the other is shown.
#include "platform/api/graphics.h"
#include "viewer/edclip/edclip.h"

signed char ActivePage = 0;

void SwapActiveAndVisual() {
    ActivePage = ActivePage == 0 ? 1 : 0;
    setactivepage(ActivePage);
    setvisualpage(ActivePage == 0 ? 1 : 0);
}
